#pragma once

#include "platform/db/value.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tessarine::reports {

// The fixed names by which the callers of openReportRows name themselves; each picks
// its base query.
inline constexpr QStringView CandRCriteriaCaller = u"mnuCandRCriteria";
inline constexpr QStringView StatisticsCaller = u"cmdCriteria";
inline constexpr QStringView DescriptionCaller = u"mnuDescription";
inline constexpr QStringView DescriptionSingleCaller = u"mnuDescriptionSingle";

// Criteria that cannot make a query: a value that does not read as its column's kind, or a
// column, operator, connector or order outside the dialog's fixed lists.
class InvalidCriteria : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One row of the criteria dialog as read after it closed; a box that holds nothing is "".
struct FilterRow {
    QString field;
    QString op;
    QString value;
};

struct SortRow {
    QString field;
    QString order;
};

struct ReportCriteria {
    std::array<FilterRow, 3> filters;
    // connectors[i] joins filter row i to the row after it.
    std::array<QString, 2> connectors;
    std::array<SortRow, 4> sorts;
};

// A query text with the values of its parameters, in placeholder order.
struct ReportQuery {
    QString sql;
    std::vector<db::Value> params;
};

// The base query of a caller; throws std::invalid_argument for a name that is none of them.
QString reportBaseQuery(QStringView caller);
// Whether the caller's dialog leaves the column out of its lists.
bool criteriaLeavesOut(QStringView caller, const QString& column);
// The base query followed by the filter and sort clauses of the criteria; every typed
// value becomes a parameter of its column's kind. `columns` are the names the dialog
// offered. Throws InvalidCriteria.
ReportQuery buildReportQuery(QStringView caller, const ReportCriteria& criteria,
                             const QStringList& columns);
// The current item's rows, one per picture, the first picture first. Throws InvalidCriteria
// without a current item.
ReportQuery singleItemQuery(std::optional<qint64> itemKey);
// The single-item query narrowed to one picture row.
ReportQuery singlePictureQuery(qint64 pictureKey);

}
