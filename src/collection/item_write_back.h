#pragma once

#include "data/item_values.h"
#include "data/pick_lists.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace tessarine::data {
class CollectionData;
class Session;
class ShownItem;
}

namespace tessarine::db {
class Value;
}

namespace tessarine::ui {
class ComboBox;
}

namespace tessarine::collection {

class DescriptionPage;

// The write-backs of the Description tab: each of its thirteen fields writes its Firearm
// column to the shown item when the user leaves the control or picks a value, when the
// value differs from the shown item's loaded one, which then becomes the value written. A
// value the row refuses is dropped without a message, and a field of the item display text
// then shows the stored value again. A typed pick-list value is offered to its list. Nothing
// is selected or loaded again: the item's entry follows the shown item's written fields.
class ItemWriteBack : public QObject {
public:
    // What the write-backs work on: the tab whose fields they write, the shown item they
    // write to, its row in the copies, and the lists a typed value is offered to.
    struct Parts {
        const data::Session& session;
        data::CollectionData& data;
        data::ShownItem& shownItem;
        DescriptionPage& description;
    };

    explicit ItemWriteBack(Parts parts);

private:
    // A field of the tab that holds text: its control, the column it writes, its loaded
    // value, the list of a combo, and what its write-back does besides writing.
    struct TextField {
        QWidget* control;
        const char16_t* column;
        QString data::ItemValues::*loaded;
        std::optional<data::PickList> list = std::nullopt;
        // A field of the item display text, which the item's entry shows.
        bool inDisplayText = false;
        // An item always keeps a manufacturer: an emptied one is put back.
        bool refusesEmpty = false;
        // A condition code, typed or picked, shows its description as the combo's tooltip.
        bool describesCode = false;
    };

    std::vector<TextField> textFields() const;
    void writeText(const TextField& field);
    void writeCandR();
    void writeAppraisalDate();
    bool writeShownItem(const QString& column, const db::Value& value);

    Parts m_parts;
    const std::vector<TextField> m_textFields;
};

}
