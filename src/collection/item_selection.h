#pragma once

namespace tessarine::collection {

class CollectionWindow;
struct ItemEntry;

// Item selection, run when an entry of comboItemSelect is chosen: finds the row of the entry's
// key in the items, makes it current and shows it on every tab, remembers the Description
// fields as the tab's loaded values, reopens the item's editable receipt and disposition rows
// and sets up the current tab. Each step carries on past its own failure; when no row has the
// entry's key, or that row's display text is no longer the entry's, the window keeps showing
// the item shown before and there is no current item.
void selectItem(CollectionWindow& window, const ItemEntry& entry);

// Puts the focus on the current tab's first control: Add on the Receipt and Disposition
// tabs, the list picker on List Edits, Criteria on Statistics, nothing on the others. A
// control that cannot take the focus (disabled at level 1 or when its side has a row) leaves
// the focus where it was, silently: that is the expected case, not a fault.
void FocusTabDefaultControl(CollectionWindow& window);

}
