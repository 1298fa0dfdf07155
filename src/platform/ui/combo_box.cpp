#include "platform/ui/combo_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStringListModel>

#include <utility>

namespace tessarine::ui {

namespace {

// The entries as one list of texts: a list set whole costs no item objects, and its entries
// are chosen, never edited in the drop-down.
class EntryModel final : public QStringListModel {
public:
    using QStringListModel::QStringListModel;

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    }
};

}

ComboBox::ComboBox(Order order, QWidget* parent)
    : QComboBox(parent)
    , m_order(order)
{
    auto* entries = new EntryModel(this);
    setModel(entries);
    // Rows changed other than by setEntries are no longer the order it keeps.
    const auto forgetOrder = [this] {
        if (!m_settingEntries)
            m_entryOrder.reset();
    };
    connect(entries, &QAbstractItemModel::rowsInserted, this, forgetOrder);
    connect(entries, &QAbstractItemModel::rowsRemoved, this, forgetOrder);
    connect(entries, &QAbstractItemModel::rowsMoved, this, forgetOrder);
    connect(entries, &QAbstractItemModel::dataChanged, this, forgetOrder);
    connect(entries, &QAbstractItemModel::layoutChanged, this, forgetOrder);
    connect(entries, &QAbstractItemModel::modelReset, this, forgetOrder);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // Qt's combo takes the edit field's editingFinished, sent at every focus loss (to another
    // control, another window, a message box, its own list), for a pick of the entry the text
    // equals; here only a pick from the list chooses.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ComboBox::textTyped);
}

void ComboBox::addEntry(const QString& text)
{
    int at = count();
    if (isSorted()) {
        int low = 0;
        while (low < at) {
            const int middle = low + (at - low) / 2;
            if (compareIgnoringCase(itemText(middle), text) <= 0)
                low = middle + 1;
            else
                at = middle;
        }
    }
    if (count() > 0) {
        insertItem(at, text);
        return;
    }
    // Qt selects the first entry put into an empty list; the list keeps what it showed.
    const QString shown = currentText();
    {
        const QSignalBlocker quiet(this);
        insertItem(at, text);
        setCurrentIndex(-1);
        setEditText(shown);
    }
}

void ComboBox::setEntries(QStringList entries, std::vector<qint64> keys)
{
    const QString shown = currentText();
    const QSignalBlocker quiet(this);
    setCurrentIndex(-1);
    {
        const QScopedValueRollback setting(m_settingEntries, true);
        std::optional<EntryRowChanges> changes;
        if (m_entryOrder)
            changes = m_entryOrder->refill(entries, keys);
        if (changes) {
            moveRows(*changes);
        } else {
            m_entryOrder.emplace(std::move(entries), std::move(keys), isSorted());
            static_cast<QStringListModel*>(model())->setStringList(m_entryOrder->shown());
        }
    }
    // Qt selects the first entry put into an empty list.
    setCurrentIndex(-1);
    setEditText(shown);
}

std::optional<qint64> ComboBox::keyAt(int index) const
{
    if (!m_entryOrder || index < 0 || index >= count())
        return std::nullopt;
    return m_entryOrder->keyAt(index);
}

// Removes the rows that went, then puts in the new ones, a run of neighbours at a time.
void ComboBox::moveRows(const EntryRowChanges& changes)
{
    QAbstractItemModel& rows = *model();
    const std::vector<qsizetype>& removed = changes.removed;
    for (std::size_t end = removed.size(); end > 0;) {
        std::size_t first = end - 1;
        while (first > 0 && removed[first - 1] + 1 == removed[first])
            --first;
        rows.removeRows(int(removed[first]), int(end - first));
        end = first;
    }
    const std::vector<qsizetype>& inserted = changes.inserted;
    for (std::size_t first = 0; first < inserted.size();) {
        std::size_t end = first + 1;
        while (end < inserted.size() && inserted[end - 1] + 1 == inserted[end])
            ++end;
        rows.insertRows(int(inserted[first]), int(end - first));
        for (std::size_t at = first; at < end; ++at) {
            const int row = int(inserted[at]);
            rows.setData(rows.index(row, 0), m_entryOrder->shownAt(row));
        }
        first = end;
    }
}

void ComboBox::clearEntries()
{
    clear();
    clearEditText();
}

void ComboBox::setShownText(const QString& text)
{
    setCurrentIndex(-1);
    setEditText(text);
}

// Enter would pick an entry that equals the typed text; it goes on to the window instead.
void ComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// A typed text is no entry of the list, even when it starts from one.
void ComboBox::textTyped()
{
    if (currentIndex() < 0)
        return;
    QLineEdit* edit = lineEdit();
    const QString typed = edit->text();
    const int cursor = edit->cursorPosition();
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(-1);
        edit->setText(typed);
        edit->setCursorPosition(cursor);
    }
    emit currentIndexChanged(-1);
}

}
