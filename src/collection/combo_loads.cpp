#include "collection/combo_loads.h"

#include "platform/db/recordset.h"
#include "platform/ui/combo_box.h"

#include <QStringList>

#include <utility>

using namespace Qt::StringLiterals;

namespace tessarine::collection::comboLoads {

namespace {

bool hasRows(const db::Recordset& rows)
{
    return !(rows.bof() && rows.eof());
}

void setTooltipIfShown(ui::ComboBox& combo, const db::Recordset& rows, const QString& shown)
{
    if (!keyEquals(rows.field(u"ConditionCode"_s), shown))
        return;
    const db::Value description = rows.field(u"Description"_s);
    if (!description.isNull())
        combo.setToolTip(description.toString());
}

void fill(ui::ComboBox& combo, db::Recordset& rows, QStringView keyColumn, bool conditionTooltip)
{
    const QString shown = combo.shownText();
    combo.clearEntries();
    QStringList entries;
    entries.reserve(rows.recordCount());
    if (hasRows(rows))
        rows.moveFirst();
    const int keyIndex = rows.fieldIndex(keyColumn.toString());
    try {
        while (!rows.eof()) {
            entries.append(rows.field(keyIndex).toString());
            if (conditionTooltip)
                setTooltipIfShown(combo, rows, shown);
            rows.moveNext();
        }
    } catch (...) {
        // The entries read so far stay listed, with no text shown.
        combo.setEntries(std::move(entries));
        throw;
    }
    combo.setEntries(std::move(entries));
    combo.setShownText(shown);
}

}

bool keyEquals(const db::Value& key, const QString& text)
{
    return !key.isNull() && key.toString() == text;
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
    if (!hasRows(conditions))
        return {};
    for (conditions.moveFirst(); !conditions.eof(); conditions.moveNext()) {
        if (!keyEquals(conditions.field(u"ConditionCode"_s), code))
            continue;
        const db::Value description = conditions.field(u"Description"_s);
        if (!description.isNull())
            return description.toString();
    }
    return {};
}

}
