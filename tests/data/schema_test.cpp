/*
 * Checks the main database that the program folder is laid out with: each table's columns and
 * declared types, its list of tables, the one starting System row, and the views rptCandR1,
 * qryReceipts and qryDispositions. It also checks that keys are not reused, that text compares
 * without case, and that the security database refuses bad rows. SetUp pins the regional locale to
 * en_US, lays out the folder and opens the main connection, which every test then shares.
 * columns() and exec() are thin helpers over that connection, and the file's `scalar` helper reads
 * one value per query.
 */
#include "data_fixture.h"

#include "data/schema.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/text/regional.h"

using namespace Qt::StringLiterals;

namespace tessarine::data {
namespace {

using db::Value;

class SchemaTest : public testing::ProgramFolderFixture {
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        // Pinned before layOut and openMain so the regional forms used while the folder is laid
        // out, and in the checks, are the en_US ones.
        text::Regional::setLocaleForTesting(QStringLiteral("en_US"));
        layOut();
        main = openMain();
    }
    void TearDown() override
    {
        // The locale is cleared before the base teardown so a later test does not inherit en_US.
        text::Regional::setLocaleForTesting({});
        ProgramFolderFixture::TearDown();
    }

    QStringList columns(const QString& table)
    {
        QStringList names;
        db::Statement info = main.prepare(u"PRAGMA table_info(\"" + table + u"\")");
        while (info.step())
            names << info.column(1).toString() + u' ' + info.column(2).toString();
        return names;
    }

    // The params are bound to the statement's placeholders in order; the default is no parameters.
    void exec(const QString& sql, const std::vector<Value>& params = {})
    {
        main.execute(sql, params);
    }

    // Opened in SetUp and used by every test of the fixture.
    db::Connection main;
};

TEST_F(SchemaTest, TablesHoldTheirColumnsInOrderWithTheirTypes)
{
    // SQLite keeps each declared type text as written, so names such as MONEY, DATETIME and
    // BOOLEAN appear here verbatim. The order inside each string is the column order.
    const std::pair<const char*, const char*> tables[] = {
        {"Firearm",
         "SeqKey INTEGER,Manufacturer TEXT,Importer TEXT,Model TEXT,SerialNo TEXT,"
         "Type TEXT,CalOrGauge TEXT,ConditionCode TEXT,CondComments TEXT,Comments TEXT,"
         "CandR BOOLEAN,curValue MONEY,dateCurValue DATETIME,appraisedBy TEXT"},
        {"Receipt", "ItemSeqKey INTEGER,PersonSeqKey INTEGER,Date DATETIME,purchPrice MONEY"},
        {"Disposition", "ItemSeqKey INTEGER,PersonSeqKey INTEGER,Date DATETIME,salePrice MONEY"},
        {"Person",
         "SeqKey INTEGER,lastName TEXT,firstName TEXT,MI TEXT,BusName TEXT,Street1 TEXT,"
         "Street2 TEXT,City TEXT,State TEXT,Zip TEXT,Country TEXT,LicenseNo TEXT,"
         "nonlicenseID TEXT,nonLicenseDOB DATETIME,AlienResidenceDoc TEXT,Known BOOLEAN,"
         "CheckKnown BOOLEAN"},
        {"Picture", "seqKey INTEGER,ItemSeqKey INTEGER,ItemPicture TEXT,DateCaptured DATETIME"},
        {"System", "defaultTab TEXT"},
        {"Manufacturer", "MFGCode TEXT,Description TEXT"},
        {"Importer", "IMPCode TEXT,Description TEXT"},
        {"Model", "Model TEXT,Description TEXT"},
        {"Type", "Type TEXT,Description TEXT"},
        {"CalOrGauge", "CalOrGauge TEXT,Description TEXT"},
        {"NRAConditions", "ConditionCode TEXT,Description TEXT,seqKey INTEGER"},
        {"Appraiser", "appraiser TEXT"},
        {"City", "City TEXT"},
        {"State", "State TEXT"},
        {"Zip", "Zip TEXT"},
        {"DispID", "DispID TEXT"},
        {"Alien", "ResDOC TEXT"},
    };
    // Each table's list is joined with commas, so a mismatch prints the whole list; the table name
    // labels the failure.
    for (const auto& [table, expected] : tables)
        EXPECT_EQ(columns(QString::fromLatin1(table)).join(u','), QString::fromLatin1(expected))
            << table;
}

// The list the start-up and the check test a database against is the schema's own.
TEST_F(SchemaTest, TheRequiredTablesAreTheTablesOfTheSchema)
{
    QStringList created;
    // sqlite_sequence is left out because SQLite creates it on its own for AUTOINCREMENT tables,
    // and it is not one of the schema's tables.
    db::Statement tables =
        main.prepare(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name "
                                    "<> 'sqlite_sequence' ORDER BY name"));
    while (tables.step())
        created << tables.column(0).toString();
    QStringList required;
    for (const QStringView name : MainTableNames)
        required << name.toString();
    // Sorted so the comparison does not depend on the order of MainTableNames; the query already
    // returns `created` in name order.
    required.sort();
    EXPECT_EQ(required, created);
}

TEST_F(SchemaTest, TheNewDatabaseHoldsOneEmptySystemRow)
{
    db::Recordset system;
    system.open(main, QStringLiteral("Select * from System"));
    EXPECT_EQ(system.recordCount(), 1);
    EXPECT_EQ(system.field(QStringLiteral("defaultTab")), Value(QString()));
    EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM Firearm")), Value(0));
}

// Astra has no receipt and no disposition. Colt has a receipt from person 1 and a disposition with
// no person, so every name column of Astra's row and DispName of Colt's row come back as bare
// commas.
TEST_F(SchemaTest, BoundBookLinesWithoutReceiptOrPersonGiveNullDatesAndBareCommas)
{
    exec(QStringLiteral(
        "INSERT INTO Firearm (Manufacturer, CandR) VALUES ('Colt', 1), ('Astra', 0)"));
    exec(QStringLiteral("INSERT INTO Person (SeqKey, lastName, firstName, Zip, LicenseNo) "
                        "VALUES (1, 'Doe', 'Jo', '12345', 'L-9')"));
    exec(QStringLiteral("INSERT INTO Receipt (ItemSeqKey, PersonSeqKey, \"Date\") VALUES (1, 1, "
                        "'2001-02-03 00:00:00')"));
    exec(QStringLiteral(
        "INSERT INTO Disposition (ItemSeqKey, \"Date\") VALUES (1, '2002-03-04 00:00:00')"));

    db::Recordset book;
    book.open(main, QStringLiteral("Select * From rptCandR1 Order by RecDate"));
    // ASSERT rather than EXPECT because moveNext below reads a second row.
    ASSERT_EQ(book.recordCount(), 2);
    // Astra comes first because its RecDate is null, and SQLite orders nulls before any value in
    // an ascending sort.
    EXPECT_EQ(book.field(QStringLiteral("Manufacturer")), Value(QStringLiteral("Astra")));
    EXPECT_TRUE(book.field(QStringLiteral("RecDate")).isNull());
    EXPECT_TRUE(book.field(QStringLiteral("DispDate")).isNull());
    EXPECT_EQ(book.field(QStringLiteral("RecName")), Value(QStringLiteral(",,,,,,,")));
    EXPECT_EQ(book.field(QStringLiteral("DispName")), Value(QStringLiteral(",,,,,,,")));
    book.moveNext();
    // The text '2001-02-03 00:00:00' stored in the DATETIME column reads back as a QDateTime
    // value.
    EXPECT_EQ(book.field(QStringLiteral("RecDate")),
              Value(QDateTime(QDate(2001, 2, 3), QTime(0, 0))));
    // Person 1 fills only lastName, firstName, Zip and LicenseNo, and the empty parts between them
    // are left out together with their commas.
    EXPECT_EQ(book.field(QStringLiteral("RecName")), Value(QStringLiteral("Doe, Jo, 12345, L-9")));
    // A disposition without a person still comes back.
    EXPECT_EQ(book.field(QStringLiteral("DispDate")),
              Value(QDateTime(QDate(2002, 3, 4), QTime(0, 0))));
    EXPECT_EQ(book.field(QStringLiteral("DispName")), Value(QStringLiteral(",,,,,,,")));

    // The view's fields come back in this fixed order, which callers that read by position depend
    // on.
    QStringList names;
    for (int i = 0; i < book.fieldCount(); ++i)
        names << book.fieldName(i);
    EXPECT_EQ(names.join(u','),
              QStringLiteral("Manufacturer,Importer,Model,SerialNo,Type,CalOrGauge,RecDate,"
                             "RecName,DispDate,DispName,DispNonLicDOB,DispNonLicID,"
                             "DispAlienResDoc,CandR"));

    db::Recordset candR;
    // SQLite takes TRUE as 1, so only Colt, inserted with CandR 1, matches.
    candR.open(main, QStringLiteral("Select * From rptCandR1 Where CandR = TRUE Order by RecDate"));
    EXPECT_EQ(candR.recordCount(), 1);
    db::Recordset blank;
    blank.open(main, QStringLiteral("Select * From rptCandR1 Where 1 = 0"));
    EXPECT_EQ(blank.recordCount(), 0);
}

TEST_F(SchemaTest, BoundBookNamesJoinThePartsThatHoldMoreThanBlanks)
{
    // Each case's name must come out the same through the receipt's RecName and the disposition's
    // DispName.
    struct Case {
        const char16_t* parts;  // lastName to LicenseNo, as SQL values
        const char16_t* name;
    };
    // Third case: the blank firstName, Street2 and State are dropped, while ' 1 Main St ' keeps
    // its padding. The ", " separator plus its leading blank gives "Doe,  1 Main St , L-9". The
    // last case holds nothing but blanks and nulls, and it gives an empty string rather than null.
    const Case cases[] = {
        {u"'Doe', 'Jo', 'Doe Guns', '1 Main St', 'Apt 4', 'Lancaster', 'PA', '17602', 'L-9'",
         u"Doe, Jo, Doe Guns, 1 Main St, Apt 4, Lancaster, PA, 17602, L-9"},
        {u"'', '', 'Keystone Militaria LLC', '410 Market Street, Suite 2', NULL, 'Lancaster', "
         u"'PA', '17602', '1-23-45678-01-2B-34567'",
         u"Keystone Militaria LLC, 410 Market Street, Suite 2, Lancaster, PA, 17602, "
         u"1-23-45678-01-2B-34567"},
        {u"'Doe', '   ', NULL, ' 1 Main St ', '  ', NULL, '  ', '', 'L-9'",
         u"Doe,  1 Main St , L-9"},
        // The second street line without the first.
        {u"'Roe', 'Al', NULL, NULL, 'PO Box 7', 'Erie', NULL, NULL, NULL",
         u"Roe, Al, PO Box 7, Erie"},
        // Only blanks count as blank: a tab is text.
        {u"NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, char(9)", u"\t"},
        {u"NULL, ' ', '', NULL, ' ', '  ', NULL, NULL, NULL", u""},
    };
    // Each case gets its own key, used as the Firearm SeqKey and the Person SeqKey, and its own
    // "Item N" manufacturer by which its row is picked out of the view.
    int key = 0;
    for (const Case& c : cases) {
        ++key;
        const Value item(u"Item "_s + QString::number(key));
        exec(u"INSERT INTO Firearm (SeqKey, Manufacturer) VALUES (?, ?)"_s, {Value(key), item});
        // Only the key is bound; the case's nine literals are spliced into the SQL text after it.
        exec(u"INSERT INTO Person (SeqKey, lastName, firstName, BusName, Street1, Street2, City, "
             u"State, Zip, LicenseNo) VALUES (?, "_s
                 + QString::fromUtf16(c.parts) + u')',
             {Value(key)});
        exec(u"INSERT INTO Receipt (ItemSeqKey, PersonSeqKey) VALUES (?, ?)"_s,
             {Value(key), Value(key)});
        exec(u"INSERT INTO Disposition (ItemSeqKey, PersonSeqKey) VALUES (?, ?)"_s,
             {Value(key), Value(key)});
        for (const char16_t* column : {u"RecName", u"DispName"}) {
            EXPECT_EQ(scalar(main,
                             u"SELECT "_s + QString::fromUtf16(column)
                                 + u" FROM rptCandR1 WHERE Manufacturer = ?"_s,
                             {item}),
                      Value(QString::fromUtf16(c.name)))
                << QString::fromUtf16(c.parts).toStdString();
        }
    }
}

// A receipt with no person still appears in qryReceipts, with lastName null, and its MONEY price
// of 250 reads back as the double 250.0.
TEST_F(SchemaTest, ReceiptViewsKeepRowsWithoutAPersonAndTakeAppends)
{
    exec(QStringLiteral("INSERT INTO Receipt (ItemSeqKey, purchPrice) VALUES (5, 250)"));
    db::Recordset view;
    view.open(main, QStringLiteral("Select * from qryReceipts Where ItemSeqKey = ?"), {Value(5)});
    ASSERT_EQ(view.recordCount(), 1);
    EXPECT_EQ(view.field(QStringLiteral("purchPrice")), Value(250.0));
    EXPECT_TRUE(view.field(QStringLiteral("lastName")).isNull());

    const QDateTime when(QDate(2000, 1, 1), QTime(0, 0));
    for (const char* name : {"qryReceipts", "qryDispositions"}) {
        db::Recordset appending;
        appending.open(main,
                       u"Select * from " + QString::fromLatin1(name) + u" Where ItemSeqKey = ?",
                       {Value(7)});
        // addNew, setField and update on a recordset over a view write through to the base table,
        // which the checks below read directly.
        appending.addNew();
        appending.setField(QStringLiteral("ItemSeqKey"), Value(7));
        appending.setField(QStringLiteral("Date"), Value(when));
        appending.update();
    }
    // The QDateTime is stored as the text "2000-01-01 00:00:00".
    EXPECT_EQ(scalar(main, QStringLiteral("SELECT \"Date\" FROM Receipt WHERE ItemSeqKey = 7")),
              Value(QStringLiteral("2000-01-01 00:00:00")));
    EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM Disposition WHERE ItemSeqKey = 7")),
              Value(1));
}

// Two rows are added after the highest key, the second one is deleted and a third is added.
// Firearm starts empty, so its rows get 1 and 2, row 2 is deleted, and the next row gets 3, not 2
// again.
TEST_F(SchemaTest, ItemAndPictureKeysAreNeverReused)
{
    for (const char* table : {"Firearm", "Picture", "NRAConditions"}) {
        const QString t = QString::fromLatin1(table);
        // A new database's condition list holds its grades already.
        const qint64 before = scalar(main, u"SELECT ifnull(max(rowid), 0) FROM " + t).toInt64();
        exec(u"INSERT INTO " + t + u" DEFAULT VALUES");
        exec(u"INSERT INTO " + t + u" DEFAULT VALUES");
        exec(u"DELETE FROM " + t + u" WHERE rowid = ?", {Value(before + 2)});
        exec(u"INSERT INTO " + t + u" DEFAULT VALUES");
        EXPECT_EQ(scalar(main, u"SELECT max(rowid) FROM " + t), Value(before + 3)) << table;
    }
    // After VACUUM, Firearm holds rows 1 and 3; the new row gets 4, so VACUUM does not bring back
    // the deleted key 2.
    exec(QStringLiteral("VACUUM"));
    exec(QStringLiteral("INSERT INTO Firearm DEFAULT VALUES"));
    EXPECT_EQ(scalar(main, QStringLiteral("SELECT max(SeqKey) FROM Firearm")), Value(4));
}

// Under a binary sort the order would be Astra, Zeiss, colt, because uppercase sorts before
// lowercase; here colt comes second. 'COLT' also matches the stored 'colt'.
TEST_F(SchemaTest, TextSortsAndComparesWithoutCase)
{
    exec(
        QStringLiteral("INSERT INTO Firearm (Manufacturer) VALUES ('Zeiss'), ('colt'), ('Astra')"));
    db::Recordset items;
    items.open(main, QStringLiteral("Select * From Firearm Order by Manufacturer, SeqKey"));
    EXPECT_EQ(items.field(QStringLiteral("Manufacturer")), Value(QStringLiteral("Astra")));
    items.moveNext();
    EXPECT_EQ(items.field(QStringLiteral("Manufacturer")), Value(QStringLiteral("colt")));
    EXPECT_EQ(
        scalar(main, QStringLiteral("SELECT count(*) FROM Firearm WHERE Manufacturer = 'COLT'")),
        Value(1));
}

// The security database in the program folder starts with one System row whose flag is false and
// with no users.
TEST_F(SchemaTest, SecurityTablesRefuseMissingFlagsAndUnknownLevels)
{
    db::Connection security = db::Connection::open(file(QStringLiteral("security.mdb")));
    db::Recordset flag;
    flag.open(security, QStringLiteral("select enabled from System"));
    EXPECT_EQ(flag.recordCount(), 1);
    // The column is selected as "enabled" but read under "Enabled", and the lookup still finds it.
    EXPECT_EQ(flag.field(QStringLiteral("Enabled")), Value(false));
    EXPECT_EQ(scalar(security, QStringLiteral("SELECT count(*) FROM Users")), Value(0));

    const QString insert =
        QStringLiteral("INSERT INTO Users (userID, password, accessLevel) VALUES (?, ?, ?)");
    // Level 4 is refused and level 3 is accepted below, and a null level or a null flag is refused
    // too, each with a DbError.
    EXPECT_THROW(security.execute(
                     insert, {Value(QStringLiteral("a")), Value(QStringLiteral("p")), Value(4)}),
                 db::DbError);
    EXPECT_THROW(
        security.execute(insert, {Value(QStringLiteral("a")), Value(QStringLiteral("p")), Value()}),
        db::DbError);
    EXPECT_THROW(
        security.execute(QStringLiteral("INSERT INTO System (enabled) VALUES (?)"), {Value()}),
        db::DbError);
    security.execute(insert,
                     {Value(QStringLiteral("Admin")), Value(QStringLiteral("p")), Value(3)});
    // The row stored as 'Admin' is found under 'admin'.
    EXPECT_EQ(scalar(security, QStringLiteral("SELECT count(*) FROM Users WHERE userID = 'admin'")),
              Value(1));
}

}
}
