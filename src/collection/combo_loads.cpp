/*
 * Refills pick-list combos from a recordset while keeping the text each combo showed, and looks up
 * a condition code's description. fill reads keys through data::readListKeys; for the condition
 * list it also checks each row read against the previously shown code and sets the tooltip from
 * it.
 */
#include "collection/combo_loads.h"

#include "data/pick_lists.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo_box.h"

#include <QStringList>

#include <utility>

using namespace Qt::StringLiterals;

namespace tessarine::collection::comboLoads {

namespace {

// Called once per row as it is read. When more than one row matches the shown text and has a
// description, the last of them sets the tooltip.
void setTooltipIfShown(ui::ComboBox& combo, const db::Recordset& rows, const QString& shown)
{
    // Matches on ConditionCode whatever key column the list uses; only loadConditionList turns
    // this check on.
    if (!data::listKeyEquals(rows.field(u"ConditionCode"_s), shown))
        return;
    const db::Value description = rows.field(u"Description"_s);
    if (!description.isNull())
        combo.setToolTip(description.toString());
}

void fill(ui::ComboBox& combo, db::Recordset& rows, QStringView keyColumn, bool conditionTooltip)
{
    // Taken before clearEntries so this text can be put back once the new entries are in place.
    const QString shown = combo.shownText();
    combo.clearEntries();
    QStringList entries;
    try {
        data::readListKeys(rows, keyColumn, [&](const db::Value& key) {
            entries.append(key.toString());
            if (conditionTooltip)
                setTooltipIfShown(combo, rows, shown);
        });
    } catch (...) {
        // The entries read so far stay listed, with no text shown.
        combo.setEntries(std::move(entries));
        throw;
    }
    combo.setEntries(std::move(entries));
    combo.setShownText(shown);
}

}

void loadList(ui::ComboBox& combo, db::Recordset& rows, QStringView keyColumn)
{
    fill(combo, rows, keyColumn, false);
}

void loadConditionList(ui::ComboBox& combo, db::Recordset& conditions)
{
    fill(combo, conditions, u"ConditionCode", true);
}

QString conditionDescription(db::Recordset& conditions, const QString& code)
{
    // The key and description column names come from the condition pick list's source rather than
    // being written out here.
    const data::PickListSource& source = data::pickListSource(data::PickList::Condition);
    return data::codeDescription(conditions, source.keyColumn, source.descriptionColumn, code)
        .value_or(QString());
}

}
