/*
 * Fills the sorted item list from the items recordset in the collection data and keeps single rows
 * up to date. refill walks every row with an ItemTextReader, then hands the texts and keys to
 * EntryList::replaceAll, which either places the changes or resets the list. The lookups search
 * the listed rows one by one, by key or by text.
 */
#include "data/item_list_model.h"

#include "data/collection_data.h"
#include "data/item_display_text.h"
#include "data/item_texts.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace tessarine::data {

ItemListModel::ItemListModel(CollectionData& data, QObject* parent)
    : EntryList(ListOrder::IgnoringCase, parent)
    , m_data(data)
{
}

void ItemListModel::refill()
{
    if (!m_data.items)
        throw db::DbError::objectClosed();
    db::Recordset& items = *m_data.items;
    QStringList texts;
    std::vector<qint64> keys;
    qint64 largest = 0;
    // Both the normal path and the failing path share this, so each records the largest key and
    // hands over whatever was read.
    const auto list = [&] {
        m_largestKey = largest;
        replaceAll(std::move(texts), std::move(keys));
    };
    int count = 0;
    // The row being read, once the walk has begun.
    int row = -1;
    try {
        count = items.recordCount();
        texts.reserve(count);
        keys.reserve(std::size_t(count));
        if (count > 0)
            items.moveFirst();
        ItemTextReader reader(items);
        for (row = 0; row < count; ++row) {
            texts.append(reader.text(row));
            keys.push_back(reader.key());
            largest = std::max(largest, keys.back());
        }
    } catch (...) {
        // The row whose text was read but whose key was not lists its text without a key.
        list();
        emit unreadable();
        // The reader counts rows from 0 while the position is given as row + 1. This leaves the
        // items on the row that failed.
        if (row >= 0)
            items.setAbsolutePosition(row + 1);
        throw;
    }
    list();
    // The walk may leave the items elsewhere, so they are returned to their first row.
    if (count > 0)
        items.moveFirst();
}

QString ItemListModel::currentItemText() const
{
    if (!m_data.items)
        throw db::DbError::objectClosed();
    return itemDisplayText(*m_data.items);
}

int ItemListModel::rowOfKey(qint64 key) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (keyAt(row) == key)
            return row;
    }
    return -1;
}

int ItemListModel::findRow(const std::function<bool(const QString&)>& accepts) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (accepts(textAt(row)))
            return row;
    }
    return -1;
}

void ItemListModel::setTextOf(qint64 key, const QString& text)
{
    // A key that is not listed changes nothing.
    if (const int row = rowOfKey(key); row >= 0)
        changeText(row, text);
}

}
