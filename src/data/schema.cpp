/*
 * Holds the SQL that creates a new main or security database, and the step that brings an existing
 * main database's bound-book view up to date. createMainSchema and createSecuritySchema each run
 * their scripts inside one transaction and add the single System row that the program's settings
 * recordset reads. updateBoundBookView compares the view text stored in the database with this
 * file's text, and drops and recreates the view only when they differ. The table names these
 * scripts create match the lists in schema.h that a database is checked against.
 */
#include "data/schema.h"

#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace tessarine::data {

namespace {

// Text columns ignore letter case in comparisons and ORDER BY, as the collector expects.
// No column has a default, so a column a new row does not set stays Null. The item and
// person orders the windows open their recordsets in are indexed, so no open sorts.
const char16_t MainTables[] = uR"SQL(
CREATE TABLE Firearm (
    SeqKey INTEGER PRIMARY KEY AUTOINCREMENT,
    Manufacturer TEXT COLLATE NOCASE,
    Importer TEXT COLLATE NOCASE,
    "Model" TEXT COLLATE NOCASE,
    SerialNo TEXT COLLATE NOCASE,
    "Type" TEXT COLLATE NOCASE,
    CalOrGauge TEXT COLLATE NOCASE,
    ConditionCode TEXT COLLATE NOCASE,
    CondComments TEXT COLLATE NOCASE,
    Comments TEXT COLLATE NOCASE,
    CandR BOOLEAN,
    curValue MONEY CHECK (typeof(curValue) IN ('integer', 'real', 'null')),
    dateCurValue DATETIME,
    appraisedBy TEXT COLLATE NOCASE
);
CREATE INDEX FirearmManufacturer ON Firearm (Manufacturer);
CREATE TABLE Receipt (
    ItemSeqKey INTEGER,
    PersonSeqKey INTEGER,
    "Date" DATETIME,
    purchPrice MONEY CHECK (typeof(purchPrice) IN ('integer', 'real', 'null'))
);
CREATE INDEX ReceiptItemSeqKey ON Receipt (ItemSeqKey);
CREATE TABLE Disposition (
    ItemSeqKey INTEGER,
    PersonSeqKey INTEGER,
    "Date" DATETIME,
    salePrice MONEY CHECK (typeof(salePrice) IN ('integer', 'real', 'null'))
);
CREATE INDEX DispositionItemSeqKey ON Disposition (ItemSeqKey);
CREATE TABLE Person (
    SeqKey INTEGER PRIMARY KEY,
    lastName TEXT COLLATE NOCASE,
    firstName TEXT COLLATE NOCASE,
    MI TEXT COLLATE NOCASE,
    BusName TEXT COLLATE NOCASE,
    Street1 TEXT COLLATE NOCASE,
    Street2 TEXT COLLATE NOCASE,
    City TEXT COLLATE NOCASE,
    State TEXT COLLATE NOCASE,
    Zip TEXT COLLATE NOCASE,
    Country TEXT COLLATE NOCASE,
    LicenseNo TEXT COLLATE NOCASE,
    nonlicenseID TEXT COLLATE NOCASE,
    nonLicenseDOB DATETIME,
    AlienResidenceDoc TEXT COLLATE NOCASE,
    Known BOOLEAN,
    CheckKnown BOOLEAN
);
CREATE INDEX PersonName ON Person (lastName, firstName, BusName);
CREATE TABLE Picture (
    seqKey INTEGER PRIMARY KEY AUTOINCREMENT,
    ItemSeqKey INTEGER,
    ItemPicture TEXT COLLATE NOCASE,
    DateCaptured DATETIME
);
CREATE INDEX PictureItemSeqKey ON Picture (ItemSeqKey);
CREATE TABLE System (
    defaultTab TEXT COLLATE NOCASE
);
CREATE TABLE Manufacturer (MFGCode TEXT COLLATE NOCASE, Description TEXT COLLATE NOCASE);
CREATE TABLE Importer (IMPCode TEXT COLLATE NOCASE, Description TEXT COLLATE NOCASE);
CREATE TABLE "Model" ("Model" TEXT COLLATE NOCASE, Description TEXT COLLATE NOCASE);
CREATE TABLE "Type" ("Type" TEXT COLLATE NOCASE, Description TEXT COLLATE NOCASE);
CREATE TABLE CalOrGauge (CalOrGauge TEXT COLLATE NOCASE, Description TEXT COLLATE NOCASE);
CREATE TABLE NRAConditions (
    ConditionCode TEXT COLLATE NOCASE,
    Description TEXT COLLATE NOCASE,
    seqKey INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE TABLE Appraiser (appraiser TEXT COLLATE NOCASE);
CREATE TABLE City (City TEXT COLLATE NOCASE);
CREATE TABLE State (State TEXT COLLATE NOCASE);
CREATE TABLE Zip (Zip TEXT COLLATE NOCASE);
CREATE TABLE DispID (DispID TEXT COLLATE NOCASE);
CREATE TABLE Alien (ResDOC TEXT COLLATE NOCASE);
)SQL";

// The receipt and disposition views keep their row when no person matches, and take
// appended rows through their triggers.
const char16_t MainViews[] = uR"SQL(
CREATE VIEW qryReceipts AS
SELECT Receipt.ItemSeqKey AS ItemSeqKey, Receipt.PersonSeqKey AS PersonSeqKey,
       Receipt."Date" AS "Date", Receipt.purchPrice AS purchPrice,
       Person.lastName AS lastName, Person.firstName AS firstName,
       Person.Street1 AS Street1, Person.Street2 AS Street2, Person.City AS City,
       Person.State AS State, Person.Zip AS Zip, Person.LicenseNo AS LicenseNo,
       Person.BusName AS BusName
FROM Receipt LEFT JOIN Person ON Person.SeqKey = Receipt.PersonSeqKey;

CREATE TRIGGER qryReceiptsInsert INSTEAD OF INSERT ON qryReceipts
BEGIN
    INSERT INTO Receipt (ItemSeqKey, PersonSeqKey, "Date", purchPrice)
    VALUES (NEW.ItemSeqKey, NEW.PersonSeqKey, NEW."Date", NEW.purchPrice);
END;

CREATE VIEW qryDispositions AS
SELECT Disposition.ItemSeqKey AS ItemSeqKey, Disposition.PersonSeqKey AS PersonSeqKey,
       Disposition."Date" AS "Date", Disposition.salePrice AS salePrice,
       Person.lastName AS lastName, Person.firstName AS firstName,
       Person.Street1 AS Street1, Person.Street2 AS Street2, Person.City AS City,
       Person.State AS State, Person.Zip AS Zip, Person.LicenseNo AS LicenseNo,
       Person.BusName AS BusName, Person.nonLicenseDOB AS nonLicenseDOB,
       Person.nonlicenseID AS nonlicenseID, Person.AlienResidenceDoc AS AlienResidenceDoc
FROM Disposition LEFT JOIN Person ON Person.SeqKey = Disposition.PersonSeqKey;

CREATE TRIGGER qryDispositionsInsert INSTEAD OF INSERT ON qryDispositions
BEGIN
    INSERT INTO Disposition (ItemSeqKey, PersonSeqKey, "Date", salePrice)
    VALUES (NEW.ItemSeqKey, NEW.PersonSeqKey, NEW."Date", NEW.salePrice);
END;
)SQL";

// The bound book's line per item. A name joins the person's parts that hold more than blanks
// with ", "; a line without a person on that side reads ",,,,,,,", which the book prints
// empty. A view holds no data, so an older database is given this one when it opens.
const char16_t BoundBookView[] = uR"SQL(CREATE VIEW rptCandR1 AS
WITH BookPerson AS NOT MATERIALIZED (
    SELECT SeqKey,
           substr(CASE WHEN trim(lastName, ' ') <> '' THEN ', ' || lastName ELSE '' END
                  || CASE WHEN trim(firstName, ' ') <> '' THEN ', ' || firstName ELSE '' END
                  || CASE WHEN trim(BusName, ' ') <> '' THEN ', ' || BusName ELSE '' END
                  || CASE WHEN trim(Street1, ' ') <> '' THEN ', ' || Street1 ELSE '' END
                  || CASE WHEN trim(Street2, ' ') <> '' THEN ', ' || Street2 ELSE '' END
                  || CASE WHEN trim(City, ' ') <> '' THEN ', ' || City ELSE '' END
                  || CASE WHEN trim(State, ' ') <> '' THEN ', ' || State ELSE '' END
                  || CASE WHEN trim(Zip, ' ') <> '' THEN ', ' || Zip ELSE '' END
                  || CASE WHEN trim(LicenseNo, ' ') <> '' THEN ', ' || LicenseNo ELSE '' END,
                  3) AS BookName,
           nonLicenseDOB, nonlicenseID, AlienResidenceDoc
    FROM Person)
SELECT Firearm.Manufacturer AS Manufacturer, Firearm.Importer AS Importer,
       Firearm."Model" AS "Model", Firearm.SerialNo AS SerialNo, Firearm."Type" AS "Type",
       Firearm.CalOrGauge AS CalOrGauge,
       Receipt."Date" AS RecDate,
       CASE WHEN RecPerson.SeqKey IS NULL THEN ',,,,,,,' ELSE RecPerson.BookName END AS RecName,
       Disposition."Date" AS DispDate,
       CASE WHEN DispPerson.SeqKey IS NULL THEN ',,,,,,,' ELSE DispPerson.BookName END AS DispName,
       DispPerson.nonLicenseDOB AS DispNonLicDOB, DispPerson.nonlicenseID AS DispNonLicID,
       DispPerson.AlienResidenceDoc AS DispAlienResDoc,
       Firearm.CandR AS CandR
FROM Firearm
LEFT JOIN Receipt ON Receipt.ItemSeqKey = Firearm.SeqKey
LEFT JOIN BookPerson AS RecPerson ON RecPerson.SeqKey = Receipt.PersonSeqKey
LEFT JOIN Disposition ON Disposition.ItemSeqKey = Firearm.SeqKey
LEFT JOIN BookPerson AS DispPerson ON DispPerson.SeqKey = Disposition.PersonSeqKey)SQL";

// The security database has its own System table, which holds whether security is enabled, and a
// Users table of accounts. The CHECK allows only access levels 1, 2 and 3, and NOT NULL refuses a
// missing level or switch. accessLevelFromStored in session.cpp reads a stored 2 or 3 as data
// entry or administrator, and any other value as read-only.
const char16_t SecurityTables[] = uR"SQL(
CREATE TABLE System (
    enabled BOOLEAN NOT NULL
);
CREATE TABLE Users (
    userID TEXT COLLATE NOCASE,
    password TEXT,
    accessLevel INTEGER NOT NULL CHECK (accessLevel IN (1, 2, 3))
);
)SQL";

}

void createMainSchema(db::Connection& connection)
{
    // Every script and the System row run inside this one transaction, which is committed only
    // after each step has succeeded.
    db::Transaction transaction(connection);
    // The tables are made before the views and triggers that read them and write into them.
    connection.execute(QString::fromUtf16(MainTables));
    connection.execute(QString::fromUtf16(MainViews));
    // The view text begins at CREATE and has no closing semicolon. This lets it match the sql
    // column that SQLite keeps for the view, so updateBoundBookView finds a database made here
    // already up to date.
    connection.execute(QString::fromUtf16(BoundBookView));
    // Adds the main database's single System row, with defaultTab bound from an empty QString; the
    // settings recordset that session.cpp opens on System reads this row.
    connection.execute(QStringLiteral("INSERT INTO System (defaultTab) VALUES (?)"),
                       {db::Value(QString())});
    transaction.commit();
}

void updateBoundBookView(db::Connection& connection)
{
    // The comparison is against this exact text, so any difference counts as outdated, even in
    // spacing or letter case.
    const QString view = QString::fromUtf16(BoundBookView);
    db::Statement stored = connection.prepare(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = 'rptCandR1'"));
    // No row means the view is missing, and a different text means it is out of date; both cases
    // fall through to the rebuild.
    if (stored.step() && stored.column(0).toString() == view)
        return;
    // Resets the statement so that its read of sqlite_master is no longer pending while the schema
    // is changed.
    stored.reset();
    db::Transaction transaction(connection);
    // IF EXISTS lets the same path create the view in a database that lacks it.
    connection.execute(QStringLiteral("DROP VIEW IF EXISTS rptCandR1"));
    connection.execute(view);
    // The drop and the new view are committed together, only after both statements have run.
    transaction.commit();
}

void createSecuritySchema(db::Connection& connection)
{
    // Uses the same pattern as createMainSchema: one transaction holding the tables and then the
    // System row.
    db::Transaction transaction(connection);
    connection.execute(QString::fromUtf16(SecurityTables));
    // Security starts switched off, with enabled stored as false. No account is inserted, so Users
    // starts empty.
    connection.execute(QStringLiteral("INSERT INTO System (enabled) VALUES (?)"),
                       {db::Value(false)});
    transaction.commit();
}

}
