#pragma once

namespace tessarine::db {
class Recordset;
}

namespace tessarine::reports {

// The four sums of the statistics rows. An item without a disposition date is still held:
// its purchase price counts as cost held and its appraised value as value held; a disposed
// item's purchase price counts as cost sold and its sale price as proceeds. A Null amount
// counts as 0.
struct StatisticsTotals {
    int count = 0;
    double costHeld = 0;
    double valueHeld = 0;
    double costSold = 0;
    double proceeds = 0;

    double totalCost() const { return costHeld + costSold; }
    double netValue() const { return valueHeld - costHeld; }
    double netProceeds() const { return proceeds - costSold; }
    double cumulativeValue() const { return valueHeld + proceeds; }
    double cumulativeNetValue() const { return valueHeld + proceeds - (costHeld + costSold); }
};

// Sums every row of the statistics rows without moving them. An amount that is not a number
// fails the whole sum (db::DbError), as do rows without the columns of the statistics query.
StatisticsTotals sumStatisticsRows(const db::Recordset& rows);

}
