/*
 * Sums the statistics rows by reading them by index, so the current row never moves. Each row
 * counts as held or sold by whether DispDate is Null, and the struct derives the net and
 * cumulative figures from those four sums.
 */
#include "reports/statistics_totals.h"

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace tessarine::reports {

namespace {

int columnOf(const db::Recordset& rows, const QString& name)
{
    const int column = rows.fieldIndex(name);
    // A query without one of these columns fails before any row is read.
    if (column < 0)
        throw db::DbError::fieldNotFound();
    return column;
}

// A Null amount is 0; a stored text that is not a number is no amount and fails.
double amountAt(const db::Recordset& rows, int row, int column)
{
    const db::Value amount = rows.valueAt(row, column);
    return amount.isNull() ? 0.0 : amount.toDouble();
}

}

StatisticsTotals sumStatisticsRows(const db::Recordset& rows)
{
    const int purchPrice = columnOf(rows, u"purchPrice"_s);
    const int curValue = columnOf(rows, u"curValue"_s);
    const int dispDate = columnOf(rows, u"DispDate"_s);
    const int salePrice = columnOf(rows, u"salePrice"_s);

    StatisticsTotals totals;
    totals.count = rows.recordCount();
    for (int row = 0; row < totals.count; ++row) {
        const double cost = amountAt(rows, row, purchPrice);
        // Bought for 120 and appraised at 200, unsold, gives costHeld 120 and valueHeld 200;
        // bought for 100 and sold for 150 gives costSold 100 and proceeds 150.
        if (rows.valueAt(row, dispDate).isNull()) {
            totals.costHeld += cost;
            totals.valueHeld += amountAt(rows, row, curValue);
        } else {
            totals.costSold += cost;
            totals.proceeds += amountAt(rows, row, salePrice);
        }
    }
    return totals;
}

}
