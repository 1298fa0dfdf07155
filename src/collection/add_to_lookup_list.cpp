#include "collection/add_to_lookup_list.h"

#include "collection/combo_loads.h"
#include "platform/db/recordset.h"
#include "platform/ui/step.h"

#include <QComboBox>

namespace tessarine::collection::comboLoads {

namespace {

bool listHolds(db::Recordset& list, const QString& keyColumn, const QString& text)
{
    const int count = list.recordCount();
    if (count == 0)
        return false;
    list.moveFirst();
    for (int row = 1; row <= count; ++row) {
        if (keyEquals(list.field(keyColumn), text))
            return true;
        list.moveNext();
    }
    return false;
}

}

void AddToLookupList(QComboBox& combo, db::Recordset& list, const QString& keyColumn,
                     const std::function<void()>& reloadCombos)
{
    if (combo.currentIndex() >= 0)
        return;
    const QString typed = combo.currentText();
    // A row that cannot be read counts as holding the text, so nothing is added on a guess.
    bool held = true;
    ui::step([&] { held = listHolds(list, keyColumn, typed); });
    if (held)
        return;

    const bool stored = ui::step([&] {
        list.addNew();
        list.setField(keyColumn, db::Value(typed));
        list.update();
    });
    if (!stored)
        ui::step([&] { list.cancelUpdate(); });
    ui::step([&] { list.requery(); });
    ui::step(reloadCombos);
}

}
