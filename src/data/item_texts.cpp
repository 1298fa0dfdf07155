/*
 * Builds item display texts row by row. When all display columns and the key are stored as text,
 * null or integer, the fast path joins the cells as UTF-8 into one reused buffer and converts it
 * once. Otherwise, or when a row holds another kind, the row is read as values and formed by
 * itemDisplayText.
 */
#include "data/item_texts.h"

#include "platform/db/db_error.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace tessarine::data {

ItemTextReader::ItemTextReader(const db::Recordset& items)
    : m_items(items)
    , m_columns(ItemTextColumns::of(items).all())
{
    // With a column missing, m_asStored stays false and text() throws fieldNotFound for every row.
    if (std::find(m_columns.begin(), m_columns.end(), -1) != m_columns.end())
        return;
    m_asStored = std::all_of(m_columns.begin(), m_columns.end(), [&](int column) {
        const db::ColumnKind kind = items.fieldKind(column);
        return kind == db::ColumnKind::Untyped || kind == db::ColumnKind::Text
            || kind == db::ColumnKind::Integer;
    });
}

QString ItemTextReader::text(int row)
{
    if (std::find(m_columns.begin(), m_columns.end(), -1) != m_columns.end())
        throw db::DbError::fieldNotFound();
    // Cleared for each row, so that key() falls back to the values whenever the fast path is not
    // taken.
    m_storedKey.reset();
    if (m_asStored) {
        m_items.storedCellsAt(row, m_columns, m_cells);
        if (formStored())
            return QString::fromUtf8(m_utf8);
    }
    m_items.valuesAt(row, m_columns, m_values);
    return itemDisplayText(m_values);
}

// Each text followed by a blank (a Null gives the blank alone), then the key in parentheses;
// false when a cell is neither.
bool ItemTextReader::formStored()
{
    const db::StoredCell& key = m_cells.back();
    if (key.type != db::StoredCell::Type::Integer)
        return false;
    m_utf8.clear();
    for (std::size_t index = 0; index + 1 < m_cells.size(); ++index) {
        const db::StoredCell& cell = m_cells[index];
        if (cell.type == db::StoredCell::Type::Text)
            m_utf8.append(cell.text);
        else if (cell.type != db::StoredCell::Type::Null)
            return false;
        m_utf8.push_back(' ');
    }
    // 24 characters hold any 64-bit integer with its sign, which takes at most 20, so to_chars
    // always fits.
    char digits[24];
    const std::to_chars_result written =
        std::to_chars(std::begin(digits), std::end(digits), key.integer);
    m_utf8.push_back('(');
    m_utf8.append(digits, std::size_t(written.ptr - digits));
    m_utf8.push_back(')');
    m_storedKey = key.integer;
    return true;
}

}
