#pragma once

#include <optional>

namespace tessarine::db {
class Recordset;
}

namespace tessarine::data {
class CollectionData;
}

namespace tessarine::ui {
class ComboBox;
}

namespace tessarine::collection {

class CollectionWindow;

// The main window's pick lists, in the order of the List Edits reload flags. Each is one
// recordset with its key column, shown by one combo or, for city, state and zip, by one
// combo on each transaction tab.
enum class PickList {
    Appraiser,
    CalOrGauge,
    City,
    Importer,
    Manufacturer,
    Model,
    Condition,
    State,
    Type,
    Zip,
    DispID,
    AlienRes,
};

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
