#include "exchange/export_core.h"
#include "exchange/import_core.h"
#include "exchange_fixture.h"

#include <QBuffer>

using namespace Qt::StringLiterals;

namespace tessarine::exchange {
namespace {

// Every field filled, so what a file cannot tell apart (Null and empty text) plays no part.
void seedFullCollection(db::Connection& main)
{
    main.execute(uR"SQL(
INSERT INTO Person VALUES (3, 'Smith', 'John', 'Q', 'Acme', '1 Main', 'Apt 2', 'Austin', 'TX', '78701', 'USA',
                           'L-1', 'DL 5', '1970-05-04 00:00:00', 'Card', 1, 0);
INSERT INTO Person VALUES (9, 'Adams', 'Ann', 'B', 'Bolt', '2 Oak', '', 'Waco', 'TX', '76701', 'USA',
                           '', 'ID 7', '1981-12-31 00:00:00', '', 0, 0);
INSERT INTO Firearm VALUES (1, 'Ruger', 'None', '10/22', 'R1', 'Rifle', '.22', 'Good', 'Worn', 'Café “best”',
                            1, 12.5, '2020-01-05 14:03:09', 'Joe');
INSERT INTO Firearm VALUES (2, 'Colt', 'Imp', 'SAA', 'C1', 'Pistol', '.45', 'Fine', '', '', 0, 1500,
                            '2019-06-01 00:00:00', 'Sam');
INSERT INTO Receipt (ItemSeqKey, "Date") VALUES (1, '2021-03-02 00:00:00');
INSERT INTO Disposition (ItemSeqKey, "Date") VALUES (1, '2022-07-08 09:10:11');
INSERT INTO Receipt (ItemSeqKey, "Date") VALUES (2, '2000-01-01 00:00:00');
INSERT INTO Appraiser VALUES ('Joe'); INSERT INTO Appraiser VALUES ('Sam');
INSERT INTO City VALUES ('Austin'); INSERT INTO City VALUES ('Waco');
INSERT INTO DispID VALUES ('Drivers License'); INSERT INTO DispID VALUES ('Passport');
INSERT INTO State VALUES ('TX'); INSERT INTO State VALUES ('OK');
INSERT INTO Zip VALUES ('78701'); INSERT INTO Zip VALUES ('76701');
INSERT INTO CalOrGauge VALUES ('.22', 'Long rifle'); INSERT INTO CalOrGauge VALUES ('.45', 'ACP');
INSERT INTO Importer VALUES ('Imp', 'Importer Inc'); INSERT INTO Importer VALUES ('None', '');
INSERT INTO Manufacturer VALUES ('Colt', 'Colt Mfg'); INSERT INTO Manufacturer VALUES ('Ruger', 'Sturm');
INSERT INTO Model VALUES ('10/22', 'Carbine'); INSERT INTO Model VALUES ('SAA', 'Army');
INSERT INTO NRAConditions (ConditionCode, Description) VALUES ('Good', 'Fine enough');
INSERT INTO NRAConditions (ConditionCode, Description) VALUES ('Fair', 'Worn');
INSERT INTO Type VALUES ('Rifle', 'Long'); INSERT INTO Type VALUES ('Pistol', 'Short');
)SQL"_s);
}

// What each set's rows are, keys apart (item keys are the new database's, person keys follow the
// file).
QString contentQuery(const DataSet& set)
{
    switch (set.shape) {
    case SetShape::Persons:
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
        return u"SELECT Firearm.Manufacturer, Firearm.SerialNo, Receipt.\"Date\", "
               u"Disposition.\"Date\" FROM Firearm "
               "LEFT JOIN Receipt ON Receipt.ItemSeqKey = Firearm.SeqKey "
               "LEFT JOIN Disposition ON Disposition.ItemSeqKey = Firearm.SeqKey ORDER BY Firearm.Manufacturer"_s;
    case SetShape::SingleColumnList:
    case SetShape::TwoColumnList:
        break;
    }
    QStringList columns;
    for (const LayoutColumn& column : set.columns)
        columns << u'"' + column.field + u'"';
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
    QByteArray exportOf(const DataSet& dataSet, bool headings)
    {
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        if (dataSet.shape == SetShape::BoundBookItems)
            exportBoundBookFirearms(file, main(), {u"|"_s, headings});
        else
            exportRecordset(file, dataSet, *sharedRecordset(main(), dataSet.name),
                            {u"|"_s, headings});
        return file.data();
    }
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
    const auto& [setName, headings] = GetParam();
    seedFullCollection(main());
    const DataSet& dataSet = set(setName);
    const QByteArray file = exportOf(dataSet, headings.exported);

    db::Connection fresh = newDatabase(u"fresh.mdb"_s);
    const ImportResult result = importInto(fresh, dataSet, file, headings.imported);
    EXPECT_EQ(result.failure, ImportFailure::None) << result.detail.toStdString();
    EXPECT_EQ(result.stored, 2);
    EXPECT_EQ(rows(fresh, contentQuery(dataSet)), rows(main(), contentQuery(dataSet)));
}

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
        name.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
        return name.toStdString() + "_" + std::get<1>(param.param).name;
    });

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
        file.close();
        db::Connection fresh = newDatabase(c.set + u".mdb"_s);
        file.open(QIODevice::ReadOnly);
        const ImportResult result = importFile(file, fresh, dataSet, {u"|"_s, false});
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(result.stored, c.stored);
        EXPECT_EQ(rows(fresh, contentQuery(dataSet)).value(0), c.firstRow);
    }
}

}
}
