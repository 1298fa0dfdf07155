/*
 * Feeds raw file bytes through a read-only buffer into importFile for one named set and separator,
 * then checks the reported ImportResult against the rows the database holds afterwards.
 * Parameterized cases cover field counts, type checks, empty and surplus fields and the whole-file
 * encoding choice; each ends at its first failing line while keeping the lines before it. Fixture
 * tests cover rows the database refuses, duplicates skipped for lists and persons, the key limit,
 * dates stored for bound-book items, time-zone gaps, a full disk and files longer than one batch.
 */
#include "exchange/import_core.h"
#include "exchange_fixture.h"
#include "small_disk.h"

#include <QBuffer>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace tessarine::exchange {
namespace {

// Reads back firearms in key order. The expected rows show each row as its columns joined by |,
// with <null> for a Null, so 1|Ruger|R1|12.5|2020-01-05 14:03:09|1|Joe shows the key the line got
// and each stored value.
const QString items =
    u"SELECT SeqKey, Manufacturer, SerialNo, curValue, dateCurValue, CandR, appraisedBy FROM Firearm ORDER BY SeqKey"_s;
// Reads back persons in key order, including the stored date of birth and the Known flag.
const QString persons =
    u"SELECT SeqKey, lastName, firstName, LicenseNo, nonLicenseDOB, Known FROM Person ORDER BY SeqKey"_s;

// One import case: its test name, the set and separator to import with, the raw file bytes, the
// failure importFile must report, and a query with the rows it must return afterwards.
struct ImportCase {
    const char* name;
    QString set;
    QString separator;
    QByteArray file;
    ImportFailure failure;
    QString query;
    QStringList rows;
};

void PrintTo(const ImportCase& c, std::ostream* out)
{
    *out << c.name;
}

// Imports a byte array into a connection through a read-only in-memory buffer, into main() unless
// another connection is given.
class ImportCoreTest : public testing::ExchangeFixture {
protected:
    ImportResult import(const QString& setName, const QString& separator, const QByteArray& file)
    {
        return import(main(), setName, separator, file);
    }
    // file is taken by value because QBuffer needs a non-const byte array. The copy outlives the
    // import, which finishes before this returns.
    ImportResult import(db::Connection& into, const QString& setName, const QString& separator,
                        QByteArray file)
    {
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        return importFile(buffer, into, set(setName), {separator});
    }
};

class ImportCaseTest : public ImportCoreTest, public ::testing::WithParamInterface<ImportCase> { };

TEST_P(ImportCaseTest, StoresWhatTheLinesHoldUpToTheFirstFailure)
{
    const ImportCase& c = GetParam();
    const ImportResult result = import(c.set, c.separator, c.file);
    // detail is printed only on a mismatch, to show why a line stopped the import.
    EXPECT_EQ(result.failure, c.failure) << result.detail.toStdString();
    // Rows from lines before the failure must be stored, and nothing from the failing line or any
    // line after it.
    EXPECT_EQ(rows(main(), c.query), c.rows);
}

// Firearms lines need 13 fields, BoundBookFirearm 8, BoundBookPerson 14 and Person 15. Any other
// count, an empty line in a set of two or more fields, or an empty separator is a Separator
// failure. A value that does not parse for its column is a TypeMismatch: abc, 13/45/2020, a lone
// blank date, the flag Yes or a headings line. Empty fields store empty text, Null numbers and
// dates, and a 0 flag. City trims spaces but not tabs and keeps separators inside a value. Type
// splits on the whole <>, keeps a leading space and skips a repeated Type without failing.
INSTANTIATE_TEST_SUITE_P(
    Lines, ImportCaseTest,
    ::testing::Values(
        ImportCase{"TooFewFields",
                   u"Firearms"_s,
                   u";"_s,
                   "Ruger;R1\r\n",
                   ImportFailure::Separator,
                   items,
                   {}},
        ImportCase{"BadNumber",
                   u"Firearms"_s,
                   u";"_s,
                   "Ruger;;;R1;;;;;;abc;;True;\r\n",
                   ImportFailure::TypeMismatch,
                   items,
                   {}},
        ImportCase{"BadDate",
                   u"Firearms"_s,
                   u";"_s,
                   "Ruger;;;R1;;;;;;1;13/45/2020;True;\r\n",
                   ImportFailure::TypeMismatch,
                   items,
                   {}},
        ImportCase{"BlankDate",
                   u"Firearms"_s,
                   u";"_s,
                   "Ruger;;;R1;;;;;;1; ;True;\r\n",
                   ImportFailure::TypeMismatch,
                   items,
                   {}},
        ImportCase{"BadFlag",
                   u"Firearms"_s,
                   u";"_s,
                   "Ruger;;;R1;;;;;;1;;Yes;\r\n",
                   ImportFailure::TypeMismatch,
                   items,
                   {}},
        ImportCase{"HeadingsLine",
                   u"Firearms"_s,
                   u";"_s,
                   "Manufacturer;Importer;Model;Serial Number;Type;Cal Or Gauge;Condition "
                   "Code;Cond Comments;"
                   "Comments;Current Value;Date of Current Value;CandR Flag;Appraised By\r\n",
                   ImportFailure::TypeMismatch,
                   items,
                   {}},
        ImportCase{"EmptyFieldsAreNoValue",
                   u"Firearms"_s,
                   u";"_s,
                   ";;;;;;;;;;;;\r\n",
                   ImportFailure::None,
                   items,
                   {u"1|||<null>|<null>|0|"_s}},
        ImportCase{"Values",
                   u"Firearms"_s,
                   u";"_s,
                   "Ruger;;;R1;;;;;;12.5;1/5/2020 2:03:09 PM;1;Joe\r\n",
                   ImportFailure::None,
                   items,
                   {u"1|Ruger|R1|12.5|2020-01-05 14:03:09|1|Joe"_s}},
        // A line with more fields than its layout is never stored shifted, whichever
        // field held the separator.
        ImportCase{"TooManyFields",
                   u"Firearms"_s,
                   u";"_s,
                   "A;;;1;;;;;;;;False;\r\nRuger;;;R1;;;;;;12.5;1/5/2020;1;Joe;extra\r\n",
                   ImportFailure::Separator,
                   items,
                   {u"1|A|1|<null>|<null>|0|"_s}},
        ImportCase{"TooManyFieldsInABoundBookLine",
                   u"BoundBookFirearm"_s,
                   u";"_s,
                   "A;;;1;;;;;\r\n",
                   ImportFailure::Separator,
                   items,
                   {}},
        ImportCase{"TooManyFieldsInAPersonLine",
                   u"BoundBookPerson"_s,
                   u";"_s,
                   "Smith;John;;;Apt 4; 12 Main;;;;;;;;;\r\n",
                   ImportFailure::Separator,
                   persons,
                   {}},
        ImportCase{"FailureKeepsEarlierLines",
                   u"Firearms"_s,
                   u";"_s,
                   "A;;;1;;;;;;;;False;\r\nB;2\r\nC;;;3;;;;;;;;False;\r\n",
                   ImportFailure::Separator,
                   items,
                   {u"1|A|1|<null>|<null>|0|"_s}},
        ImportCase{"EmptyLineAtTheEnd",
                   u"Firearms"_s,
                   u";"_s,
                   "A;;;1;;;;;;;;False;\r\n\r\n",
                   ImportFailure::Separator,
                   items,
                   {u"1|A|1|<null>|<null>|0|"_s}},
        ImportCase{"EmptySeparatorIsRefused",
                   u"BoundBookPerson"_s,
                   QString(),
                   ";;;;;;;;;;;;;\r\n",
                   ImportFailure::Separator,
                   persons,
                   {}},
        ImportCase{"PersonSurplusAfterKnown",
                   u"Person"_s,
                   u";"_s,
                   "Smith;;;;;;;;;;;;;;True;x\r\n",
                   ImportFailure::Separator,
                   persons,
                   {}},
        ImportCase{"PersonWithTheLastFieldsEmpty",
                   u"Person"_s,
                   u";"_s,
                   "Smith;;;;;;;;;;;;;;\r\n",
                   ImportFailure::None,
                   persons,
                   {u"1|Smith|||<null>|0"_s}},
        ImportCase{"SingleColumnTrimsSpacesOnlyAndTakesSeparators",
                   u"City"_s,
                   u";"_s,
                   "  Austin \r\n\tDallas\r\nA;B\r\nNull\r\n\r\n",
                   ImportFailure::None,
                   u"SELECT City FROM City"_s,
                   {u"Austin"_s, u"\tDallas"_s, u"A;B"_s, u"Null"_s, QString()}},
        ImportCase{"TwoColumnsWithAWholeMultiCharacterSeparator",
                   u"Type"_s,
                   u"<>"_s,
                   "Rifle<>Long <gun>\r\n Pistol<>\r\nRifle<>Other\r\n",
                   ImportFailure::None,
                   u"SELECT Type, Description FROM Type"_s,
                   {u"Rifle|Long <gun>"_s, u" Pistol|"_s}},
        ImportCase{"TwoColumnDescriptionWithTheSeparatorEndsTheImport",
                   u"Type"_s,
                   u"<>"_s,
                   "Rifle<>Long\r\nShotgun<>Long<>smooth\r\nPistol<>Short\r\n",
                   ImportFailure::Separator,
                   u"SELECT Type, Description FROM Type"_s,
                   {u"Rifle|Long"_s}},
        ImportCase{"TwoColumnEmptyLineEndsTheImport",
                   u"NRA Condition"_s,
                   u";"_s,
                   "Good;Fine\r\n\r\nPoor;Rusty\r\n",
                   ImportFailure::Separator,
                   u"SELECT ConditionCode, Description, seqKey FROM NRAConditions"_s,
                   {u"Good|Fine|1"_s}}),
    [](const ::testing::TestParamInfo<ImportCase>& param) {
        // Each case names its own test, so names must differ within the suite and hold only
        // letters, digits and underscores.
        return std::string(param.param.name);
    });

// Reads back the text fields the encoding cases check. The same names in Windows-1252 and in UTF-8
// store the same text. A file that is not well-formed UTF-8 throughout is read wholly as
// Windows-1252, so its earlier UTF-8 pair becomes two characters. After the mark a malformed byte
// stays UTF-8 and stores the replacement character. The § separator is found in either encoding.
const QString names = u"SELECT lastName, firstName, Street1 FROM Person ORDER BY SeqKey"_s;

// A file is UTF-8 when it starts with the byte-order mark or is well-formed UTF-8 beyond
// ASCII; any other is Windows-1252. The choice is the whole file's, separators included.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ImportCaseTest,
    ::testing::Values(ImportCase{"Windows1252",
                                 u"BoundBookPerson"_s,
                                 u";"_s,
                                 "M\xfcller;J\xf6rg;;;\x80 1;;;;;;;;;\r\n",
                                 ImportFailure::None,
                                 names,
                                 {u"Müller|Jörg|€ 1"_s}},
                      ImportCase{"Utf8",
                                 u"BoundBookPerson"_s,
                                 u";"_s,
                                 "M\xc3\xbcller;J\xc3\xb6rg;;;\xe2\x82\xac 1;;;;;;;;;\r\n",
                                 ImportFailure::None,
                                 names,
                                 {u"Müller|Jörg|€ 1"_s}},
                      ImportCase{"Utf8WithTheMark",
                                 u"BoundBookPerson"_s,
                                 u";"_s,
                                 "\xef\xbb\xbfM\xc3\xbcller;J\xc3\xb6rg;;;;;;;;;;;;\r\n",
                                 ImportFailure::None,
                                 names,
                                 {u"Müller|Jörg|"_s}},
                      ImportCase{"Ascii",
                                 u"BoundBookPerson"_s,
                                 u";"_s,
                                 "Muller;Jorg;;;;;;;;;;;;\r\n",
                                 ImportFailure::None,
                                 names,
                                 {u"Muller|Jorg|"_s}},
                      ImportCase{"AsciiWithTheMark",
                                 u"City"_s,
                                 u";"_s,
                                 "\xef\xbb\xbf"
                                 "Austin\r\nWaco\r\n",
                                 ImportFailure::None,
                                 u"SELECT City FROM City"_s,
                                 {u"Austin"_s, u"Waco"_s}},
                      ImportCase{"Utf8OnALaterLine",
                                 u"City"_s,
                                 u";"_s,
                                 "Austin\r\nCaf\xc3\xa9\r\n",
                                 ImportFailure::None,
                                 u"SELECT City FROM City"_s,
                                 {u"Austin"_s, u"Café"_s}},
                      ImportCase{"NotWellFormedUtf8IsWindows1252",
                                 u"City"_s,
                                 u";"_s,
                                 "Caf\xc3\xa9\r\nM\xfcnchen\r\n",
                                 ImportFailure::None,
                                 u"SELECT City FROM City"_s,
                                 {u"CafÃ©"_s, u"München"_s}},
                      ImportCase{"MalformedAfterTheMark",
                                 u"City"_s,
                                 u";"_s,
                                 "\xef\xbb\xbfM\xfcnchen\r\n",
                                 ImportFailure::None,
                                 u"SELECT City FROM City"_s,
                                 {u"M\uFFFDnchen"_s}},
                      ImportCase{"SeparatorInUtf8",
                                 u"Type"_s,
                                 u"§"_s,
                                 "Fl\xc3\xbcnte\xc2\xa7Long gun\r\n",
                                 ImportFailure::None,
                                 u"SELECT Type, Description FROM Type"_s,
                                 {u"Flünte|Long gun"_s}},
                      ImportCase{"SeparatorInWindows1252",
                                 u"Type"_s,
                                 u"§"_s,
                                 "Fl\xfcnte\xa7Long\r\n",
                                 ImportFailure::None,
                                 u"SELECT Type, Description FROM Type"_s,
                                 {u"Flünte|Long"_s}}),
    [](const ::testing::TestParamInfo<ImportCase>& param) {
        return std::string(param.param.name);
    });

TEST_F(ImportCoreTest, AnEmptyFileStoresNothing)
{
    // An empty file reads as no lines at all, so it is no failure, unlike an empty line in a set
    // of several fields.
    const ImportResult result = import(u"Person"_s, u";"_s, {});
    EXPECT_EQ(result.failure, ImportFailure::None);
    EXPECT_EQ(result.lines, 0);
}

TEST_F(ImportCoreTest, ARefusedRowIsDroppedAndTheImportGoesOn)
{
    // The trigger makes the database abort any insert of the city Bad.
    main().execute(u"CREATE TRIGGER RefuseBad BEFORE INSERT ON City WHEN NEW.City = 'Bad' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    const ImportResult result = import(u"City"_s, u";"_s, "Austin\r\nBad\r\nDallas\r\n");
    // A row the database refuses is counted in refused and the import goes on. This differs from a
    // line that fails to parse, which ends the import.
    EXPECT_EQ(result.failure, ImportFailure::None);
    EXPECT_EQ(result.refused, 1);
    EXPECT_EQ(result.stored, 2);
    EXPECT_EQ(rows(main(), u"SELECT City FROM City"_s), (QStringList{u"Austin"_s, u"Dallas"_s}));
}

TEST_F(ImportCoreTest, ListEntriesAlreadyStoredAreSkippedExactly)
{
    main().execute(
        u"INSERT INTO Manufacturer VALUES ('Colt', 'Old'); INSERT INTO Manufacturer VALUES (NULL, 'x')"_s);
    // Only the code is matched, and exactly. Colt;New and Colt;Again are skipped, and the stored
    // Colt keeps the description Old. colt differs in case and the empty code does not match the
    // stored Null, so both are stored.
    const ImportResult result =
        import(u"Manufacturer"_s, u";"_s, "Colt;New\r\ncolt;Lower\r\n;Empty\r\nColt;Again\r\n");
    EXPECT_EQ(result.skipped, 2);
    EXPECT_EQ(rows(main(), u"SELECT MFGCode, Description FROM Manufacturer"_s),
              (QStringList{u"Colt|Old"_s, u"<null>|x"_s, u"colt|Lower"_s, u"|Empty"_s}));
}

TEST_F(ImportCoreTest, PersonsAlreadyStoredAreSkippedAndNoStoredPersonChanges)
{
    main().execute(
        u"INSERT INTO Person (SeqKey, lastName, LicenseNo) VALUES (5, 'Adams', NULL);"
        "INSERT INTO Person (SeqKey, lastName, firstName, LicenseNo) VALUES (7, 'Baker', 'Bo', 'LIC-9')"_s);
    const QByteArray file = "ADAMS;;;;;;;;;;;;;;False\r\n"  // same names, Null as empty
                            "Other;One;;;;;;;;;lic-9;;;;False\r\n"  // same licence, other case
                            "Carter;Cy;;;;;;;;;  ;;5/4/1970;;True\r\n"
                            "Carter;Cy;;;;;;;;;;;;;True\r\n"  // repeated in the file
                            " Carter;Cy;;;;;;;;;;;;;0\r\n";  // a leading blank counts
    // The five lines give three skips. ADAMS matches Adams with case ignored and a Null first name
    // taken as empty. lic-9 matches LIC-9 by licence, whatever the names. The second Carter;Cy
    // matches the first one this import stored. The two-space licence is stored as it stands. The
    // first Carter gets key 8 after the highest key 7, and the leading blank makes a new person
    // with key 9 whose Known of 0 is stored.
    const ImportResult result = import(u"Person"_s, u";"_s, file);
    EXPECT_EQ(result.failure, ImportFailure::None) << result.detail.toStdString();
    EXPECT_EQ(result.skipped, 3);
    // Persons 5 and 7 keep their stored fields, so a matching line never updates a stored person.
    EXPECT_EQ(
        rows(main(), persons),
        (QStringList{u"5|Adams|<null>|<null>|<null>|<null>"_s, u"7|Baker|Bo|LIC-9|<null>|<null>"_s,
                     u"8|Carter|Cy|  |1970-05-04 00:00:00|1"_s, u"9| Carter|Cy||<null>|0"_s}));
}

TEST_F(ImportCoreTest, NoPersonKeyPassesTheLimit)
{
    // With a person at key 32767 the next key would pass the limit, so the import stops at its
    // first line with nothing stored.
    main().execute(u"INSERT INTO Person (SeqKey, lastName) VALUES (32767, 'Last')"_s);
    const ImportResult result = import(u"BoundBookPerson"_s, u";"_s, "Adams;;;;;;;;;;;;;\r\n");
    EXPECT_EQ(result.failure, ImportFailure::KeyLimit);
    EXPECT_EQ(rows(main(), u"SELECT count(*) FROM Person"_s), QStringList{u"1"_s});
}

TEST_F(ImportCoreTest, NoItemKeyPassesTheLimit)
{
    main().execute(u"INSERT INTO Firearm (SeqKey, Manufacturer) VALUES (32766, 'Last')"_s);
    // A takes key 32767, the limit itself, and is kept. B would need 32768, so the import stops
    // there.
    const ImportResult result = import(u"BoundBookFirearm"_s, u";"_s, "A;;;;;;;\r\nB;;;;;;;\r\n");
    EXPECT_EQ(result.failure, ImportFailure::KeyLimit);
    EXPECT_EQ(rows(main(), u"SELECT SeqKey, Manufacturer FROM Firearm ORDER BY SeqKey"_s),
              (QStringList{u"32766|Last"_s, u"32767|A"_s}));
}

TEST_F(ImportCoreTest, BoundBookItemsGetTheirDatesUnderTheKeyOfTheirInsert)
{
    // Key 40 is deleted again, so the table is empty, yet the expected keys start at 41: new items
    // do not reuse a deleted key.
    main().execute(
        u"INSERT INTO Firearm (SeqKey, Manufacturer) VALUES (40, 'Old'); DELETE FROM Firearm"_s);
    const ImportResult result = import(u"BoundBookFirearm"_s, u";"_s,
                                       "A;;;1;;;1/1/2000;\r\n"
                                       "B;;;2;;;;7/8/2022 9:10:11 AM\r\n"
                                       "C;;;3;;;;\r\n");
    EXPECT_EQ(result.failure, ImportFailure::None) << result.detail.toStdString();
    // Each item's receipt or disposition row takes the key its insert got. A's receipt goes under
    // 41 and B's disposition under 42, while C, with neither date, gets no such row. CandR and the
    // receipt's PersonSeqKey stay Null.
    EXPECT_EQ(rows(main(), u"SELECT SeqKey, Manufacturer, CandR FROM Firearm"_s),
              (QStringList{u"41|A|<null>"_s, u"42|B|<null>"_s, u"43|C|<null>"_s}));
    EXPECT_EQ(rows(main(), u"SELECT ItemSeqKey, \"Date\", PersonSeqKey FROM Receipt"_s),
              QStringList{u"41|2000-01-01 00:00:00|<null>"_s});
    EXPECT_EQ(rows(main(), u"SELECT ItemSeqKey, \"Date\" FROM Disposition"_s),
              QStringList{u"42|2022-07-08 09:10:11"_s});
}

TEST_F(ImportCoreTest, ADateATimeChangeSkipsIsStoredAsWritten)
{
    // Summer time there began at midnight on 11/4/2018; the file's dates are stored all the same.
    const testing::TimeZoneScope zone("America/Sao_Paulo");
    const ImportResult result =
        import(u"BoundBookFirearm"_s, u";"_s, "A;;;1;;;11/4/2018;11/4/2018 12:30:00 AM\r\n");
    EXPECT_EQ(result.failure, ImportFailure::None) << result.detail.toStdString();
    // Neither date is moved out of the gap: the receipt keeps midnight and the disposition keeps
    // 00:30, as written.
    EXPECT_EQ(rows(main(), u"SELECT r.\"Date\", d.\"Date\" FROM Receipt r, Disposition d"_s),
              QStringList{u"2018-11-04 00:00:00|2018-11-04 00:30:00"_s});
}

TEST_F(ImportCoreTest, AFullDiskCountsWhatWasCommitted)
{
    QByteArray file;
    // Twenty thousand numbered lines make the file large enough for the disk to fill partway
    // through.
    for (int i = 0; i < 20000; ++i)
        file += "Zip code " + QByteArray::number(i) + " of a town with a long name\r\n";
    // The disk holds the database as it is and half of what the whole file adds to it.
    const qint64 empty = QFileInfo(databasePath(u"main.mdb"_s)).size();
    {
        // Importing the whole file into a scratch database, whose connection ends with this block,
        // measures how much the file makes a database grow.
        db::Connection scratch = newDatabase(u"scratch.mdb"_s);
        ASSERT_EQ(import(scratch, u"Zip"_s, u";"_s, file).failure, ImportFailure::None);
    }
    const qint64 whole = QFileInfo(databasePath(u"scratch.mdb"_s)).size();
    // The disk limit is the empty size plus half that growth; for example, sizes of 1,000,000 and
    // 3,000,000 bytes give a 2,000,000-byte limit.
    const testing::SmallDisk disk(empty + (whole - empty) / 2);
    db::Connection onDisk = db::Connection::open(databasePath(u"main.mdb"_s));
    const ImportResult result = import(onDisk, u"Zip"_s, u";"_s, file);
    EXPECT_EQ(result.failure, ImportFailure::DiskFull);
    const qsizetype stored = rows(onDisk, u"SELECT count(*) FROM Zip"_s).value(0).toLongLong();
    EXPECT_GT(stored, 0);
    EXPECT_LT(stored, 20000);
    // stored must equal the rows the database really holds after the failure, so it counts only
    // committed rows.
    EXPECT_EQ(result.stored, stored);
    EXPECT_EQ(result.detail, u"The disk is full."_s);
    // The stop message names the file, the line where the import stopped and the count of stored
    // lines.
    EXPECT_EQ(importStopText(result, u"zips.txt"_s),
              u"The import stopped at line %1 of zips.txt: %2 lines were stored."_s.arg(
                  QString::number(result.lines), QString::number(stored)));
}

TEST_F(ImportCoreTest, AFileLongerThanABatchIsCommittedWhole)
{
    QByteArray file;
    for (int i = 0; i < 20000; ++i)
        file += "Z" + QByteArray::number(i) + "\r\n";
    // The trailing empty line counts as a line: Zip stores it as an empty value, so the 20000
    // lines plus this one make 20001 rows.
    file += "\r\n";
    const ImportResult result = import(u"Zip"_s, u";"_s, file);
    EXPECT_EQ(result.stored, 20001);
    // Every line is in the table after the import, so none is lost where one batch ends and the
    // next begins.
    EXPECT_EQ(rows(main(), u"SELECT count(*) FROM Zip"_s), QStringList{u"20001"_s});
}

}
}
