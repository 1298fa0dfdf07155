/*
 * Keeps a report's rows as one row-major block of values plus a case-folded name index. The public
 * constructor checks row widths before filling the block, and copyOf fills it through the private
 * one. Both then build the index that columnIndex reads.
 */
#include "platform/report/rows.h"

#include "platform/db/recordset.h"

#include <iterator>
#include <numeric>
#include <stdexcept>

namespace tessarine::report {

Rows::Rows(const QStringList& columns, std::vector<std::vector<db::Value>> rows)
    : m_columns(columns)
    , m_rowCount(int(rows.size()))
{
    m_values.reserve(rows.size() * std::size_t(columns.size()));
    for (auto& row : rows) {
        // Checked before the move, so value(row, column) can find row r at r times the column
        // count.
        if (row.size() != std::size_t(m_columns.size()))
            throw std::invalid_argument("a report row needs one value per column");
        std::move(row.begin(), row.end(), std::back_inserter(m_values));
    }
    indexNames();
}

Rows::Rows(const QStringList& columns, std::vector<db::Value> values, int rowCount)
    : m_columns(columns)
    , m_values(std::move(values))
    , m_rowCount(rowCount)
{
    indexNames();
}

// Going from last to first lets an earlier column's insert replace a later one's, so with Id, Name
// and ID, id maps to 0.
void Rows::indexNames()
{
    // Of two columns with one name (a join), the first is the one found.
    for (int i = int(m_columns.size()) - 1; i >= 0; --i)
        m_byName.insert(m_columns[i].toCaseFolded(), i);
}

Rows Rows::copyOf(const db::Recordset& recordset)
{
    QStringList columns;
    for (int c = 0; c < recordset.fieldCount(); ++c)
        columns.append(recordset.fieldName(c));
    // Every index from 0 to the column count, so valuesAt fills each row in field order.
    std::vector<int> all(std::size_t(columns.size()));
    std::iota(all.begin(), all.end(), 0);
    const int rowCount = recordset.recordCount();
    std::vector<db::Value> values;
    values.reserve(std::size_t(rowCount) * all.size());
    std::vector<db::Value> row;
    // Read a row whole: its cells are found in one pass rather than one per column.
    for (int r = 0; r < rowCount; ++r) {
        recordset.valuesAt(r, all, row);
        std::move(row.begin(), row.end(), std::back_inserter(values));
    }
    return Rows(columns, std::move(values), rowCount);
}

int Rows::columnIndex(const QString& name) const
{
    return m_byName.value(name.toCaseFolded(), -1);
}

}
