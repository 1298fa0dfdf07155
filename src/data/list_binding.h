#pragma once

namespace tessarine::ui {
class ComboBox;
}

namespace tessarine::data {

class EntryList;
class PickListModel;

// Shows a list in a combo, which copies none of it. A refill of the list that fails part-way
// leaves the combo with the rows read so far and no text shown.
void bindCombo(ui::ComboBox& combo, EntryList& list);

// Offers the text a combo shows to its list when the user typed it (PickListModel::offer);
// an entry picked from the list is the list's already and touches nothing.
void offerTypedText(const ui::ComboBox& combo, PickListModel& list);

}
