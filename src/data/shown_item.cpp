/*
 * Keeps the key and loaded values of the item on screen, and raises shown() each time they are
 * replaced. moveToShownItem walks the items recordset to the row that holds that key, and it works
 * only from the ShownItem's key.
 */
#include "data/shown_item.h"

#include "data/item_display_text.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace tessarine::data {

QString ShownItem::displayText() const
{
    // Without a key no text is built, so an empty ShownItem gives an empty string.
    if (!m_key)
        return {};
    // The key goes in as decimal text, beside the loaded display fields.
    return itemDisplayText(m_values.displayFields(), QString::number(*m_key));
}

void ShownItem::show(qint64 key, const ItemValues& values)
{
    m_key = key;
    m_values = values;
    emit shown();
}

void ShownItem::showNone()
{
    m_key.reset();
    m_values = {};
    emit shown();
}

bool moveToShownItem(const RecordsetPtr& shared, const ShownItem& shown)
{
    // The closed check comes before the key check, so closed items throw even when no item is
    // shown.
    if (!shared || !shared->isOpen())
        throw db::DbError::objectClosed();
    db::Recordset& items = *shared;
    const std::optional<qint64> key = shown.key();
    if (!key)
        return false;
    const int seqKey = items.fieldIndex(u"SeqKey"_s);
    // A current row that already holds the key is kept without a walk; the bof/eof test keeps
    // field() off a missing row.
    if (!items.bof() && !items.eof() && items.field(seqKey).toInt64() == *key)
        return true;
    const int before = items.absolutePosition();
    // Positions run from 1 and valueAt's rows from 0, so position p reads row p-1;
    // setAbsolutePosition is called only on a match.
    for (int position = 1; position <= items.recordCount(); ++position) {
        if (items.valueAt(position - 1, seqKey).toInt64() == *key) {
            items.setAbsolutePosition(position);
            return true;
        }
    }
    // Only a positive earlier position is put back; with no current row before the walk, none is
    // restored.
    if (before > 0)
        items.setAbsolutePosition(before);
    return false;
}

}
