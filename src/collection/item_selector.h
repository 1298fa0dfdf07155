#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;

namespace tessarine::data {
class ItemListModel;
}

namespace tessarine::ui {
class ComboBox;
}

namespace tessarine::collection {

// An entry of the item selector: the display text the user sees and the key of the item it
// names, which the entry carries; none for a row whose key would not read.
struct ItemEntry {
    QString text;
    std::optional<qint64> key;
};

// The item selector comboItemSelect: it shows the items' list, one entry per item by its
// display text, sorted, and is never typed into. Choosing an entry, by the user or by code
// through select(), reports it by chosen() exactly once, also when the entry was selected
// already.
class ItemSelector : public QObject {
    Q_OBJECT
public:
    // largestKeyBox is the hidden box txtMaxSeqKey that every refill rewrites.
    ItemSelector(ui::ComboBox& combo, QLineEdit& largestKeyBox, data::ItemListModel& items);

    ui::ComboBox& combo() const { return m_combo; }

    // A new item was just added: the next rebuild selects by index, not the current row.
    bool newItemAdded() const { return m_newItemAdded; }
    void setNewItemAdded(bool added) { m_newItemAdded = added; }

    // Refills the items' list from the items and selects the entry of the row current at the
    // start (none while a new item was just added), else the entry at fallback; returns the
    // entry selected. Traps nothing: without a current row it changes nothing, a row that
    // cannot be read ends the refill there with no text shown, and a fallback outside the
    // entries fails after the refill, with no entry selected.
    int refillAndSelect(int fallback);
    // Selects the entry and reports it; an index outside the entries fails.
    void select(int index);
    // Shows the entry of the item with this key as the one selected, without reporting it: the
    // item stays shown while its entry takes a new text and place. Without such an entry the
    // selector stays as it is.
    void showEntryOf(qint64 key);
    // The first entry, in list order, whose text the test accepts; -1 when none does.
    int findEntry(const std::function<bool(const QString&)>& accepts) const;
    ItemEntry entryAt(int index) const;

signals:
    void chosen(const ItemEntry& entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool refuseKey(const QKeyEvent& event);
    void textEdited();
    void restoreText(const QString& text);

    ui::ComboBox& m_combo;
    QLineEdit& m_largestKeyBox;
    data::ItemListModel& m_items;
    bool m_newItemAdded = false;
    // The last key pressed in the selector was Delete, or typed nothing: an edit of the text
    // is turned back to the text saved when it was pressed.
    bool m_textLocked = false;
    QString m_savedText;
    bool m_restoring = false;
};

}
