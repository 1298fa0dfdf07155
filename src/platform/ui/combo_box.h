#pragma once

#include "platform/ui/entry_order.h"

#include <QComboBox>
#include <QStringList>

#include <optional>
#include <vector>

namespace tessarine::ui {

// A drop-down combo with an edit field, as the windows' pick lists are. The list changes only
// through addEntry and clearEntries: typing adds nothing, Enter in the edit field neither adds
// nor picks, nothing completes the typed text, and filling the list selects no entry. An entry
// counts as selected (currentIndex() >= 0) only while the shown text is that entry, picked by
// the user or chosen by code; typing or setShownText leaves no entry selected. A user's pick
// from the list (the mouse, the arrow keys, Enter on the open list) is reported by activated;
// leaving the combo, another window taking the focus or the list opening pick nothing,
// whatever the text shows.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    enum class Order { AsAdded, Sorted };

    explicit ComboBox(Order order, QWidget* parent = nullptr);

    bool isSorted() const { return m_order == Order::Sorted; }

    // A sorted list places the entry after every entry that does not follow it, letter case
    // ignored, so equal entries keep the order they came in; an unsorted list appends it.
    void addEntry(const QString& text);
    // Replaces every entry in one step, in the list's order (a sorted list sorts them as
    // addEntry would place them); the shown text stays and no entry is selected. Entries
    // that differ from the ones set before by a few in one run move just those rows. Each
    // entry may carry the key of what it names: keys[i] is the key of entries[i], and
    // entries past the end of keys carry none.
    void setEntries(QStringList entries, std::vector<qint64> keys = {});
    // The key the entry at index carries; nullopt for an entry set without one, and for every
    // entry once the list has changed other than by setEntries.
    std::optional<qint64> keyAt(int index) const;
    // Removes every entry and the shown text.
    void clearEntries();

    QString shownText() const { return currentText(); }
    void setShownText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void textTyped();
    void moveRows(const EntryRowChanges& changes);

    Order m_order;
    // What setEntries set last, keys included, while the rows are still those it set.
    std::optional<EntryOrder> m_entryOrder;
    bool m_settingEntries = false;
};

}
