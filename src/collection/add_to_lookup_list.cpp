/*
 * Offers a combo's typed text to its pick list only when no entry is selected; data::offerToList
 * does the rest.
 */
#include "collection/add_to_lookup_list.h"

#include "data/pick_lists.h"

#include <QComboBox>

namespace tessarine::collection::comboLoads {

void AddToLookupList(QComboBox& combo, db::Recordset& list, const QString& keyColumn,
                     const std::function<void()>& reloadCombos)
{
    if (combo.currentIndex() >= 0)
        return;
    data::offerToList(list, keyColumn, combo.currentText(), reloadCombos);
}

}
