#pragma once

#include "data/entry_list.h"

#include <QString>

#include <functional>

namespace tessarine::data {

class CollectionData;

// The items' display texts as the item selector shows them, sorted ignoring letter case, each
// carrying its item's key; read from the items' copy in the collection data.
class ItemListModel : public EntryList {
    Q_OBJECT
public:
    explicit ItemListModel(CollectionData& data, QObject* parent = nullptr);

    // Reads every item's display text and key from the items as they stand and leaves them on
    // their first row (a move first stores a change pending on the copy). Traps nothing: a row
    // that cannot be read ends the refill there, the texts read so far stay listed, the items
    // stand on that row, unreadable() is emitted and the failure passes.
    void refill();
    // The display text of the item the items stand on; throws when they stand on none.
    QString currentItemText() const;
    // The largest key the last refill read; 0 before it read a row.
    qint64 largestKey() const { return m_largestKey; }
    // The row of the item with this key; -1 when none.
    int rowOfKey(qint64 key) const;
    // The first row, in list order, whose text the test accepts; -1 when none does.
    int findRow(const std::function<bool(const QString&)>& accepts) const;
    // One item's display text changed: its row takes the text and moves to its place.
    void setTextOf(qint64 key, const QString& text);

private:
    CollectionData& m_data;
    qint64 m_largestKey = 0;
};

}
