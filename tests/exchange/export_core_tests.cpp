/*
 * Seeds a fixed collection, exports one named set at a time into an in-memory buffer and compares
 * the raw bytes with the expected file. Parameterized layout cases cover headings, separators, row
 * order, Null fields and how flags, numbers, dates and non-ASCII text are written. Further tests
 * check the recordset's position after an export, unquoted values, the count of characters with no
 * Windows-1252 byte, stored values that do not fit their column's type, dates in a time-zone gap
 * and repeated exports.
 */
#include "exchange/export_core.h"
#include "exchange_fixture.h"

#include <QBuffer>

using namespace Qt::StringLiterals;

namespace tessarine::exchange {
namespace {

// Two of each: one filled in, one mostly Null, inserted out of their shown order.
void seedCollection(db::Connection& main)
{
    // The BoundBookFirearm layout shows that receipt item 1 belongs to the Ruger and disposition
    // item 2 to the Colt. The expected layouts also show each set's row order: Person, Firearms,
    // City and Type come out in a different order from the one inserted, while NRA Condition and
    // BoundBookFirearm keep the insertion order.
    main.execute(uR"SQL(
INSERT INTO Person (SeqKey, lastName, firstName, MI, BusName, Street1, Street2, City, State, Zip, Country,
                    LicenseNo, nonlicenseID, nonLicenseDOB, AlienResidenceDoc, Known)
VALUES (1, 'Smith', 'John', NULL, 'Acme', '1 Main', NULL, 'Austin', 'TX', '78701', 'USA', 'L-1', '',
        '1970-05-04 00:00:00', '', 1);
INSERT INTO Person (SeqKey, lastName, firstName) VALUES (2, 'Adams', 'Ann');
INSERT INTO Firearm (Manufacturer, Importer, Model, SerialNo, Type, CalOrGauge, ConditionCode, CondComments,
                     Comments, curValue, dateCurValue, CandR, appraisedBy)
VALUES ('Ruger', 'None', '10/22', 'R1', 'Rifle', '.22', 'Good', 'Worn', 'Café €', 12.5,
        '2020-01-05 14:03:09', 1, 'Joe');
INSERT INTO Firearm (Manufacturer, SerialNo, CandR) VALUES ('Colt', 'C1', 0);
INSERT INTO Receipt (ItemSeqKey, "Date") VALUES (1, '2021-03-02 00:00:00');
INSERT INTO Disposition (ItemSeqKey, "Date") VALUES (2, '2022-07-08 09:10:11');
INSERT INTO City (City) VALUES ('Austin');
INSERT INTO City (City) VALUES (NULL);
INSERT INTO Type (Type, Description) VALUES ('Rifle', 'Long gun');
INSERT INTO Type (Type, Description) VALUES ('Pistol', NULL);
INSERT INTO NRAConditions (ConditionCode, Description) VALUES ('Poor', 'Rusty');
INSERT INTO NRAConditions (ConditionCode, Description) VALUES ('Good', 'Fine');
)SQL"_s);
}

class ExportCoreTest : public testing::ExchangeFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs before seeding so the seed rows go into the connection that main()
        // returns.
        ExchangeFixture::SetUp();
        seedCollection(main());
    }

    // Returns every byte written to a fresh in-memory buffer, and copies the export's counts into
    // result when one is given. BoundBookFirearm goes through its own function, which takes the
    // connection. Any other set is exported from the shared recordset of that name with the set's
    // layout.
    QByteArray exported(const QString& setName, const ExportOptions& options,
                        ExportResult* result = nullptr)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ExportResult got;
        if (setName == u"BoundBookFirearm"_s) {
            got = exportBoundBookFirearms(buffer, main(), options);
        } else {
            const auto rows = sharedRecordset(main(), setName);
            got = exportRecordset(buffer, set(setName), *rows, options);
        }
        if (result)
            *result = got;
        return buffer.data();
    }
};

// One expected export: the set, the separator and headings flag that make up ExportOptions, and
// the exact bytes that must come out.
struct LayoutCase {
    QString set;
    QString separator;
    bool headings;
    QByteArray expected;
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.set.toStdString();
}

class ExportLayoutTest : public ExportCoreTest,
                         public ::testing::WithParamInterface<LayoutCase> { };

TEST_P(ExportLayoutTest, WritesTheLayoutByteForByte)
{
    const LayoutCase& c = GetParam();
    // Whole byte arrays are compared, so CRLF line ends, separators and the single-byte encoding
    // must all match.
    EXPECT_EQ(exported(c.set, {c.separator, c.headings}), c.expected);
}

// The cases show the layout rules. The heading line appears only when headings is set. A Null
// field writes nothing, except the Null city, which is written as the word Null. Flags write True
// or False. A date at midnight writes only the date (5/4/1970), and any other date writes its time
// too (1/5/2020 2:03:09 PM). BoundBookPerson has no Known field. An empty set writes its headings
// or nothing, and an empty separator puts nothing between fields.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ExportLayoutTest,
    ::testing::Values(
        LayoutCase{u"Person"_s, u";"_s, true,
                   "Last Name;First Name;Middle Initial;Business "
                   "Name;Street1;Street2;City;State;Zip;Country;"
                   "License Number;Non Licensee ID;Non Licensee DOB;Alien Residency "
                   "Documentation;Known to you?\r\n"
                   "Adams;Ann;;;;;;;;;;;;;\r\n"
                   "Smith;John;;Acme;1 Main;;Austin;TX;78701;USA;L-1;;5/4/1970;;True\r\n"},
        LayoutCase{u"BoundBookPerson"_s, u"|"_s, false,
                   "Adams|Ann||||||||||||\r\n"
                   "Smith|John||Acme|1 Main||Austin|TX|78701|USA|L-1||5/4/1970|\r\n"},
        LayoutCase{u"Firearms"_s, u";"_s, true,
                   "Manufacturer;Importer;Model;Serial Number;Type;Cal Or Gauge;Condition "
                   "Code;Cond Comments;"
                   "Comments;Current Value;Date of Current Value;CandR Flag;Appraised By\r\n"
                   "Colt;;;C1;;;;;;;;False;\r\n"
                   "Ruger;None;10/22;R1;Rifle;.22;Good;Worn;Caf\xe9 \x80;12.5;1/5/2020 2:03:09 "
                   "PM;True;Joe\r\n"},
        LayoutCase{u"BoundBookFirearm"_s, u";"_s, true,
                   "Manufacturer;Importer;Model;Serial Number;Type;Cal Or Gauge;Receipt "
                   "Date;Dispostion Date\r\n"
                   "Ruger;None;10/22;R1;Rifle;.22;3/2/2021;\r\n"
                   "Colt;;;C1;;;;7/8/2022 9:10:11 AM\r\n"},
        LayoutCase{u"City"_s, u";"_s, true, "City\r\nNull\r\nAustin\r\n"},
        LayoutCase{u"Type"_s, u"<>"_s, true,
                   "Type<>Description\r\nPistol<>\r\nRifle<>Long gun\r\n"},
        LayoutCase{u"NRA Condition"_s, u";"_s, true,
                   "Condition;Description\r\nPoor;Rusty\r\nGood;Fine\r\n"},
        LayoutCase{u"Caliber Or Gauge"_s, u";"_s, true, "Caliber Or Gauge;Description\r\n"},
        LayoutCase{u"Disposition ID"_s, u";"_s, true, "Disposition ID\r\n"},
        LayoutCase{u"Appraiser"_s, u";"_s, false, ""},
        LayoutCase{u"Firearms"_s, QString(), false,
                   "ColtC1False\r\n"
                   "RugerNone10/22R1Rifle.22GoodWornCaf\xe9 \x80"
                   "12.51/5/2020 2:03:09 PMTrueJoe\r\n"}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) {
        // Firearms appears twice, so the index keeps names unique. removeIf drops spaces and the
        // other characters googletest refuses in a name, so NRA Condition at index 6 becomes
        // NRACondition_6.
        QString name = param.param.set + u'_' + QString::number(param.index);
        name.removeIf([](QChar c) { return !c.isLetterOrNumber() && c != u'_'; });
        return name.toStdString();
    });

// Person comes out Adams then Smith, so moveLast puts the recordset on Smith at position 2; after
// both rows are exported it must still be there.
TEST_F(ExportCoreTest, LeavesTheRecordsetOnItsCurrentRow)
{
    const auto rows = sharedRecordset(main(), u"Person"_s);
    rows->moveLast();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const ExportResult result = exportRecordset(buffer, set(u"Person"_s), *rows, {u";"_s, false});
    EXPECT_EQ(result.rows, 2);
    EXPECT_EQ(rows->absolutePosition(), 2);
    EXPECT_EQ(rows->field(u"lastName"_s).toString(), u"Smith"_s);
}

// The value holds double quotes, a comma and single quotes, which are doubled only in the SQL
// literal. The expected line writes the value as stored, with no quoting or escaping.
TEST_F(ExportCoreTest, WritesAValueUnquoted)
{
    main().execute(
        u"INSERT INTO Type (Type, Description) VALUES ('Shot \"gun\"', 'two, ''barrels''')"_s);
    EXPECT_EQ(exported(u"Type"_s, {u"|"_s, false}),
              QByteArray("Pistol|\r\nRifle|Long gun\r\nShot \"gun\"|two, 'barrels'\r\n"));
}

// Ł and ź have no Windows-1252 byte, so each is written as ? and counted in unmappable, while ó
// keeps its byte. rows still counts all three cities.
TEST_F(ExportCoreTest, CountsCharactersWithoutAWindows1252Byte)
{
    main().execute(u"INSERT INTO City (City) VALUES ('Kraków Łódź')"_s);
    ExportResult result;
    const QByteArray bytes = exported(u"City"_s, {u";"_s, false}, &result);
    EXPECT_EQ(bytes,
              QByteArray("Null\r\nAustin\r\nKrak\xf3w ?\xf3"
                         "d?\r\n"));
    EXPECT_EQ(result.unmappable, 2);
    EXPECT_EQ(result.rows, 3);
}

// Each value is written as the column reads it back, even when it does not fit the column's type.
// The texts soon and 2020-02-30 come out as stored, and a date on 1899-12-30 writes only its time.
// CandR values 2, 0.5 and '1' all write True, and -1e15 is written in full digits.
TEST_F(ExportCoreTest, WritesEachStoredFormAsItsColumnReadsIt)
{
    main().execute(u"DELETE FROM Firearm;"
                   "INSERT INTO Firearm (Manufacturer, curValue, dateCurValue, CandR) VALUES ('A', "
                   "250, 'soon', 2);"
                   "INSERT INTO Firearm (Manufacturer, curValue, dateCurValue, CandR) "
                   "VALUES ('B', 0.1, '1899-12-30 10:00:00', 0.5);"
                   "INSERT INTO Firearm (Manufacturer, curValue, dateCurValue, CandR) "
                   "VALUES ('C', -1e15, '2020-02-30', '1');"_s);
    EXPECT_EQ(exported(u"Firearms"_s, {u";"_s, false}),
              QByteArray("A;;;;;;;;;250;soon;True;\r\n"
                         "B;;;;;;;;;0.1;10:00:00 AM;True;\r\n"
                         "C;;;;;;;;;-1000000000000000;2020-02-30;True;\r\n"));
}

TEST_F(ExportCoreTest, ADateATimeChangeSkipsIsWrittenAsStored)
{
    // Summer time there began at midnight on 11/4/2018: that midnight and the half hour after
    // it are no local time, yet they are stored dates all the same.
    const testing::TimeZoneScope zone("America/Sao_Paulo");
    main().execute(
        u"DELETE FROM Firearm; DELETE FROM Receipt; DELETE FROM Disposition;"
        "INSERT INTO Firearm (Manufacturer, dateCurValue, CandR) VALUES ('A', '2018-11-04 "
        "00:30:00', 0);"
        "INSERT INTO Receipt (ItemSeqKey, \"Date\") VALUES (3, '2018-11-04 00:00:00')"_s);
    // The Firearms date and the receipt date are both written as stored, not moved out of the gap.
    // A's receipt appears on A's bound-book line, which shows that A took key 3 after the two
    // deleted firearms.
    EXPECT_EQ(exported(u"Firearms"_s, {u";"_s, false}),
              QByteArray("A;;;;;;;;;;11/4/2018 12:30:00 AM;False;\r\n"));
    EXPECT_EQ(exported(u"BoundBookFirearm"_s, {u";"_s, false}),
              QByteArray("A;;;;;;11/4/2018;\r\n"));
}

TEST_F(ExportCoreTest, BoundBookFirearmsGivesTheSameFileTwice)
{
    // Two exports in a row must give the same bytes, so the first leaves nothing behind that
    // changes the rows or order of the second.
    EXPECT_EQ(exported(u"BoundBookFirearm"_s, {u";"_s, true}),
              exported(u"BoundBookFirearm"_s, {u";"_s, true}));
}

}
}
