#pragma once

#include "data/collection_data.h"
#include "data/item_values.h"

#include <QObject>
#include <QString>

#include <optional>

namespace tessarine::data {

// The item the main window shows: its key and its fields as they were loaded. Item selection
// shows an item here; the Description tab shows its key, the write-backs compare with the
// loaded values and keep them as written, and the item commands and the single-item report
// take the key. The item stays shown when a later selection finds no row, so whatever writes
// or deletes an item goes to the one on screen.
class ShownItem : public QObject {
    Q_OBJECT
public:
    // None before the first item is shown and once no item is left.
    std::optional<qint64> key() const { return m_key; }
    const ItemValues& loadedValues() const { return m_values; }
    // The shown item's display text as its loaded values give it; empty without an item.
    QString displayText() const;

    // An item was loaded: its key and its fields as the tab shows them.
    void show(qint64 key, const ItemValues& values);
    // No item is left to show.
    void showNone();

    // A write-back stored a field, or the C&R box kept its tick: the field's loaded value
    // becomes the value, which later leaves compare with.
    template <class Value> void setWritten(Value ItemValues::*field, const Value& value)
    {
        if (m_values.*field == value)
            return;
        m_values.*field = value;
        emit fieldWritten();
    }

signals:
    void shown();
    void fieldWritten();

private:
    std::optional<qint64> m_key;
    ItemValues m_values;
};

// Makes the shown item's row current in the items and returns true; without one (no item
// shown, or no row with its key) returns false and leaves the items where they stood. A failed
// walk or an interrupted import can leave the items on another row than the one on screen.
// Throws when the items are closed.
bool moveToShownItem(const RecordsetPtr& items, const ShownItem& shown);

}
