/*
 * Checks the report query builder against the fixture's four items. It covers which columns the
 * criteria dialog offers each caller, how filter rows, connectors and sort rows become SQL with
 * bound parameters, and the single-item and single-picture queries. offered() opens the caller's
 * base query and drops the columns criteriaLeavesOut names. serials() passes that list to
 * buildReportQuery, runs the result and returns the SerialNo column. It turns any exception into
 * nullopt, so failing criteria sit in the same case table as matching ones.
 */
#include "reports/report_query.h"

#include "reports/reports_fixture.h"

#include <optional>

using namespace tessarine;
using namespace tessarine::reports;
using namespace Qt::StringLiterals;

namespace {

class ReportQueryTest : public reports::testing::ReportsFixture {
protected:
    // The columns the dialog offers the caller, from its base query.
    QStringList offered(QStringView caller)
    {
        // Opens the base query only to read its field names, which keeps the offered list in the
        // base query's own column order.
        db::Recordset base;
        base.open(main(), reportBaseQuery(caller), {}, true);
        QStringList columns;
        for (int c = 0; c < base.fieldCount(); ++c) {
            if (!criteriaLeavesOut(caller, base.fieldName(c)))
                columns.append(base.fieldName(c));
        }
        return columns;
    }

    // The serial numbers of the rows the criteria give; nullopt when the build or the open fails.
    std::optional<QStringList> serials(QStringView caller, const ReportCriteria& criteria)
    {
        // Any std::exception from building or opening counts as failure; nullopt therefore differs
        // from an empty list, which means the query ran and matched nothing.
        try {
            const ReportQuery query = buildReportQuery(caller, criteria, offered(caller));
            db::Recordset recordset;
            recordset.open(main(), query.sql, query.params, true);
            return column(recordset, u"SerialNo"_s);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
};

// Fills only the first filter row; callers set further rows and connectors themselves.
ReportCriteria filter(const QString& field, const QString& op, const QString& value)
{
    ReportCriteria c;
    c.filters[0] = {field, op, value};
    return c;
}

TEST_F(ReportQueryTest, TheDialogOffersTheBaseQueriesColumnsLessTheLeftOutOnes)
{
    EXPECT_EQ(
        offered(StatisticsCaller),
        (QStringList{u"Manufacturer"_s, u"Importer"_s, u"Model"_s, u"SerialNo"_s, u"Type"_s,
                     u"CalOrGauge"_s, u"ConditionCode"_s, u"curValue"_s, u"CandR"_s, u"seqKey"_s,
                     u"RecDate"_s, u"purchPrice"_s, u"DispDate"_s, u"salePrice"_s}));
    EXPECT_EQ(offered(DescriptionCaller),
              (QStringList{u"Manufacturer"_s, u"Importer"_s, u"Model"_s, u"CandR"_s, u"Type"_s,
                           u"CalOrGauge"_s, u"SerialNo"_s, u"RecDate"_s, u"purchPrice"_s,
                           u"curValue"_s, u"dateCurValue"_s, u"appraisedBy"_s, u"ConditionCode"_s,
                           u"CondComments"_s, u"Comments"_s, u"DispDate"_s, u"salePrice"_s}));
    EXPECT_EQ(offered(CandRCriteriaCaller),
              (QStringList{u"Manufacturer"_s, u"Importer"_s, u"Model"_s, u"SerialNo"_s, u"Type"_s,
                           u"CalOrGauge"_s, u"RecDate"_s, u"DispDate"_s, u"DispNonLicDOB"_s,
                           u"DispNonLicID"_s, u"DispAlienResDoc"_s, u"CandR"_s}));
}

TEST_F(ReportQueryTest, FilterRowsSelectTheRowsTheirValuesMatch)
{
    const std::optional<QStringList> none;
    struct Case {
        QStringView caller;
        ReportCriteria criteria;
        std::optional<QStringList> rows;
    };
    // Colt Or Winchester And CandR=True: And binds first, so this reads Colt Or (Winchester And
    // C&R); Winchester is not C&R, which leaves only P100.
    ReportCriteria andBeforeOr = filter(u"Manufacturer"_s, u"="_s, u"Colt"_s);
    andBeforeOr.connectors[0] = u"Or"_s;
    andBeforeOr.filters[1] = {u"Manufacturer"_s, u"="_s, u"Winchester"_s};
    andBeforeOr.connectors[1] = u"And"_s;
    andBeforeOr.filters[2] = {u"CandR"_s, u"="_s, u"True"_s};
    // A connector after the last filled row, with nothing after it to join, makes the build fail.
    ReportCriteria dangling = filter(u"Manufacturer"_s, u"="_s, u"Colt"_s);
    dangling.connectors[0] = u"And"_s;
    // Held (no disposition date) and received after 1/1/2019 gives P100 (5/10/2019) and L-4
    // (7/4/2021); OB1 has no receipt, so its RecDate test drops it.
    ReportCriteria heldAndBought = filter(u"DispDate"_s, u"="_s, u"NULL"_s);
    heldAndBought.connectors[0] = u"And"_s;
    heldAndBought.filters[1] = {u"RecDate"_s, u">"_s, u"1/1/2019"_s};

    // Null takes any case and surrounding spaces with = and <> on DispDate, but fails with < or on
    // RecDate. Text compares case-insensitively but untrimmed ("colt" matches, "Colt " does not).
    // Quotes and the injected Or reach the database as a bound value and match nothing. Numbers
    // accept spaces and separators, so " 1,000 " keeps 1500.5 and 2000. Yes/no fields take true,
    // -1 and No. Dates take m/d/y, ISO and #-wrapped forms. "= 5/10/2019" misses P100's 14:30
    // receipt.
    const Case cases[] = {
        {DescriptionCaller, {}, QStringList{u"P100"_s, u"W200"_s, u"OB1"_s, u"L-4 \"x\""_s}},
        {DescriptionCaller, filter(u"DispDate"_s, u"="_s, u" null "_s),
         QStringList{u"P100"_s, u"OB1"_s, u"L-4 \"x\""_s}},
        {DescriptionCaller, filter(u"DispDate"_s, u"<>"_s, u"Null"_s), QStringList{u"W200"_s}},
        {CandRCriteriaCaller, filter(u"DispDate"_s, u"<>"_s, u"NULL"_s), QStringList{u"W200"_s}},
        {DescriptionCaller, filter(u"DispDate"_s, u"<"_s, u"NULL"_s), none},
        {DescriptionCaller, filter(u"RecDate"_s, u"="_s, u"NULL"_s), none},
        {DescriptionCaller, filter(u"Manufacturer"_s, u"="_s, u"O'Brien"_s), QStringList{u"OB1"_s}},
        {DescriptionCaller, filter(u"Manufacturer"_s, u"="_s, u"colt"_s), QStringList{u"P100"_s}},
        {DescriptionCaller, filter(u"Manufacturer"_s, u"="_s, u"Colt "_s), QStringList{}},
        {DescriptionCaller, filter(u"Manufacturer"_s, u"="_s, u"x' Or 1 = 1 --"_s), QStringList{}},
        {DescriptionCaller, filter(u"SerialNo"_s, u"="_s, u"L-4 \"x\""_s),
         QStringList{u"L-4 \"x\""_s}},
        {DescriptionCaller, filter(u"Importer"_s, u"="_s, QString()), QStringList{}},
        {DescriptionCaller, filter(u"curValue"_s, u">"_s, u" 1,000 "_s),
         QStringList{u"P100"_s, u"L-4 \"x\""_s}},
        {DescriptionCaller, filter(u"purchPrice"_s, u"<"_s, u"1000.5"_s),
         QStringList{u"P100"_s, u"W200"_s}},
        {DescriptionCaller, filter(u"curValue"_s, u">"_s, QString()), none},
        {DescriptionCaller, filter(u"curValue"_s, u">"_s, u"much"_s), none},
        {DescriptionCaller, filter(u"CandR"_s, u"="_s, u"true"_s),
         QStringList{u"P100"_s, u"L-4 \"x\""_s}},
        {DescriptionCaller, filter(u"CandR"_s, u"="_s, u"-1"_s),
         QStringList{u"P100"_s, u"L-4 \"x\""_s}},
        {DescriptionCaller, filter(u"CandR"_s, u"="_s, u"No"_s), QStringList{u"W200"_s}},
        {DescriptionCaller, filter(u"CandR"_s, u"="_s, u"maybe"_s), none},
        {DescriptionCaller, filter(u"RecDate"_s, u">"_s, u"1/1/2019"_s),
         QStringList{u"P100"_s, u"L-4 \"x\""_s}},
        {DescriptionCaller, filter(u"RecDate"_s, u">"_s, u"2019-01-01"_s),
         QStringList{u"P100"_s, u"L-4 \"x\""_s}},
        {CandRCriteriaCaller, filter(u"RecDate"_s, u">"_s, u"#1/1/2019#"_s),
         QStringList{u"P100"_s, u"L-4 \"x\""_s}},
        {DescriptionCaller, filter(u"RecDate"_s, u"="_s, u"1/2/2018"_s), QStringList{u"W200"_s}},
        {DescriptionCaller, filter(u"RecDate"_s, u"="_s, u"5/10/2019"_s), QStringList{}},
        {DescriptionCaller, filter(u"dateCurValue"_s, u"="_s, u"3/1/2020"_s),
         QStringList{u"P100"_s}},
        {CandRCriteriaCaller, filter(u"DispNonLicDOB"_s, u"="_s, u"1/5/1970"_s),
         QStringList{u"W200"_s}},
        {StatisticsCaller, filter(u"seqKey"_s, u"="_s, u"2"_s), QStringList{u"W200"_s}},
        {DescriptionCaller, andBeforeOr, QStringList{u"P100"_s}},
        {DescriptionCaller, heldAndBought, QStringList{u"P100"_s, u"L-4 \"x\""_s}},
        {DescriptionCaller, dangling, none},
        {DescriptionCaller, filter(u"Manufacturer"_s, QString(), u"Colt"_s), none},
        {DescriptionCaller, filter(u"Manufacturer"_s, u"LIKE"_s, u"Colt"_s), none},
        {DescriptionCaller, filter(u"Manufacturer; DROP TABLE Firearm"_s, u"="_s, u"Colt"_s), none},
    };
    // SCOPED_TRACE names the first filter row so a failing case can be told apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller.toString().toStdString() + ": "
                     + c.criteria.filters[0].field.toStdString() + " "
                     + c.criteria.filters[0].op.toStdString() + " "
                     + c.criteria.filters[0].value.toStdString());
        EXPECT_EQ(serials(c.caller, c.criteria), c.rows);
    }
}

TEST_F(ReportQueryTest, ClausesNameColumnsAndBindEveryTypedValue)
{
    // Null is written into the SQL as IS NULL under the qualified name Disposition.Date, while
    // O'Brien becomes the only bound value; sort columns keep their direction and are qualified
    // where the base query joins tables.
    ReportCriteria c = filter(u"DispDate"_s, u"="_s, u"null"_s);
    c.connectors[0] = u"And"_s;
    c.filters[1] = {u"Manufacturer"_s, u"="_s, u"O'Brien"_s};
    c.sorts = {SortRow{u"CandR"_s, u"DESC"_s}, SortRow{u"purchPrice"_s, u"ASC"_s},
               SortRow{u"DispDate"_s, u"ASC"_s}, SortRow{u"seqKey"_s, u"DESC"_s}};
    const ReportQuery query = buildReportQuery(StatisticsCaller, c, offered(StatisticsCaller));
    EXPECT_EQ(query.sql,
              reportBaseQuery(StatisticsCaller)
                  + u" Where Disposition.Date IS NULL  And Manufacturer = ? Order By CandR DESC, "
                    u"Receipt.purchPrice ASC, Disposition.Date ASC, Firearm.seqKey DESC"_s);
    EXPECT_EQ(query.params, (std::vector<db::Value>{db::Value(u"O'Brien"_s)}));

    // With no criteria, the C&R caller's query is a plain select with a trailing space; a sort is
    // appended after that space, giving two spaces before Order By.
    EXPECT_EQ(buildReportQuery(CandRCriteriaCaller, {}, offered(CandRCriteriaCaller)).sql,
              u"Select * From rptCandR1 "_s);
    ReportCriteria bookSort;
    bookSort.sorts[0] = {u"RecDate"_s, u"DESC"_s};
    EXPECT_EQ(buildReportQuery(CandRCriteriaCaller, bookSort, offered(CandRCriteriaCaller)).sql,
              u"Select * From rptCandR1  Order By RecDate DESC"_s);
}

TEST_F(ReportQueryTest, FourSortKeysOrderTheRows)
{
    // CandR DESC puts the two C&R items first, Pistol (L-4) before Revolver (P100); then comes
    // W200 with CandR 0, then OB1, whose null CandR sorts last.
    ReportCriteria c;
    c.sorts = {SortRow{u"CandR"_s, u"DESC"_s}, SortRow{u"Type"_s, u"ASC"_s},
               SortRow{u"Manufacturer"_s, u"ASC"_s}, SortRow{u"SerialNo"_s, u"DESC"_s}};
    EXPECT_EQ(serials(DescriptionCaller, c),
              (QStringList{u"L-4 \"x\""_s, u"P100"_s, u"W200"_s, u"OB1"_s}));
}

TEST_F(ReportQueryTest, TheSingleItemQueryBindsTheKeyAndPutsTheFirstPictureFirst)
{
    // Item 1's pictures were inserted as 5 then 3, but Order By Picture.seqKey returns 3 first;
    // the item key is bound as a qint64, not written into the SQL.
    const ReportQuery query = singleItemQuery(1);
    EXPECT_TRUE(query.sql.endsWith(u"Where Firearm.seqKey = ? Order By Picture.seqKey"_s));
    EXPECT_EQ(query.params, (std::vector<db::Value>{db::Value(qint64(1))}));
    db::Recordset item;
    item.open(main(), query.sql, query.params, true);
    EXPECT_EQ(column(item, u"PicSeqKey"_s), (QStringList{u"3"_s, u"5"_s}));

    // The picture query returns the stored path as text, whether or not the file exists.
    const ReportQuery picture = singlePictureQuery(5);
    item.close();
    item.open(main(), picture.sql, picture.params, true);
    EXPECT_EQ(column(item, u"picture"_s), QStringList{u"/no/such/b.jpg"_s});

    // Without a key, singleItemQuery throws InvalidCriteria rather than building a query.
    EXPECT_THROW(singleItemQuery(std::nullopt), InvalidCriteria);
}

}
