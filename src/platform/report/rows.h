#pragma once

#include "platform/db/value.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace tessarine::db {
class Recordset;
}

namespace tessarine::report {

// The rows a report prints, copied when it is shown so the report stays as it was while
// the recordset moves on. Columns are found without regard to letter case.
class Rows {
public:
    Rows() = default;
    // Throws std::invalid_argument when a row has not one value per column.
    Rows(const QStringList& columns, std::vector<std::vector<db::Value>> rows);
    // Every row of an open recordset in its present order; the current row stays where it is.
    static Rows copyOf(const db::Recordset& recordset);

    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return m_rowCount; }
    QString columnName(int column) const { return m_columns.at(column); }
    // -1 when there is no such column.
    int columnIndex(const QString& name) const;
    const db::Value& value(int row, int column) const
    {
        return m_values[std::size_t(row) * std::size_t(m_columns.size()) + std::size_t(column)];
    }

private:
    Rows(const QStringList& columns, std::vector<db::Value> values, int rowCount);
    void indexNames();

    QStringList m_columns;
    QHash<QString, int> m_byName;
    // Row after row, one value per column, in one block.
    std::vector<db::Value> m_values;
    int m_rowCount = 0;
};

}
