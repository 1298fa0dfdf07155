#pragma once

#include <QString>

class QWidget;

namespace tessarine::ui {
class ComboBox;
}

namespace tessarine::transactions {

struct TabSide;

// The choice of a tab's person from its name or business-name list: the person found (the
// user picks among namesakes) becomes the person of the item's receipt or disposition and
// the tab is reloaded. `missingRow` is the side's message when the item has no such row.

// The name choice; the Receipt tab also moves on to the second street line when the
// trimmed name is too short to be one.
void choosePersonByName(const TabSide& side, bool receipt, const QString& missingRow);
// The business-name choice.
void choosePersonByBusinessName(const TabSide& side, const QString& missingRow);

// Refuses typing in the combo: a key that would change its text shows why and puts the text
// back; every other key does what it does in any combo (the arrow keys move through the list,
// and so choose; Tab, Alt, the Ctrl shortcuts and F1 work as elsewhere).
void guardAgainstTyping(ui::ComboBox* combo);

}
