#pragma once

#include <QString>

namespace tessarine::transactions {

struct TabSide;

// The Add and Remove buttons of the Receipt and Disposition tabs, the only commands of the
// main window that create or delete an item's receipt or disposition row. Both act only for
// a user who may change data.

// Appends the side's row for the current item, dated now, and shows it; refuses with
// `refusal` when the item already has one or no item is loaded. Afterwards Add is enabled
// exactly when the view shows no row, Remove when it shows one.
void addRow(const TabSide& side, const QString& refusal);

// Deletes the side's first row when it belongs to the current item, without asking, and
// clears the tab. The first failing step ends the command with a "TARV Delete Error" box.
void removeRow(const TabSide& side);

}
