#pragma once

class QWidget;

namespace tessarine::ui {
class ComboBox;
}

namespace tessarine::collection {

// Offers the value typed into a person field's pick-list combo of the Receipt or
// Disposition tab to its list, and reloads the combos that show that list. A combo without a
// list does nothing.
void AddPersonValueToList(QWidget& window, ui::ComboBox& combo);

}
