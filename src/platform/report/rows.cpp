#include "platform/report/rows.h"

#include "platform/db/recordset.h"

#include <stdexcept>

namespace tessarine::report {

Rows::Rows(const QStringList& columns, std::vector<std::vector<db::Value>> rows)
    : m_columns(columns)
    , m_rows(std::move(rows))
{
    for (const auto& row : m_rows) {
        if (row.size() != std::size_t(m_columns.size()))
            throw std::invalid_argument("a report row needs one value per column");
    }
    // Of two columns with one name (a join), the first is the one found.
    for (int i = int(m_columns.size()) - 1; i >= 0; --i)
        m_byName.insert(m_columns[i].toCaseFolded(), i);
}

Rows Rows::copyOf(const db::Recordset& recordset)
{
    QStringList columns;
    for (int c = 0; c < recordset.fieldCount(); ++c)
        columns.append(recordset.fieldName(c));
    std::vector<std::vector<db::Value>> rows(std::size_t(recordset.recordCount()));
    for (int r = 0; r < int(rows.size()); ++r) {
        rows[r].reserve(std::size_t(columns.size()));
        for (int c = 0; c < columns.size(); ++c)
            rows[r].push_back(recordset.valueAt(r, c));
    }
    return Rows(columns, std::move(rows));
}

int Rows::columnIndex(const QString& name) const
{
    return m_byName.value(name.toCaseFolded(), -1);
}

}
