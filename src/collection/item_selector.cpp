#include "collection/item_selector.h"

#include "collection/item_display_text.h"
#include "data/run_state.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/message_service.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

ItemSelector::ItemSelector(ui::ComboBox& combo, QLineEdit& maxSeqKey)
    : QObject(&combo)
    , m_combo(combo)
    , m_txtMaxSeqKey(maxSeqKey)
{
    m_combo.installEventFilter(this);
    m_combo.lineEdit()->installEventFilter(this);
    connect(&m_combo, &QComboBox::activated, this,
            [this](int index) { emit chosen(m_combo.itemText(index)); });
    connect(m_combo.lineEdit(), &QLineEdit::textEdited, this, &ItemSelector::textEdited);
}

void ItemSelector::LoadItemSelector(qint16& index)
{
    auto& state = data::runState();
    if (!state.adoFirearmRS)
        throw db::DbError::objectClosed();
    db::Recordset& items = *state.adoFirearmRS;
    const ItemTextColumns columns = ItemTextColumns::of(items);
    const bool searching = !state.gblnNewItemAdded;
    if (searching)
        state.gstrCurrentItemText = ItemDisplayText(items, columns);

    m_combo.clearEntries();
    m_txtMaxSeqKey.setText(u"0"_s);
    const int count = items.recordCount();
    QStringList entries;
    entries.reserve(count);
    qint64 maxSeqKey = 0;
    if (count > 0)
        items.moveFirst();
    // The entries read so far stay listed when a row cannot be read, which stays current.
    const auto listEntries = [&] {
        m_combo.setEntries(std::move(entries));
        m_txtMaxSeqKey.setText(QString::number(maxSeqKey));
    };
    const std::vector<int> wanted = columns.all();
    std::vector<db::Value> values;
    int row = 0;
    try {
        if (count > 0 && std::find(wanted.begin(), wanted.end(), -1) != wanted.end())
            throw db::DbError::fieldNotFound();
        for (; row < count; ++row) {
            items.valuesAt(row, wanted, values);
            entries.append(ItemDisplayText(values));
            maxSeqKey = std::max(maxSeqKey, values.back().toInt64());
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
        const int found = findEntry(
            [&](const QString& entry) { return entry == state.gstrCurrentItemText; });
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
    emit chosen(m_combo.itemText(index));
}

int ItemSelector::findEntry(const std::function<bool(const QString&)>& accepts) const
{
    for (int index = 0; index < m_combo.count(); ++index) {
        if (accepts(m_combo.itemText(index)))
            return index;
    }
    return -1;
}

bool ItemSelector::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    return refuseKey(static_cast<QKeyEvent*>(event)->key());
}

// The keys that move through the entries (and Tab, which moves on) keep their effect; any
// other key shows the refusal and leaves the text as it was.
bool ItemSelector::refuseKey(int key)
{
    m_ItemTextLocked = false;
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
        return false;
    default:
        break;
    }
    if (key == Qt::Key_Delete)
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
