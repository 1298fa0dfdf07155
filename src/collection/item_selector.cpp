#include "collection/item_selector.h"

#include "data/collection_data.h"
#include "data/item_display_text.h"
#include "data/item_list_model.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/message_service.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

ItemSelector::ItemSelector(ui::ComboBox& combo, QLineEdit& maxSeqKey, data::CollectionData& data)
    : QObject(&combo)
    , m_combo(combo)
    , m_txtMaxSeqKey(maxSeqKey)
    , m_data(data)
{
    // The selector shows the items' list, so an item's new text moves its entry in place.
    m_combo.setModel(&m_data.itemList());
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
    const bool searching = !m_newItemAdded;
    const QString currentItemText = searching ? data::ItemDisplayText(*m_data.items) : QString();

    m_txtMaxSeqKey.setText(u"0"_s);
    data::ItemListModel& list = m_data.itemList();
    // The entries read so far stay listed when a row cannot be read, which stays current; no
    // entry is selected until the search below.
    const auto listed = [&] {
        m_combo.setShownText(QString());
        m_txtMaxSeqKey.setText(QString::number(list.largestKey()));
    };
    try {
        list.refill();
    } catch (...) {
        listed();
        throw;
    }
    listed();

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
    return m_data.itemList().findRow(accepts);
}

ItemEntry ItemSelector::entryAt(int index) const
{
    const data::ItemListModel& list = m_data.itemList();
    if (index < 0 || index >= list.rowCount())
        return {};
    return {list.textAt(index), list.keyAt(index)};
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
