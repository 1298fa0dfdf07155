#pragma once

#include <QString>

#include <optional>

namespace tessarine::db::detail {

// The one table or view a plain SELECT reads, as far as the recordset can write back to
// it: no joins, unions, grouping, DISTINCT or aggregates, so each result row is one row of it.
struct SqlSource {
    QString name;  // the table or view named after FROM
    QString qualifier;  // its alias, or the name
    int selectEnd = 0;  // offset just after the SELECT keyword
    int fromStart = 0;  // offset of the FROM keyword
};

std::optional<SqlSource> singleSource(const QString& sql);

// For "SELECT * FROM <one table> ... ORDER BY ..., <name>" whose ORDER BY names no column
// by its number: the same query giving each row's rowid and the value of that last name.
// Where the two are equal for every row no two rows tie, so the rowids alone are the order.
std::optional<QString> rowOrderQuery(const QString& sql);

// For such a query that reads every row of its table (no WHERE, no LIMIT): the query giving
// the rowids of the two rows bound to its two parameters in the query's order, and the
// column its order ends in, which must hold each row's rowid for no two rows to tie.
struct RowPairOrder {
    QString query;
    QString lastColumn;
};
std::optional<RowPairOrder> rowPairOrderQuery(const QString& sql);

// For "SELECT * FROM <one table> ..." whose ORDER BY names no column by its number: the same
// query with NULL for its columns, which reads just what its filter and order read.
std::optional<QString> filterAndOrderQuery(const QString& sql);

// An identifier in double quotes, for names that come from the schema.
QString quoteIdentifier(const QString& name);

}
