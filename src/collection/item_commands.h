#pragma once

namespace tessarine::collection {

class CollectionWindow;

// The three item buttons above the tabs. Each acts only for a user who may change data,
// whatever the state of its button.

// Add Item (cmdNew): appends an item marked "0 New Item", shows the Description tab and
// selects the new item's entry. Refused while a new item's entry is selected.
void addNewItem(CollectionWindow& window);

// Duplicate Current Item (cmdDuplicate): appends a copy of the remembered Description fields
// and selects the copy's entry; the copy gets no pictures, receipt or disposition. Refused
// like Add Item.
void duplicateItem(CollectionWindow& window);

// Delete Item (CommandDeleteRecord): after a question, deletes the Firearm row of the item
// on screen (its receipt, disposition and pictures stay), then shows the first item by
// manufacturer, or an empty window when none is left. Refused when one item is left.
void deleteItem(CollectionWindow& window);

}
