#pragma once

#include "data/collection_data.h"

#include <QtGlobal>

#include <optional>

class QLineEdit;

namespace tessarine::collection {

// The item on screen is the row whose key the hidden box txtSeqKey shows. Whatever writes or
// deletes an item's row goes to that row, not merely to the current row of the items,
// which a failed walk or an interrupted import can leave on another item.
// Makes that row current and returns true; without one (no key shown, or no row with it)
// returns false and leaves the recordset where it stood. Throws when the items are closed.
bool moveToShownItem(const data::RecordsetPtr& items, const QLineEdit& txtSeqKey);

// The key the hidden box txtSeqKey shows; none when it shows no whole number.
std::optional<qint64> shownItemKey(const QLineEdit& txtSeqKey);

}
