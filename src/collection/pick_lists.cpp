#include "collection/pick_lists.h"

#include "collection/add_to_lookup_list.h"
#include "collection/collection_window.h"
#include "collection/combo_loads.h"
#include "collection/description_page.h"
#include "data/collection_data.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/step.h"
#include "transactions/disposition_page.h"
#include "transactions/receipt_page.h"

#include <QString>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

namespace {

// The combos that show the list, the Receipt tab's first where both tabs show it.
std::vector<ui::ComboBox*> combosOf(const CollectionWindow& window, PickList list)
{
    const DescriptionPage& item = window.descriptionPage();
    const transactions::ReceiptPage& receipt = window.receiptPage();
    const transactions::DispositionPage& disposition = window.dispositionPage();
    switch (list) {
    case PickList::Appraiser:
        return {item.appraiserCombo()};
    case PickList::CalOrGauge:
        return {item.calibreCombo()};
    case PickList::City:
        return {receipt.comboCity(), disposition.comboCity()};
    case PickList::Importer:
        return {item.importerCombo()};
    case PickList::Manufacturer:
        return {item.manufacturerCombo()};
    case PickList::Model:
        return {item.modelCombo()};
    case PickList::Condition:
        return {item.conditionCombo()};
    case PickList::State:
        return {receipt.comboState(), disposition.comboState()};
    case PickList::Type:
        return {item.typeCombo()};
    case PickList::Zip:
        return {receipt.comboZip(), disposition.comboZip()};
    case PickList::DispID:
        return {disposition.comboID()};
    case PickList::AlienRes:
        return {disposition.comboAlienRes()};
    }
    return {};
}

void loadCombo(data::CollectionData& data, ui::ComboBox& combo, PickList list)
{
    db::Recordset& rows = pickListRows(data, list);
    if (list == PickList::Condition)
        comboLoads::loadConditionList(combo, rows);
    else
        comboLoads::loadList(combo, rows, data::pickListSource(list).keyColumn);
}

}

db::Recordset& pickListRows(data::CollectionData& data, PickList list)
{
    const data::RecordsetPtr& rows = data.*data::pickListSource(list).rows;
    if (!rows)
        throw db::DbError::objectClosed();
    return *rows;
}

void reloadPickList(CollectionWindow& window, PickList list)
{
    for (ui::ComboBox* combo : combosOf(window, list))
        loadCombo(window.collectionData(), *combo, list);
}

void reloadEveryComboOf(CollectionWindow& window, PickList list)
{
    for (ui::ComboBox* combo : combosOf(window, list))
        ui::step([&] { loadCombo(window.collectionData(), *combo, list); });
}

std::optional<PickList> pickListShownBy(const CollectionWindow& window, const ui::ComboBox& combo)
{
    for (std::size_t index = 0; index < data::pickListCount; ++index) {
        const auto list = PickList(index);
        const std::vector<ui::ComboBox*> combos = combosOf(window, list);
        if (std::find(combos.begin(), combos.end(), &combo) != combos.end())
            return list;
    }
    return std::nullopt;
}

void offerToPickList(CollectionWindow& window, ui::ComboBox& combo, PickList list)
{
    const data::PickListSource& source = data::pickListSource(list);
    const data::RecordsetPtr& rows = window.collectionData().*source.rows;
    if (!rows)
        return;
    comboLoads::AddToLookupList(combo, *rows, source.keyColumn.toString(),
                                [&] { reloadEveryComboOf(window, list); });
}

}
