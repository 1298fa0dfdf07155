#include "collection/pick_lists.h"

#include "collection/add_to_lookup_list.h"
#include "collection/collection_window.h"
#include "collection/combo_loads.h"
#include "collection/description_page.h"
#include "data/run_state.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/step.h"
#include "transactions/disposition_page.h"
#include "transactions/receipt_page.h"

#include <QString>

#include <algorithm>
#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

namespace {

using data::RunState;

struct ListSource {
    data::RecordsetPtr RunState::*rows;
    QStringView keyColumn;
};

constexpr std::size_t listCount = std::size_t(PickList::AlienRes) + 1;

// In the order of PickList.
const std::array<ListSource, listCount> kSources = {{
    {&RunState::adoAppraiserRS, u"appraiser"},
    {&RunState::adoCalOrGaugeRS, u"CalOrGauge"},
    {&RunState::adoCityRS, u"City"},
    {&RunState::adoImporterRS, u"IMPCode"},
    {&RunState::adoManufacturerRS, u"MFGCode"},
    {&RunState::adoModelRS, u"Model"},
    {&RunState::adoNRAConditionsRS, u"ConditionCode"},
    {&RunState::adoStateRS, u"State"},
    {&RunState::adoTypeRS, u"Type"},
    {&RunState::adoZipRS, u"Zip"},
    {&RunState::adoDispIDRS, u"DispID"},
    {&RunState::adoAlienRS, u"ResDOC"},
}};

const ListSource& sourceOf(PickList list)
{
    return kSources.at(std::size_t(list));
}

// The combos that show the list, the Receipt tab's first where both tabs show it.
std::vector<ui::ComboBox*> combosOf(const CollectionWindow& window, PickList list)
{
    const DescriptionPage& item = window.descriptionPage();
    const transactions::ReceiptPage& receipt = window.receiptPage();
    const transactions::DispositionPage& disposition = window.dispositionPage();
    switch (list) {
    case PickList::Appraiser:
        return {item.comboAppraisedBy()};
    case PickList::CalOrGauge:
        return {item.ComboCalOrGauge()};
    case PickList::City:
        return {receipt.comboCity(), disposition.comboCity()};
    case PickList::Importer:
        return {item.ComboImporter()};
    case PickList::Manufacturer:
        return {item.ComboManufacturer()};
    case PickList::Model:
        return {item.ComboModel()};
    case PickList::Condition:
        return {item.comboCondition()};
    case PickList::State:
        return {receipt.comboState(), disposition.comboState()};
    case PickList::Type:
        return {item.ComboType()};
    case PickList::Zip:
        return {receipt.comboZip(), disposition.comboZip()};
    case PickList::DispID:
        return {disposition.comboID()};
    case PickList::AlienRes:
        return {disposition.comboAlienRes()};
    }
    return {};
}

void loadCombo(ui::ComboBox& combo, PickList list)
{
    db::Recordset& rows = pickListRows(list);
    if (list == PickList::Condition)
        comboLoads::loadConditionList(combo, rows);
    else
        comboLoads::loadList(combo, rows, sourceOf(list).keyColumn);
}

}

db::Recordset& pickListRows(PickList list)
{
    const data::RecordsetPtr& rows = data::runState().*sourceOf(list).rows;
    if (!rows)
        throw db::DbError::objectClosed();
    return *rows;
}

void reloadPickList(CollectionWindow& window, PickList list)
{
    for (ui::ComboBox* combo : combosOf(window, list))
        loadCombo(*combo, list);
}

void reloadEveryComboOf(CollectionWindow& window, PickList list)
{
    for (ui::ComboBox* combo : combosOf(window, list))
        ui::step([&] { loadCombo(*combo, list); });
}

std::optional<PickList> pickListShownBy(const CollectionWindow& window, const ui::ComboBox& combo)
{
    for (std::size_t index = 0; index < listCount; ++index) {
        const auto list = PickList(index);
        const std::vector<ui::ComboBox*> combos = combosOf(window, list);
        if (std::find(combos.begin(), combos.end(), &combo) != combos.end())
            return list;
    }
    return std::nullopt;
}

void offerToPickList(CollectionWindow& window, ui::ComboBox& combo, PickList list)
{
    const data::RecordsetPtr& rows = data::runState().*sourceOf(list).rows;
    if (!rows)
        return;
    comboLoads::AddToLookupList(combo, *rows, sourceOf(list).keyColumn.toString(),
                                [&] { reloadEveryComboOf(window, list); });
}

}
