#pragma once

#include "data/item_display_text.h"
#include "platform/db/recordset.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace tessarine::data {

// Reads the display texts of the rows of a recordset over Firearm, one row at a time. Texts
// and an integer key are taken as stored into one buffer, so a row costs one string; a row
// holding anything else, or columns that read as other kinds, is read as values.
class ItemTextReader {
public:
    explicit ItemTextReader(const db::Recordset& items);

    // The display text of a row (0-based, present order); key() then reads its key.
    QString text(int row);

    qint64 key() const { return m_storedKey ? *m_storedKey : m_values.back().toInt64(); }

private:
    bool formStored();

    const db::Recordset& m_items;
    std::vector<int> m_columns;
    bool m_asStored = false;
    std::vector<db::StoredCell> m_cells;
    std::vector<db::Value> m_values;
    std::string m_utf8;
    std::optional<qint64> m_storedKey;
};

}
