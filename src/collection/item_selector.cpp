#include "collection/item_selector.h"

#include "data/item_list_model.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/message_service.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

ItemSelector::ItemSelector(ui::ComboBox& combo, QLineEdit& largestKeyBox,
                           data::ItemListModel& items)
    : QObject(&combo)
    , m_combo(combo)
    , m_largestKeyBox(largestKeyBox)
    , m_items(items)
{
    m_combo.bind(items);
    m_combo.installEventFilter(this);
    m_combo.lineEdit()->installEventFilter(this);
    connect(&m_combo, &QComboBox::activated, this,
            [this](int index) { emit chosen(entryAt(index)); });
    connect(m_combo.lineEdit(), &QLineEdit::textEdited, this, &ItemSelector::textEdited);
}

int ItemSelector::refillAndSelect(int fallback)
{
    const bool searching = !m_newItemAdded;
    const QString currentItemText = searching ? m_items.currentItemText() : QString();

    m_combo.setShownText(QString());
    // The largest key read so far is shown also when a row cannot be read.
    const auto showLargestKey = [this] {
        m_largestKeyBox.setText(QString::number(m_items.largestKey()));
    };
    try {
        m_items.refill();
    } catch (...) {
        showLargestKey();
        throw;
    }
    showLargestKey();

    int index = fallback;
    if (searching) {
        const int found = findEntry([&](const QString& entry) { return entry == currentItemText; });
        if (found >= 0)
            index = found;
    }
    select(index);
    return index;
}

void ItemSelector::select(int index)
{
    if (index < 0 || index >= m_items.rowCount())
        throw std::out_of_range("the item selector has no such entry");
    {
        const QScopedValueRollback<bool> selecting(m_restoring, true);
        m_combo.setCurrentIndex(index);
    }
    emit chosen(entryAt(index));
}

void ItemSelector::showEntryOf(qint64 key)
{
    const int row = m_items.rowOfKey(key);
    if (row < 0)
        return;
    const QScopedValueRollback<bool> selecting(m_restoring, true);
    m_combo.setCurrentIndex(row);
}

int ItemSelector::findEntry(const std::function<bool(const QString&)>& accepts) const
{
    return m_items.findRow(accepts);
}

ItemEntry ItemSelector::entryAt(int index) const
{
    if (index < 0 || index >= m_items.rowCount())
        return {};
    return {m_items.textAt(index), m_items.keyAt(index)};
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
    m_textLocked = false;
    if (movesThroughEntries(event.key()))
        return false;
    if (typesNothing(event)) {
        // What the key does elsewhere it does here; an edit of the text it makes (a paste)
        // is turned back.
        m_savedText = m_combo.currentText();
        m_textLocked = true;
        return false;
    }
    if (event.key() == Qt::Key_Delete)
        m_textLocked = true;
    m_savedText = m_combo.currentText();
    ui::msgBox(u"Please do not type in this field.  It is automatically updated by changing "
               u"the fields below."_s);
    restoreText(m_savedText);
    return true;
}

void ItemSelector::textEdited()
{
    if (m_textLocked && !m_restoring)
        restoreText(m_savedText);
}

void ItemSelector::restoreText(const QString& text)
{
    const QScopedValueRollback<bool> restoring(m_restoring, true);
    m_combo.lineEdit()->setText(text);
}

}
