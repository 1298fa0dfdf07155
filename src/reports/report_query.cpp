/*
 * Builds the parameterised SQL behind the report and statistics views. reportBaseQuery picks a
 * fixed SELECT by the caller's name. buildReportQuery then appends a Where clause from the filter
 * rows and their connectors, and an Order By from the sort rows. Every field must be in the column
 * list the dialog offered, and every operator, connector and order must be in a fixed list. Typed
 * values are converted to their column's kind and bound as parameters in placeholder order, never
 * written into the text. singleItemQuery and singlePictureQuery narrow the single-item query by
 * item key or by picture key.
 */
#include "reports/report_query.h"

#include "platform/text/regional.h"

#include <QLocale>

#include <optional>

using namespace Qt::StringLiterals;

namespace tessarine::reports {

namespace {

// Every item, with its receipt and disposition if it has them; netValue and realizedValue are
// computed in SQL, so a Null purchase or sale price makes them Null.
const QString StatisticsQuery =
    u"SELECT Firearm.Manufacturer As Manufacturer, Firearm.Importer As Importer, "
    "Firearm.Model As Model, Firearm.SerialNo As SerialNo, Firearm.Type As Type, "
    "Firearm.CalOrGauge As CalOrGauge, Firearm.ConditionCode As ConditionCode, "
    "Firearm.curValue As curValue, Firearm.CandR As CandR, Firearm.seqKey As seqKey, "
    "Receipt.Date As RecDate, Receipt.purchPrice As purchPrice, Disposition.Date As DispDate, "
    "(curValue - purchPrice) as netValue, Disposition.salePrice As salePrice, "
    "(salePrice - purchPrice) as realizedValue FROM (Firearm LEFT OUTER JOIN Receipt ON "
    "Firearm.seqKey = Receipt.ItemSeqKey) LEFT OUTER JOIN Disposition ON "
    "Firearm.seqKey = Disposition.ItemSeqKey"_s;

const QString DescriptionQuery =
    u"Select Manufacturer, Importer, Model, CandR, Type, CalOrGauge, "
    "SerialNo, Receipt.Date AS RecDate, Receipt.purchPrice As purchPrice, curValue, "
    "(curValue - purchPrice) as netValue, dateCurValue, AppraisedBy, ConditionCode, "
    "CondComments, Comments, Disposition.Date As DispDate, Disposition.salePrice As salePrice "
    "FROM (Firearm LEFT OUTER JOIN Receipt ON Firearm.seqKey = Receipt.ItemSeqKey) "
    "LEFT OUTER JOIN Disposition ON Firearm.seqKey = Disposition.ItemSeqKey"_s;

// The single-item query up to its condition.
const QString DescriptionSingleQuery =
    u"Select Manufacturer, Importer, Model, CandR, Type, "
    "CalOrGauge, SerialNo, Firearm.seqKey, Receipt.Date AS RecDate, Receipt.purchPrice As "
    "purchPrice, curValue, (curValue - purchPrice) as netValue, dateCurValue, AppraisedBy, "
    "ConditionCode, CondComments, Comments, Disposition.Date As DispDate, Disposition.salePrice "
    "As salePrice, Picture.ItemPicture As picture, Picture.seqKey As PicSeqKey  FROM ((Firearm "
    "LEFT OUTER JOIN Receipt ON Firearm.seqKey = Receipt.ItemSeqKey) LEFT OUTER JOIN Disposition "
    "ON Firearm.seqKey = Disposition.ItemSeqKey) LEFT OUTER JOIN Picture ON Firearm.seqKey = "
    "Picture.ItemSeqKey "_s;

// How a filter value is read before it is bound; Text is bound exactly as typed.
enum class Kind { Text, Number, Date, Truth };

// Only these operators, connectors and orders are accepted; any other text in those boxes throws
// InvalidCriteria instead of reaching the SQL.
const QStringList Operators{u"="_s, u"<"_s, u">"_s, u"<>"_s};
const QStringList Connectors{u"And"_s, u"Or"_s};
const QStringList Orders{u"ASC"_s, u"DESC"_s};

// For this caller the base query reads from rptCandR1, so RecDate and DispDate keep those names
// instead of becoming Receipt.Date and Disposition.Date.
bool isBoundBook(QStringView caller)
{
    return caller == CandRCriteriaCaller;
}

// The user's regional form is tried first, then the C locale, as in "1234.5"; a result that is
// infinite or NaN counts as unreadable.
std::optional<double> readNumber(const QString& text)
{
    if (const auto regional = text::Regional::parseNumber(text))
        return regional;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// The user's short date (with a time or not), ISO yyyy-MM-dd, or #M/d/yyyy# in US order.
std::optional<QDateTime> readDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (const auto regional = text::Regional::parseDateTime(trimmed))
        return regional;
    for (const QString& form : {u"yyyy-MM-dd"_s, u"yyyy-MM-dd HH:mm:ss"_s}) {
        const QDateTime iso = QDateTime::fromString(trimmed, form);
        if (iso.isValid())
            return iso;
    }
    // The size check keeps "#" and "##" out; "#3/7/2021#" is stripped to "3/7/2021" and reads as
    // March 7, 2021 at midnight.
    if (trimmed.size() > 2 && trimmed.startsWith(u'#') && trimmed.endsWith(u'#')) {
        const QDate us =
            QLocale::c().toDate(trimmed.mid(1, trimmed.size() - 2).trimmed(), u"M/d/yyyy"_s);
        if (us.isValid())
            return QDateTime(us, QTime(0, 0));
    }
    return std::nullopt;
}

// Case-insensitive after trimming, with "-1" and "1" as true; any other word is unreadable, not
// false.
std::optional<bool> readTruth(const QString& text)
{
    const QString word = text.trimmed().toLower();
    if (word == u"true" || word == u"yes" || word == u"-1" || word == u"1")
        return true;
    if (word == u"false" || word == u"no" || word == u"0")
        return false;
    return std::nullopt;
}

// When a reader fails, InvalidCriteria is thrown and the whole query fails rather than binding a
// value of the wrong type: "abc" for curValue throws, and "500" binds 500.0.
db::Value typedValue(const QString& text, Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return text;
    case Kind::Number:
        if (const auto number = readNumber(text))
            return *number;
        break;
    case Kind::Date:
        if (const auto date = readDate(text))
            return *date;
        break;
    case Kind::Truth:
        if (const auto truth = readTruth(text))
            return *truth;
        break;
    }
    throw InvalidCriteria("the value " + text.toStdString()
                          + " cannot be read as its column's kind");
}

// The SQL name a filter field is written as, and the kind its value is read as.
struct Condition {
    QString column;
    Kind kind = Kind::Text;
};

Condition conditionColumn(QStringView caller, const QString& field)
{
    if (field == u"seqKey")
        return {u"Firearm.seqKey"_s, Kind::Number};
    if (field == u"RecDate")
        return {isBoundBook(caller) ? field : u"Receipt.Date"_s, Kind::Date};
    if (field == u"DispDate")
        return {isBoundBook(caller) ? field : u"Disposition.Date"_s, Kind::Date};
    if (field == u"curValue" || field == u"purchPrice" || field == u"salePrice")
        return {field, Kind::Number};
    if (field == u"CandR")
        return {field, Kind::Truth};
    if (field == u"dateCurValue" || field == u"DispNonLicDOB")
        return {field, Kind::Date};
    // Any field not listed above is written by its own name and compared as text.
    return {field, Kind::Text};
}

// Unlike conditionColumn, this qualifies purchPrice and salePrice by table; any field not listed
// is sorted by its name as given.
QString sortKey(QStringView caller, const QString& field)
{
    if (field == u"purchPrice")
        return u"Receipt.purchPrice"_s;
    if (field == u"RecDate")
        return isBoundBook(caller) ? field : u"Receipt.Date"_s;
    if (field == u"DispDate")
        return isBoundBook(caller) ? field : u"Disposition.Date"_s;
    if (field == u"salePrice")
        return u"Disposition.salePrice"_s;
    if (field == u"seqKey")
        return u"Firearm.seqKey"_s;
    return field;
}

// `what` leads the message, as in "the operator <= is not one of the dialog's".
void requireListed(const QStringList& list, const QString& text, const char* what)
{
    if (!list.contains(text))
        throw InvalidCriteria(std::string(what) + " " + text.toStdString()
                              + " is not one of the dialog's");
}

// Null tests are written as SQLite's; only DispDate with = or <> and the word NULL makes one.
QString nullTest(const Condition& column, const FilterRow& row)
{
    // DispDate with "=" and " null " gives "Disposition.Date IS NULL ", or "DispDate IS NULL " for
    // the C and R caller. With "<" the test is empty, so the caller tries to read "NULL" as a date
    // and throws.
    if (row.field != u"DispDate" || row.value.trimmed().compare(u"NULL", Qt::CaseInsensitive) != 0)
        return {};
    if (row.op == u"=")
        return column.column + u" IS NULL "_s;
    if (row.op == u"<>")
        return column.column + u" IS NOT NULL "_s;
    return {};
}

}

// An unknown caller throws std::invalid_argument, not InvalidCriteria. The single-item base ends
// in its own seqKey placeholder, so the item key must be the first parameter.
QString reportBaseQuery(QStringView caller)
{
    if (caller == CandRCriteriaCaller)
        return u"Select * From rptCandR1 "_s;
    if (caller == StatisticsCaller)
        return StatisticsQuery;
    if (caller == DescriptionCaller)
        return DescriptionQuery;
    if (caller == DescriptionSingleCaller)
        return DescriptionSingleQuery + u"Where Firearm.seqKey = ?"_s;
    throw std::invalid_argument("no report query is called " + caller.toString().toStdString());
}

// For every caller but C and R criteria, the left-out columns are the two that the statistics
// query computes.
bool criteriaLeavesOut(QStringView caller, const QString& column)
{
    if (caller == CandRCriteriaCaller)
        return column == u"RecName" || column == u"DispName";
    return column == u"netValue" || column == u"realizedValue";
}

ReportQuery buildReportQuery(QStringView caller, const ReportCriteria& criteria,
                             const QStringList& columns)
{
    // Parameters are appended as placeholders are written, so their order matches the text.
    ReportQuery query{reportBaseQuery(caller), {}};
    // The clause is kept only if some row added to this seed, which the comparison below detects.
    QString filter = u" Where "_s;
    for (std::size_t i = 0; i < criteria.filters.size(); ++i) {
        const FilterRow& row = criteria.filters[i];
        // A row with no field is skipped, and so is its connector.
        if (row.field.isEmpty())
            continue;
        requireListed(columns, row.field, "the column");
        const Condition column = conditionColumn(caller, row.field);
        // A null test binds nothing, and its operator is not checked against Operators.
        if (const QString test = nullTest(column, row); !test.isEmpty()) {
            filter += test;
        } else {
            requireListed(Operators, row.op, "the operator");
            query.params.push_back(typedValue(row.value, column.kind));
            // Field curValue, operator ">" and value "500" append "curValue > ?" and bind 500.0.
            filter += column.column % u' ' % row.op % u" ?"_s;
        }
        // Connector i follows row i; there are only two slots, so the third row never gets one.
        if (i < criteria.connectors.size() && !criteria.connectors[i].isEmpty()) {
            requireListed(Connectors, criteria.connectors[i], "the connector");
            filter += u' ' % criteria.connectors[i] % u' ';
        }
    }
    if (filter != u" Where ")
        query.sql += filter;

    // Manufacturer ASC and then purchPrice DESC give " Order By Manufacturer ASC,
    // Receipt.purchPrice DESC". An empty order leaves the key with the database's default order.
    QString sort = u" Order By "_s;
    for (std::size_t i = 0; i < criteria.sorts.size(); ++i) {
        const SortRow& row = criteria.sorts[i];
        if (row.field.isEmpty())
            continue;
        requireListed(columns, row.field, "the column");
        if (!row.order.isEmpty())
            requireListed(Orders, row.order, "the order");
        if (sort != u" Order By ")
            sort += u", "_s;
        sort += sortKey(caller, row.field) % u' ' % row.order;
    }
    if (sort != u" Order By ")
        query.sql += sort;
    return query;
}

// The base already ends in the seqKey placeholder, so the key is the only parameter, and the Order
// By goes after the condition.
ReportQuery singleItemQuery(std::optional<qint64> itemKey)
{
    if (!itemKey)
        throw InvalidCriteria("no item is shown");
    // Pictures in key order, so the first row holds the item's first picture.
    return {reportBaseQuery(DescriptionSingleCaller) + u" Order By Picture.seqKey"_s,
            {db::Value(*itemKey)}};
}

// This uses the base text without its seqKey condition and puts a Picture key condition in its
// place.
ReportQuery singlePictureQuery(qint64 pictureKey)
{
    return {DescriptionSingleQuery + u"Where Picture.seqKey = ?"_s, {db::Value(pictureKey)}};
}

}
