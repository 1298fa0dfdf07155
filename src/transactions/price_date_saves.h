#pragma once

namespace tessarine::transactions {

struct TabSide;

// The write-back of the item's receipt or disposition price and date, run when the price
// box or the date picker loses focus. A refused value is dropped without a message; neither
// save sets the side's change flag, as the other tab shows neither field.

// Writes a price text that differs from the remembered one, then reloads the tab, which
// shows the stored amount again.
void savePrice(const TabSide& side);

// Writes the picker's date and time (Null when empty) when it differs from the remembered
// date, which then becomes the date written; the tab keeps the picker as the user set it.
void saveDate(const TabSide& side);

}
