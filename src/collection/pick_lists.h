#pragma once

#include "data/pick_lists.h"

#include <optional>

namespace tessarine::db {
class Recordset;
}

namespace tessarine::ui {
class ComboBox;
}

namespace tessarine::collection {

class CollectionWindow;

using data::PickList;

// The list's shared recordset; throws db::DbError while the set-up has not made it.
db::Recordset& pickListRows(data::CollectionData& data, PickList list);
// Refills every combo of the window that shows the list from the list's recordset; traps
// nothing, like the loaders.
void reloadPickList(CollectionWindow& window, PickList list);
// The same, each combo in a step of its own: one that fails leaves the others loaded.
void reloadEveryComboOf(CollectionWindow& window, PickList list);
// The list a combo of the window shows; none for a combo without a list.
std::optional<PickList> pickListShownBy(const CollectionWindow& window, const ui::ComboBox& combo);
// Offers the value typed into the combo to its list and reloads every combo that shows the
// list (comboLoads::AddToLookupList). Reports nothing.
void offerToPickList(CollectionWindow& window, ui::ComboBox& combo, PickList list);

}
