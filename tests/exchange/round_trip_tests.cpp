/*
 * Exercises the export and import of every data set against one seeded collection. The round trip
 * writes each set with '|' as separator, with and without a headings line, reads it into a fresh
 * database and compares both sides through contentQuery. The refusal tests put the separator or a
 * line break into a text and check that the export refuses it and how its message reads. The same
 * rows, forced into a file, must end the import without storing any row shifted. The last tests
 * cover a separator formed across a text's end, one-column lists, and a headings line read as
 * data.
 */
#include "exchange/export_core.h"
#include "exchange/import_core.h"
#include "exchange_fixture.h"

#include <QBuffer>

using namespace Qt::StringLiterals;

namespace tessarine::exchange {
namespace {

// Every field filled, so what a file cannot tell apart (Null and empty text) plays no part;
// some texts hold ";", which is no separator of the round trip.
void seedFullCollection(db::Connection& main)
{
    // Two rows go into each table the sets read, Person 3 and 9, Firearm 1 and 2 and two entries
    // per list, which is why a round trip expects two stored rows. Item 1 has both a receipt and a
    // disposition, and item 2 only a receipt, so the bound book covers an open item too. Several
    // of the ';' texts here are the ones the separator cases with an empty change rely on.
    main.execute(uR"SQL(
INSERT INTO Person VALUES (3, 'Smith', 'John', 'Q', 'Acme', 'Apt 4; 12 Main', 'Apt 2', 'Austin', 'TX', '78701', 'USA',
                           'L-1', 'DL 5', '1970-05-04 00:00:00', 'Card', 1, 0);
INSERT INTO Person VALUES (9, 'Adams', 'Ann', 'B', 'Bolt', '2 Oak', '', 'Waco', 'TX', '76701', 'USA',
                           '', 'ID 7', '1981-12-31 00:00:00', '', 0, 0);
INSERT INTO Firearm VALUES (1, 'Ruger', 'None', '10/22', 'R1', 'Rifle', '.22', 'Good', 'Worn', 'Café; “best”',
                            1, 12.5, '2020-01-05 14:03:09', 'Joe');
INSERT INTO Firearm VALUES (2, 'Colt', 'Imp', 'SAA', 'C1', 'Pistol', '.45', 'Fine', '', '', 0, 1500,
                            '2019-06-01 00:00:00', 'Sam');
INSERT INTO Receipt (ItemSeqKey, "Date") VALUES (1, '2021-03-02 00:00:00');
INSERT INTO Disposition (ItemSeqKey, "Date") VALUES (1, '2022-07-08 09:10:11');
INSERT INTO Receipt (ItemSeqKey, "Date") VALUES (2, '2000-01-01 00:00:00');
INSERT INTO Appraiser VALUES ('Joe'); INSERT INTO Appraiser VALUES ('Sam');
INSERT INTO City VALUES ('Austin'); INSERT INTO City VALUES ('Waco; Texas');
INSERT INTO DispID VALUES ('Drivers License'); INSERT INTO DispID VALUES ('Passport');
INSERT INTO State VALUES ('TX'); INSERT INTO State VALUES ('OK');
INSERT INTO Zip VALUES ('78701'); INSERT INTO Zip VALUES ('76701');
INSERT INTO CalOrGauge VALUES ('.22', 'Long rifle'); INSERT INTO CalOrGauge VALUES ('.45', 'ACP');
INSERT INTO Importer VALUES ('Imp', 'Importer Inc'); INSERT INTO Importer VALUES ('None', '');
INSERT INTO Manufacturer VALUES ('Colt', 'Colt Mfg'); INSERT INTO Manufacturer VALUES ('Ruger', 'Sturm');
INSERT INTO Model VALUES ('10/22', 'Carbine'); INSERT INTO Model VALUES ('SAA', 'Army');
INSERT INTO NRAConditions (ConditionCode, Description) VALUES ('Good', 'Fine enough');
INSERT INTO NRAConditions (ConditionCode, Description) VALUES ('Fair', 'Worn');
INSERT INTO Type VALUES ('Rifle', 'Long; rifled'); INSERT INTO Type VALUES ('Pistol', 'Short');
)SQL"_s);
}

// What each set's rows are, keys apart (item keys are the new database's, person keys follow the
// file).
QString contentQuery(const DataSet& set)
{
    // Every column but the row key is selected and ordered, so rows of two databases compare line
    // by line even though their keys differ.
    switch (set.shape) {
    case SetShape::Persons:
        // Known is added only for the set named "Person"; the other Persons-shaped set is compared
        // without it.
        return u"SELECT lastName, firstName, MI, BusName, Street1, Street2, City, State, Zip, "
               u"Country, LicenseNo, "
               "nonlicenseID, nonLicenseDOB, AlienResidenceDoc"_s
            + (set.name == u"Person"_s ? u", Known"_s : QString())
            + u" FROM Person ORDER BY lastName"_s;
    case SetShape::Items:
        return u"SELECT Manufacturer, Importer, Model, SerialNo, Type, CalOrGauge, ConditionCode, "
               u"CondComments, "
               "Comments, curValue, dateCurValue, CandR, appraisedBy FROM Firearm ORDER BY Manufacturer"_s;
    case SetShape::BoundBookItems:
        // LEFT JOINs keep item 2, whose disposition date is then Null on both sides.
        return u"SELECT Firearm.Manufacturer, Firearm.SerialNo, Receipt.\"Date\", "
               u"Disposition.\"Date\" FROM Firearm "
               "LEFT JOIN Receipt ON Receipt.ItemSeqKey = Firearm.SeqKey "
               "LEFT JOIN Disposition ON Disposition.ItemSeqKey = Firearm.SeqKey ORDER BY Firearm.Manufacturer"_s;
    // Both list shapes fall through to the query built from the layout's own columns below.
    case SetShape::SingleColumnList:
    case SetShape::TwoColumnList:
        break;
    }
    QStringList columns;
    for (const LayoutColumn& column : set.columns)
        columns << u'"' + column.field + u'"';
    // Column and table names are double-quoted, so names with blanks, such as a set's table, still
    // parse. ORDER BY 1 sorts on the first column, the list's code.
    return u"SELECT "_s + columns.join(u", "_s) + u" FROM \""_s + set.table + u"\" ORDER BY 1"_s;
}

// Whether the export writes its headings line, and whether the import's headings box is ticked.
struct Headings {
    const char* name;
    bool exported;
    bool imported;
};

class RoundTripTest : public testing::ExchangeFixture,
                      public ::testing::WithParamInterface<std::tuple<QString, Headings>> {
protected:
    // Bound-book items are written by exportBoundBookFirearms straight from main(), while every
    // other set goes through exportRecordset over the shared recordset named after the set. Both
    // use '|' as the separator.
    QByteArray exportOf(const DataSet& dataSet, bool headings)
    {
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        if (dataSet.shape == SetShape::BoundBookItems)
            exportBoundBookFirearms(file, main(), {u"|"_s, headings});
        else
            exportRecordset(file, dataSet, *sharedRecordset(main(), dataSet.name),
                            {u"|"_s, headings});
        // The buffer's bytes are returned after the writer has finished with it.
        return file.data();
    }
    // The bytes are taken by value because QBuffer needs a non-const QByteArray to point at.
    static ImportResult importInto(db::Connection& into, const DataSet& dataSet, QByteArray bytes,
                                   bool headings)
    {
        QBuffer file(&bytes);
        file.open(QIODevice::ReadOnly);
        return importFile(file, into, dataSet, {u"|"_s, headings});
    }
};

TEST_P(RoundTripTest, AnExportedSetImportsIntoAFreshDatabaseAsItWas)
{
    // Each parameter pairs one set name with one heading combination.
    const auto& [setName, headings] = GetParam();
    seedFullCollection(main());
    const DataSet& dataSet = set(setName);
    const QByteArray file = exportOf(dataSet, headings.exported);

    db::Connection fresh = newDatabase(u"fresh.mdb"_s);
    const ImportResult result = importInto(fresh, dataSet, file, headings.imported);
    EXPECT_EQ(result.failure, ImportFailure::None) << result.detail.toStdString();
    // Exactly the two seeded rows must be stored in all three combinations. That includes the box
    // ticked over a file with no headings line, where the first data line must still be stored.
    EXPECT_EQ(result.stored, 2);
    EXPECT_EQ(rows(fresh, contentQuery(dataSet)), rows(main(), contentQuery(dataSet)));
}

// Fifteen sets times three heading combinations make 45 instances.
INSTANTIATE_TEST_SUITE_P(
    EverySet, RoundTripTest,
    ::testing::Combine(::testing::Values(u"Appraiser"_s, u"BoundBookFirearm"_s,
                                         u"BoundBookPerson"_s, u"Caliber Or Gauge"_s, u"City"_s,
                                         u"Firearms"_s, u"Disposition ID"_s, u"Importer"_s,
                                         u"Manufacturer"_s, u"Model"_s, u"NRA Condition"_s,
                                         u"Person"_s, u"State"_s, u"Type"_s, u"Zip"_s),
                       ::testing::Values(Headings{"WithoutHeadings", false, false},
                                         Headings{"HeadingsBoxTickedOnly", false, true},
                                         Headings{"HeadingsSkipped", true, true})),
    [](const ::testing::TestParamInfo<std::tuple<QString, Headings>>& param) {
        QString name = std::get<0>(param.param);
        // Blanks and other non-alphanumeric characters are dropped, since test names may hold only
        // letters, digits and underscores. For example, "Caliber Or Gauge" becomes
        // "CaliberOrGauge_WithoutHeadings".
        name.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
        return name.toStdString() + "_" + std::get<1>(param.param).name;
    });

// A text of a set made to hold what keeps it from reading back.
struct RefusedTextCase {
    const char* name;
    QString set;
    QString separator;
    // Left empty when the seeded collection already holds the offending text, such as "Apt 4; 12
    // Main" under ';'.
    QString change;  // what puts it into a text of the full collection
    // The expected refusal text, naming the field's heading, the row and the separator.
    QString message;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const RefusedTextCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string caseName(const ::testing::TestParamInfo<RefusedTextCase>& param)
{
    return param.param.name;
}

// The separator in a text of every layout that is cut at it.
const RefusedTextCase separatorCases[] = {
    RefusedTextCase{
        "PersonStreet",
        u"Person"_s,
        u";"_s,
        {},
        u"The field \"Street1\" of the person \"Smith, John\" holds the field separator \";\", "
        "so no file was written.  Choose another field separator."_s},
    RefusedTextCase{
        "BoundBookPersonLastField", u"BoundBookPerson"_s, u"|"_s,
        u"UPDATE Person SET AlienResidenceDoc = 'Card|B' WHERE SeqKey = 9"_s,
        u"The field \"Alien Residency Documentation\" of the person \"Adams, Ann\" holds the "
        "field separator \"|\", so no file was written.  Choose another field separator."_s},
    RefusedTextCase{
        "BusinessWithoutAName", u"BoundBookPerson"_s, u"|"_s,
        u"UPDATE Person SET lastName = '', firstName = '', MI = 'A|B' WHERE SeqKey = 9"_s,
        u"The field \"Middle Initial\" of the person \"Bolt\" holds the field separator \"|\", "
        "so no file was written.  Choose another field separator."_s},
    RefusedTextCase{
        "ItemComments",
        u"Firearms"_s,
        u";"_s,
        {},
        u"The field \"Comments\" of the item \"Ruger None 10/22 Rifle .22 R1 (1)\" holds the "
        "field separator \";\", so no file was written.  Choose another field separator."_s},
    RefusedTextCase{
        "ItemDate",
        u"Firearms"_s,
        u"/"_s,
        {},
        u"The field \"Date of Current Value\" of the item \"Colt Imp SAA Pistol .45 C1 (2)\" "
        "holds the field separator \"/\", so no file was written.  Choose another field "
        "separator."_s},
    RefusedTextCase{
        "BoundBookItemSerialNumber", u"BoundBookFirearm"_s, u"#"_s,
        u"UPDATE Firearm SET SerialNo = 'C#1' WHERE SeqKey = 2"_s,
        u"The field \"Serial Number\" of the item \"Colt Imp SAA Pistol .45 C#1 (2)\" holds "
        u"the "
        "field separator \"#\", so no file was written.  Choose another field separator."_s},
    RefusedTextCase{
        "CalibreCode",
        u"Caliber Or Gauge"_s,
        u"."_s,
        {},
        u"The field \"Caliber Or Gauge\" of the Caliber Or Gauge entry \".22\" holds the field "
        "separator \".\", so no file was written.  Choose another field separator."_s},
    RefusedTextCase{
        "ImporterDescription",
        u"Importer"_s,
        u" "_s,
        {},
        u"The field \"Description\" of the Importer entry \"Imp\" holds the field separator "
        "\" \", so no file was written.  Choose another field separator."_s},
    RefusedTextCase{
        "ManufacturerDescription", u"Manufacturer"_s, u"<>"_s,
        u"UPDATE Manufacturer SET Description = 'Sturm<>Ruger' WHERE MFGCode = 'Ruger'"_s,
        u"The field \"Description\" of the Manufacturer entry \"Ruger\" holds the field "
        "separator \"<>\", so no file was written.  Choose another field separator."_s},
    RefusedTextCase{
        "ModelCode",
        u"Model"_s,
        u"/"_s,
        {},
        u"The field \"Model\" of the Model entry \"10/22\" holds the field separator \"/\", so "
        "no file was written.  Choose another field separator."_s},
    RefusedTextCase{"ConditionCode",
                    u"NRA Condition"_s,
                    u"a"_s,
                    {},
                    u"The field \"Condition\" of the NRA Condition entry \"Fair\" holds the field "
                    "separator \"a\", so no file was written.  Choose another field separator."_s},
    RefusedTextCase{
        "TypeDescription",
        u"Type"_s,
        u";"_s,
        {},
        u"The field \"Description\" of the Type entry \"Rifle\" holds the field separator "
        "\";\", so no file was written.  Choose another field separator."_s},
};

// A line break, CR, LF or both, in a text of a layout of each shape, the one-column lists among
// them; in the separator of one that is cut at it, which would break every line.
const RefusedTextCase lineBreakCases[] = {
    RefusedTextCase{
        "ItemCommentsCrLf", u"Firearms"_s, u"|"_s,
        u"UPDATE Firearm SET Comments = 'Bought' || char(13, 10) || 'sold' WHERE SeqKey = 2"_s,
        u"The field \"Comments\" of the item \"Colt Imp SAA Pistol .45 C1 (2)\" holds a line "
        "break, so no file was written.  Remove the line break from that field before the "
        "export."_s},
    RefusedTextCase{
        "ItemCommentsWithTheSeparatorToo", u"Firearms"_s, u";"_s,
        u"UPDATE Firearm SET Comments = 'Bought;' || char(10) || 'sold' WHERE SeqKey = 2"_s,
        u"The field \"Comments\" of the item \"Colt Imp SAA Pistol .45 C1 (2)\" holds a line "
        "break, so no file was written.  Remove the line break from that field before the "
        "export."_s},
    RefusedTextCase{
        "PersonStreetCr", u"Person"_s, u"|"_s,
        u"UPDATE Person SET Street2 = 'Apt 2' || char(13) || 'rear' WHERE SeqKey = 3"_s,
        u"The field \"Street2\" of the person \"Smith, John\" holds a line break, so no file "
        "was written.  Remove the line break from that field before the export."_s},
    RefusedTextCase{
        "BoundBookPersonLastFieldLf", u"BoundBookPerson"_s, u"|"_s,
        u"UPDATE Person SET AlienResidenceDoc = 'Card' || char(10) WHERE SeqKey = 9"_s,
        u"The field \"Alien Residency Documentation\" of the person \"Adams, Ann\" holds a line "
        "break, so no file was written.  Remove the line break from that field before the "
        "export."_s},
    RefusedTextCase{
        "BoundBookItemModelCrLf", u"BoundBookFirearm"_s, u"|"_s,
        u"UPDATE Firearm SET Model = 'SAA' || char(13, 10) || 'Army' WHERE SeqKey = 2"_s,
        u"The field \"Model\" of the item \"Colt Imp SAA\r\nArmy Pistol .45 C1 (2)\" holds a "
        "line break, so no file was written.  Remove the line break from that field before the "
        "export."_s},
    RefusedTextCase{
        "CityLf", u"City"_s, u";"_s,
        u"UPDATE City SET City = 'Waco' || char(10) || 'Texas' WHERE City = 'Waco; Texas'"_s,
        u"The field \"City\" of the City entry \"Waco\nTexas\" holds a line break, so no file "
        "was written.  Remove the line break from that field before the export."_s},
    RefusedTextCase{
        "AppraiserCr", u"Appraiser"_s, u";"_s,
        u"UPDATE Appraiser SET appraiser = char(13) || 'Joe' WHERE appraiser = 'Joe'"_s,
        u"The field \"Appraiser\" of the Appraiser entry \"\rJoe\" holds a line break, so no "
        "file was written.  Remove the line break from that field before the export."_s},
    RefusedTextCase{
        "TypeDescriptionCr", u"Type"_s, u"|"_s,
        u"UPDATE Type SET Description = 'Long' || char(13) || 'gun' WHERE Type = 'Rifle'"_s,
        u"The field \"Description\" of the Type entry \"Rifle\" holds a line break, so no file "
        "was written.  Remove the line break from that field before the export."_s},
    RefusedTextCase{
        "SeparatorLf",
        u"Type"_s,
        u"|\n"_s,
        {},
        u"The field separator holds a line break, so no file was written.  Choose another field "
        "separator."_s},
    RefusedTextCase{
        "SeparatorCrLfOfTheBoundBook",
        u"BoundBookFirearm"_s,
        u"\r\n"_s,
        {},
        u"The field separator holds a line break, so no file was written.  Choose another field "
        "separator."_s},
};

class RefusedTextTest : public testing::ExchangeFixture {
protected:
    // Writes into the caller's bytes with no headings line and returns the export's result, whose
    // refusedText tells whether and where it refused.
    ExportResult exportOf(const DataSet& dataSet, const QString& separator, QByteArray& bytes)
    {
        QBuffer file(&bytes);
        file.open(QIODevice::WriteOnly);
        if (dataSet.shape == SetShape::BoundBookItems)
            return exportBoundBookFirearms(file, main(), {separator, false});
        return exportRecordset(file, dataSet, *sharedRecordset(main(), dataSet.name),
                               {separator, false});
    }

    // The collection is seeded before the case's change, so each UPDATE finds the rows it targets.
    const DataSet& seededSet(const RefusedTextCase& c)
    {
        seedFullCollection(main());
        if (!c.change.isEmpty())
            main().execute(c.change);
        return set(c.set);
    }
};

class RefusedTextExportTest : public RefusedTextTest,
                              public ::testing::WithParamInterface<RefusedTextCase> { };

// The export refuses such a text, naming its row and field.
TEST_P(RefusedTextExportTest, TheExportRefusesItAndSaysWhere)
{
    const RefusedTextCase& c = GetParam();
    const DataSet& dataSet = seededSet(c);
    QByteArray refused;
    // The bytes written are not checked; only the refusal is.
    const ExportResult result = exportOf(dataSet, c.separator, refused);
    ASSERT_TRUE(result.refusedText.has_value());
    // refusedTextMessage builds the wording from the set, the refused row and field, and the
    // separator.
    EXPECT_EQ(refusedTextMessage(dataSet, *result.refusedText, c.separator), c.message);
}

INSTANTIATE_TEST_SUITE_P(SeparatorInEveryCutLayout, RefusedTextExportTest,
                         ::testing::ValuesIn(separatorCases), caseName);
INSTANTIATE_TEST_SUITE_P(LineBreak, RefusedTextExportTest, ::testing::ValuesIn(lineBreakCases),
                         caseName);

class SeparatorInFileTest : public RefusedTextTest,
                            public ::testing::WithParamInterface<RefusedTextCase> { };

// The same rows as a file that holds the separator in them (an older export, another tool) end
// the import at that line, and no row is stored shifted.
TEST_P(SeparatorInFileTest, TheImportNeverStoresItShifted)
{
    const RefusedTextCase& c = GetParam();
    const DataSet& dataSet = seededSet(c);
    QByteArray file;
    // The 0x1f unit separator is held by no seeded text, so the export writes every row, cut only
    // at field ends.
    ASSERT_FALSE(exportOf(dataSet, u"\x1f"_s, file).refusedText);
    // Each 0x1f byte becomes the separator, so the file now holds the separator both between
    // fields and inside the case's text. The texts come out as a file the export itself would have
    // refused.
    file.replace('\x1f', c.separator.toLatin1());
    db::Connection fresh = newDatabase(u"fresh.mdb"_s);
    QBuffer in(&file);
    in.open(QIODevice::ReadOnly);
    const ImportResult imported = importFile(in, fresh, dataSet, {c.separator});
    EXPECT_EQ(imported.failure, ImportFailure::Separator);
    // Of the lines read, only the one that fails is left unstored; every earlier line is kept.
    EXPECT_EQ(imported.stored, imported.lines - 1);
    const QStringList original = rows(main(), contentQuery(dataSet));
    // Each stored row must equal a seeded row, so none was written with its fields moved by an
    // extra cut.
    for (const QString& stored : rows(fresh, contentQuery(dataSet)))
        EXPECT_TRUE(original.contains(stored)) << stored.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryCutLayout, SeparatorInFileTest, ::testing::ValuesIn(separatorCases),
                         caseName);

// Written before "||", "Rifle|" would be cut after "Rifle", and what follows would keep the
// rest; such a line has its fields' count, so only the export can tell.
TEST_F(RefusedTextTest, ATextThatMakesTheSeparatorWithItIsRefused)
{
    seedFullCollection(main());
    // With "||", the export writes "Rifle|" followed by the separator as "Rifle|||". A reader cuts
    // that after "Rifle", and the line still has two fields.
    main().execute(u"UPDATE Type SET Type = 'Rifle|' WHERE Type = 'Rifle'"_s);
    QByteArray file;
    const ExportResult result = exportOf(set(u"Type"_s), u"||"_s, file);
    ASSERT_TRUE(result.refusedText.has_value());
    EXPECT_EQ(result.refusedText->row, u"Rifle|"_s);
    EXPECT_EQ(result.refusedText->heading, u"Type"_s);
    // "|-|" cannot be completed by a trailing "|", so the same text passes.
    EXPECT_FALSE(exportOf(set(u"Type"_s), u"|-|"_s, file).refusedText);
    main().execute(
        u"UPDATE Type SET Type = 'Rifle', Description = 'Long|' WHERE Type = 'Rifle|'"_s);
    EXPECT_FALSE(exportOf(set(u"Type"_s), u"||"_s, file).refusedText);
}

// A single-column line is never cut, so its entry may hold the separator, and the separator,
// which such a file never holds, a line break.
TEST_F(RefusedTextTest, AListOfOneColumnHoldsTheSeparatorAsText)
{
    seedFullCollection(main());
    QByteArray file;
    // A one-column list is never cut, so even a line-break separator is accepted.
    EXPECT_FALSE(exportOf(set(u"City"_s), u"\r\n"_s, file).refusedText);
    ASSERT_FALSE(exportOf(set(u"City"_s), u";"_s, file).refusedText);
    db::Connection fresh = newDatabase(u"fresh.mdb"_s);
    QBuffer in(&file);
    in.open(QIODevice::ReadOnly);
    // "Waco; Texas" is read back whole because a one-column line is taken as one field.
    EXPECT_EQ(importFile(in, fresh, set(u"City"_s), {u";"_s}).failure, ImportFailure::None);
    EXPECT_EQ(rows(fresh, u"SELECT City FROM City ORDER BY City"_s),
              (QStringList{u"Austin"_s, u"Waco; Texas"_s}));
}

class HeadingsBoxTest : public testing::ExchangeFixture { };

// With the headings box clear the headings line is data, as any other line.
TEST_F(HeadingsBoxTest, AnExportsHeadingsLineIsDataWhenTheBoxIsClear)
{
    seedFullCollection(main());
    struct Case {
        QString set;
        ImportFailure failure;
        qsizetype stored;
        QString firstRow;
    };
    const Case cases[] = {
        {u"Appraiser"_s, ImportFailure::None, 3, u"Appraiser"_s},
        {u"NRA Condition"_s, ImportFailure::None, 3, u"Condition|Description"_s},
        {u"Person"_s, ImportFailure::TypeMismatch, 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set.toStdString());
        const DataSet& dataSet = set(c.set);
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        exportRecordset(file, dataSet, *sharedRecordset(main(), dataSet.name), {u"|"_s, true});
        // Closing and reopening ReadOnly rereads the buffer's own bytes from the start.
        file.close();
        // Each case gets its own database file, named after the set.
        db::Connection fresh = newDatabase(c.set + u".mdb"_s);
        file.open(QIODevice::ReadOnly);
        const ImportResult result = importFile(file, fresh, dataSet, {u"|"_s, false});
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(result.stored, c.stored);
        // value(0) gives an empty string when nothing was stored, which the Person case expects.
        EXPECT_EQ(rows(fresh, contentQuery(dataSet)).value(0), c.firstRow);
    }
}

}
}
