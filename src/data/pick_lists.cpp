/*
 * Holds the fixed source of every pick list and the record-set walks that the models share. These
 * walks read each key, check whether a typed text is already listed, append it, and look up a
 * code's description. Each walk moves the copy's current row: readListKeys leaves it past the last
 * row, and codeDescription leaves it on the matching row or past the last. offerToList wraps each
 * of its record-set calls in ui::step, so one failing call skips only that step.
 */
#include "data/pick_lists.h"

#include "data/collection_data.h"
#include "platform/db/recordset.h"
#include "platform/ui/step.h"

namespace tessarine::data {

namespace {

// In the order of PickList.
const std::array<PickListSource, pickListCount> kSources = {{
    {&CollectionData::appraisers, u"Select * from Appraiser Order By appraiser", u"appraiser",
     ListOrder::IgnoringCase},
    {&CollectionData::calibres, u"Select * from CalOrGauge Order By CalOrGauge", u"CalOrGauge",
     ListOrder::IgnoringCase},
    {&CollectionData::cities, u"Select * from City Order By City", u"City",
     ListOrder::IgnoringCase},
    {&CollectionData::importers, u"Select * from Importer Order By IMPCode", u"IMPCode",
     ListOrder::IgnoringCase},
    {&CollectionData::manufacturers, u"Select * from Manufacturer Order By MFGCode", u"MFGCode",
     ListOrder::IgnoringCase},
    {&CollectionData::models, u"Select Model, Description from Model Order By Model", u"Model",
     ListOrder::IgnoringCase},
    // The grades keep their own order, which the database numbers.
    {&CollectionData::conditions,
     u"Select ConditionCode, Description from NRAConditions Order By seqKey", u"ConditionCode",
     ListOrder::AsRead, u"Description"},
    {&CollectionData::states, u"Select * from State Order By State", u"State",
     ListOrder::IgnoringCase},
    {&CollectionData::types, u"Select * from Type Order By Type", u"Type", ListOrder::IgnoringCase},
    {&CollectionData::zips, u"Select * from Zip Order By Zip", u"Zip", ListOrder::IgnoringCase},
    {&CollectionData::dispositionIds, u"Select * from DispID Order By DispID", u"DispID",
     ListOrder::IgnoringCase},
    {&CollectionData::alienDocuments, u"Select * from Alien Order By ResDOC", u"ResDOC",
     ListOrder::IgnoringCase},
}};

bool hasRows(const db::Recordset& rows)
{
    // A set that is both before its first row and past its last has no rows, so moveFirst is only
    // tried on one that has some.
    return !(rows.bof() && rows.eof());
}

bool listHolds(db::Recordset& rows, const QString& keyColumn, const QString& text)
{
    // Walks by recordCount rather than by eof. A count of 0 returns before any move, so an empty
    // set is never asked to moveFirst.
    const int count = rows.recordCount();
    if (count == 0)
        return false;
    rows.moveFirst();
    for (int row = 1; row <= count; ++row) {
        if (listKeyEquals(rows.field(keyColumn), text))
            return true;
        rows.moveNext();
    }
    return false;
}

}

const PickListSource& pickListSource(PickList list)
{
    return kSources.at(std::size_t(list));
}

bool listKeyEquals(const db::Value& key, const QString& text)
{
    // A Null key never equals any text, not even an empty one.
    return !key.isNull() && key.toString() == text;
}

void readListKeys(db::Recordset& rows, QStringView keyColumn,
                  const std::function<void(const db::Value& key)>& take)
{
    // On an empty copy the loop starts at eof and hands nothing to take.
    if (hasRows(rows))
        rows.moveFirst();
    // The column index is looked up once rather than by name on every row.
    const int keyIndex = rows.fieldIndex(keyColumn.toString());
    while (!rows.eof()) {
        take(rows.field(keyIndex));
        rows.moveNext();
    }
}

void offerToList(db::Recordset& rows, QStringView keyColumn, const QString& typed,
                 const std::function<void()>& refill)
{
    const QString key = keyColumn.toString();
    // Starts true because a listHolds that fails inside ui::step never assigns it, and then no row
    // is appended.
    bool held = true;
    ui::step([&] { held = listHolds(rows, key, typed); });
    if (held)
        return;

    // stored is false when ui::step reports that the append failed. The pending new row is then
    // cancelled so that the requery does not meet an unfinished edit.
    const bool stored = ui::step([&] {
        rows.addNew();
        rows.setField(key, db::Value(typed));
        rows.update();
    });
    if (!stored)
        ui::step([&] { rows.cancelUpdate(); });
    // The requery runs whether or not a row was stored, so the refill reads the table in its
    // stored order.
    ui::step([&] { rows.requery(); });
    ui::step(refill);
}

std::optional<QString> codeDescription(db::Recordset& rows, QStringView keyColumn,
                                       QStringView descriptionColumn, const QString& code)
{
    if (!hasRows(rows))
        return std::nullopt;
    const int keyIndex = rows.fieldIndex(keyColumn.toString());
    const int descriptionIndex = rows.fieldIndex(descriptionColumn.toString());
    // A row holding the code but a Null description is skipped, so a later row with the same code
    // can still give the answer.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (!listKeyEquals(rows.field(keyIndex), code))
            continue;
        const db::Value description = rows.field(descriptionIndex);
        if (!description.isNull())
            return description.toString();
    }
    return std::nullopt;
}

}
