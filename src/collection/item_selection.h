#pragma once

#include <functional>

namespace tessarine::data {
class CollectionData;
class Session;
class ShownItem;
}

namespace tessarine::transactions {
class DispositionPage;
class ReceiptPage;
}

namespace tessarine::collection {

class DescriptionPage;
class ItemSelector;
class PicturesPage;
class TabSwitch;
struct ItemEntry;

// Item selection, run when an entry of comboItemSelect is chosen: finds the row of the entry's
// key in the items, makes it current and shows it on every tab, makes it the shown item with
// the Description fields as its loaded values, reopens the item's editable receipt and
// disposition rows and sets up the current tab. Each step carries on past its own failure;
// when no row has the entry's key, or that row's display text is no longer the entry's, the
// window keeps showing the item shown before and there is no current item.
class ItemSelection {
public:
    // What a selection works on: the copies, the shown item, and the pages and the tab switch
    // it sets up for the item.
    struct Parts {
        data::Session& session;
        data::CollectionData& data;
        data::ShownItem& shownItem;
        ItemSelector& selector;
        DescriptionPage& description;
        PicturesPage& pictures;
        transactions::ReceiptPage& receipt;
        transactions::DispositionPage& disposition;
        TabSwitch& tabSwitch;
        // The window ran its unload during a box of a step: the selection stops there.
        std::function<bool()> windowUnloaded;
    };

    explicit ItemSelection(Parts parts);

    void select(const ItemEntry& entry);

private:
    Parts m_parts;
};

}
