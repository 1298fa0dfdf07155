#pragma once

class QPushButton;
class QTabBar;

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

// The three item buttons above the tabs. Each acts only for a user who may change data,
// whatever the state of its button.
class ItemCommands {
public:
    // What the commands work on: the items and the shown item, the selector that shows the
    // item they leave current, the tabs and the pages they empty when no item is left.
    struct Parts {
        data::Session& session;
        data::CollectionData& data;
        data::ShownItem& shownItem;
        ItemSelector& selector;
        QTabBar& tabs;
        QPushButton& deleteButton;
        DescriptionPage& description;
        PicturesPage& pictures;
        transactions::ReceiptPage& receipt;
        transactions::DispositionPage& disposition;
        const TabSwitch& tabSwitch;
    };

    explicit ItemCommands(const Parts& parts);

    // Add Item (cmdNew): appends an item marked "0 New Item", shows the Description tab and
    // selects the new item's entry. Refused while a new item's entry is selected.
    void addItem() const;
    // Duplicate Current Item (cmdDuplicate): appends a copy of the shown item's loaded values
    // and selects the copy's entry; the copy gets no pictures, receipt or disposition. Refused
    // like Add Item.
    void duplicateItem() const;
    // Delete Item (CommandDeleteRecord): after a question, deletes the Firearm row of the item
    // on screen (its receipt, disposition and pictures stay), then shows the first item by
    // manufacturer, or an empty window when none is left. Refused when one item is left.
    void deleteItem() const;

private:
    bool refusedWhileNewItemShown() const;
    void reloadAtCurrentPosition() const;
    void showFirstItemOrNone() const;
    void emptyWindow() const;
    void deleteShownItem() const;

    Parts m_parts;
};

}
