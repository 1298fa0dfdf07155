/*
 * Finds the row of the items recordset whose SeqKey matches the key shown in the hidden txtSeqKey
 * box, reading that box as a whole number and then walking the recordset. A quick check of the
 * current row comes first; the full walk runs only when the current row is not the one shown.
 */
#include "collection/shown_item.h"

#include "data/collection_data.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

std::optional<qint64> shownItemKey(const QLineEdit& txtSeqKey)
{
    bool numeric = false;
    // Any text that is not a whole number, the empty text included, leaves numeric false, so "12a"
    // gives no key rather than 12 or 0.
    const qint64 key = txtSeqKey.text().toLongLong(&numeric);
    if (!numeric)
        return std::nullopt;
    return key;
}

bool moveToShownItem(const data::RecordsetPtr& shared, const QLineEdit& txtSeqKey)
{
    if (!shared || !shared->isOpen())
        throw db::DbError::objectClosed();
    db::Recordset& items = *shared;
    const std::optional<qint64> shown = shownItemKey(txtSeqKey);
    if (!shown)
        return false;
    const qint64 key = *shown;
    const int seqKey = items.fieldIndex(u"SeqKey"_s);
    // Reading a field needs a current row, so the quick match is skipped while the cursor stands
    // before the first row or after the last.
    if (!items.bof() && !items.eof() && items.field(seqKey).toInt64() == key)
        return true;
    const int before = items.absolutePosition();
    // Absolute positions count from 1 while valueAt counts from 0, so row n is read at index n - 1
    // and made current as position n.
    for (int position = 1; position <= items.recordCount(); ++position) {
        if (items.valueAt(position - 1, seqKey).toInt64() == key) {
            items.setAbsolutePosition(position);
            return true;
        }
    }
    // The old place is restored only when it was a row position above 0.
    if (before > 0)
        items.setAbsolutePosition(before);
    return false;
}

}
