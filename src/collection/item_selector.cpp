#include "collection/item_selector.h"

#include "data/item_display_text.h"
#include "data/collection_data.h"
#include "data/item_texts.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/message_service.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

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
    const QString currentItemText = searching ? data::itemDisplayText(items, columns) : QString();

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
    data::ItemTextReader reader(items);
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
