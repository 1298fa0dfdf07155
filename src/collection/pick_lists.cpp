/*
 * Opens pick-list recordsets and ties the Description tab's combos to the list models.
 * openPickList throws when the list's recordset pointer is unset; otherwise it opens the recordset
 * on the main connection with the source's query and only then refills the model.
 * bindDescriptionLists binds seven combos to their models and keeps the condition combo's tooltip
 * in step with each refill of the conditions.
 */
#include "collection/pick_lists.h"

#include "collection/description_page.h"
#include "data/collection_data.h"
#include "data/list_binding.h"
#include "data/pick_list_models.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo_box.h"

#include <utility>

namespace tessarine::collection {

void openPickList(db::Connection& main, data::CollectionData& data, PickList list)
{
    const data::PickListSource& source = data::pickListSource(list);
    // The source names the CollectionData member that holds this list's recordset.
    const data::RecordsetPtr& rows = data.*source.rows;
    if (!rows)
        throw db::DbError::objectClosed();
    rows->open(main, source.sql.toString());
    // Runs only after open returns, so a failing open leaves the model as it was.
    data.pickLists()[list].refill();
}

void bindDescriptionLists(DescriptionPage& page, data::PickListModels& lists)
{
    const std::pair<ui::ComboBox*, PickList> combos[] = {
        {page.manufacturerCombo(), PickList::Manufacturer},
        {page.importerCombo(), PickList::Importer},
        {page.modelCombo(), PickList::Model},
        {page.typeCombo(), PickList::Type},
        {page.calibreCombo(), PickList::CalOrGauge},
        {page.appraiserCombo(), PickList::Appraiser},
        {page.conditionCombo(), PickList::Condition},
    };
    // Each combo is bound to the model of its own list; the calibre combo takes the caliber or
    // gauge list.
    for (const auto& [combo, list] : combos)
        data::bindCombo(*combo, lists[list]);

    ui::ComboBox* condition = page.conditionCombo();
    data::PickListModel& conditions = lists[PickList::Condition];
    // The condition combo is the connection's context, so the connection ends with the combo; the
    // lambda keeps a reference to the model, which must live as long as the connection.
    QObject::connect(&conditions, &data::PickListModel::refilled, condition,
                     [condition, &conditions] {
                         if (const std::optional<QString> description =
                                 conditions.listedDescriptionOf(condition->shownText()))
                             condition->setToolTip(*description);
                     });
}

}
