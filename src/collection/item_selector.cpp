#include "collection/item_selector.h"

#include "data/item_display_text.h"
#include "data/collection_data.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/message_service.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

namespace {

// Reads the display texts of the rows of a recordset over Firearm, one row at a time. Texts
// and an integer key are taken as stored into one buffer, so a row costs one string; a row
// holding anything else, or columns that read as other kinds, is read as values.
class ItemTextReader {
public:
    explicit ItemTextReader(const db::Recordset& items)
        : m_items(items)
        , m_columns(data::ItemTextColumns::of(items).all())
    {
        if (std::find(m_columns.begin(), m_columns.end(), -1) != m_columns.end())
            return;
        m_asStored = std::all_of(m_columns.begin(), m_columns.end(), [&](int column) {
            const db::ColumnKind kind = items.fieldKind(column);
            return kind == db::ColumnKind::Untyped || kind == db::ColumnKind::Text
                || kind == db::ColumnKind::Integer;
        });
    }

    // The display text of a row (0-based, present order); key() then reads its key.
    QString text(int row)
    {
        if (std::find(m_columns.begin(), m_columns.end(), -1) != m_columns.end())
            throw db::DbError::fieldNotFound();
        m_storedKey.reset();
        if (m_asStored) {
            m_items.storedCellsAt(row, m_columns, m_cells);
            if (formStored())
                return QString::fromUtf8(m_utf8);
        }
        m_items.valuesAt(row, m_columns, m_values);
        return data::ItemDisplayText(m_values);
    }

    qint64 key() const { return m_storedKey ? *m_storedKey : m_values.back().toInt64(); }

private:
    // Each text followed by a blank (a Null gives the blank alone), then the key in
    // parentheses; false when a cell is neither.
    bool formStored()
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
        char digits[24];
        const std::to_chars_result written =
            std::to_chars(std::begin(digits), std::end(digits), key.integer);
        m_utf8.push_back('(');
        m_utf8.append(digits, std::size_t(written.ptr - digits));
        m_utf8.push_back(')');
        m_storedKey = key.integer;
        return true;
    }

    const db::Recordset& m_items;
    std::vector<int> m_columns;
    bool m_asStored = false;
    std::vector<db::StoredCell> m_cells;
    std::vector<db::Value> m_values;
    std::string m_utf8;
    std::optional<qint64> m_storedKey;
};

}

ItemSelector::ItemSelector(ui::ComboBox& combo, QLineEdit& maxSeqKey, data::CollectionData& data)
    : QObject(&combo)
    , m_combo(combo)
    , m_txtMaxSeqKey(maxSeqKey)
    , m_data(data)
{
    m_combo.installEventFilter(this);
    m_combo.lineEdit()->installEventFilter(this);
    connect(&m_combo, &QComboBox::activated, this,
            [this](int index) { emit chosen(entryAt(index)); });
    connect(m_combo.lineEdit(), &QLineEdit::textEdited, this, &ItemSelector::textEdited);
}

void ItemSelector::LoadItemSelector(qint16& index)
{
    if (!m_data.items)
        throw db::DbError::objectClosed();
    db::Recordset& items = *m_data.items;
    const data::ItemTextColumns columns = data::ItemTextColumns::of(items);
    const bool searching = !m_newItemAdded;
    const QString currentItemText = searching ? data::ItemDisplayText(items, columns) : QString();

    m_combo.clearEntries();
    m_txtMaxSeqKey.setText(u"0"_s);
    const int count = items.recordCount();
    QStringList entries;
    entries.reserve(count);
    std::vector<qint64> keys;
    keys.reserve(std::size_t(count));
    qint64 maxSeqKey = 0;
    if (count > 0)
        items.moveFirst();
    // The entries read so far stay listed when a row cannot be read, which stays current; its
    // entry carries no key.
    const auto listEntries = [&] {
        m_combo.setEntries(std::move(entries), std::move(keys));
        m_txtMaxSeqKey.setText(QString::number(maxSeqKey));
    };
    ItemTextReader reader(items);
    int row = 0;
    try {
        for (; row < count; ++row) {
            entries.append(reader.text(row));
            keys.push_back(reader.key());
            maxSeqKey = std::max(maxSeqKey, keys.back());
        }
    } catch (...) {
        listEntries();
        items.setAbsolutePosition(row + 1);
        throw;
    }
    listEntries();
    if (count > 0)
        items.moveFirst();

    if (searching) {
        const int found = findEntry([&](const QString& entry) { return entry == currentItemText; });
        if (found >= 0)
            index = qint16(found);
    }
    select(index);
}

void ItemSelector::select(int index)
{
    if (index < 0 || index >= m_combo.count())
        throw std::out_of_range("the item selector has no such entry");
    {
        const QScopedValueRollback<bool> selecting(m_restoring, true);
        m_combo.setCurrentIndex(index);
    }
    emit chosen(entryAt(index));
}

int ItemSelector::findEntry(const std::function<bool(const QString&)>& accepts) const
{
    for (int index = 0; index < m_combo.count(); ++index) {
        if (accepts(m_combo.itemText(index)))
            return index;
    }
    return -1;
}

ItemEntry ItemSelector::entryAt(int index) const
{
    return {m_combo.itemText(index), m_combo.keyAt(index)};
}

bool ItemSelector::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    return refuseKey(*static_cast<QKeyEvent*>(event));
}

namespace {

bool movesThroughEntries(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

// A key held with Alt or Ctrl (the menus, the shortcuts), a modifier key alone and F1 (the
// help) type nothing.
bool typesNothing(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return true;
    switch (event.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_F1:
        return true;
    default:
        return false;
    }
}

}

// The keys that move through the entries (and Tab, which moves on) keep their effect, and so
// do the keys that type nothing; any other key shows the refusal and leaves the text as it was.
bool ItemSelector::refuseKey(const QKeyEvent& event)
{
    m_ItemTextLocked = false;
    if (movesThroughEntries(event.key()))
        return false;
    if (typesNothing(event)) {
        // What the key does elsewhere it does here; an edit of the text it makes (a paste)
        // is turned back.
        m_SavedItemText = m_combo.currentText();
        m_ItemTextLocked = true;
        return false;
    }
    if (event.key() == Qt::Key_Delete)
        m_ItemTextLocked = true;
    m_SavedItemText = m_combo.currentText();
    ui::msgBox(u"Please do not type in this field.  It is automatically updated by changing "
               u"the fields below."_s);
    restoreText(m_SavedItemText);
    return true;
}

void ItemSelector::textEdited()
{
    if (m_ItemTextLocked && !m_restoring)
        restoreText(m_SavedItemText);
}

void ItemSelector::restoreText(const QString& text)
{
    const QScopedValueRollback<bool> restoring(m_restoring, true);
    m_combo.lineEdit()->setText(text);
}

}
