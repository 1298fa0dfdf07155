/*
 * Maps a person-field combo, by its object name, to the run state's recordset for its list, that
 * list's key column and the loaders that refill every combo showing the list, then hands the typed
 * value to AddToLookupList. The table is searched in order and the first name match decides. A
 * combo whose name is not listed, whose list recordset is unset, or that sits in another window
 * than the one given, is left alone.
 */
#include "collection/person_pick_lists.h"

#include "collection/add_to_lookup_list.h"
#include "collection/combo_loads.h"
#include "data/run_state.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/step.h"

using namespace Qt::StringLiterals;

namespace tessarine::collection {

namespace {

using namespace comboLoads;

// One row of the lookup table: the combo's object name, a pointer to the RunState member holding
// the list's rows, the list's key column, and the loaders run after a value is added.
struct PersonList {
    QStringView combo;
    data::RecordsetPtr data::RunState::*rows;
    QStringView key;
    std::initializer_list<ListLoader> loaders;
};

// The city, state and zip lists serve both tabs; identification and alien documents only
// the Disposition tab.
const PersonList kPersonLists[] = {
    {u"ComboRecCity", &data::RunState::adoCityRS, u"City", {&LoadRecCityList, &LoadDispCityList}},
    {u"ComboDispCity", &data::RunState::adoCityRS, u"City", {&LoadRecCityList, &LoadDispCityList}},
    {u"ComboRecState", &data::RunState::adoStateRS, u"State",
     {&LoadDispStateList, &LoadRecStateList}},
    {u"ComboDispState", &data::RunState::adoStateRS, u"State",
     {&LoadDispStateList, &LoadRecStateList}},
    {u"ComboRecZip", &data::RunState::adoZipRS, u"Zip", {&LoadRecZipList, &LoadDispZipList}},
    {u"ComboDispZip", &data::RunState::adoZipRS, u"Zip", {&LoadDispZipList, &LoadRecZipList}},
    {u"ComboDispID", &data::RunState::adoDispIDRS, u"DispID", {&LoadDispIDList}},
    {u"ComboDispAlienRes", &data::RunState::adoAlienRS, u"ResDOC", {&LoadAlienResList}},
};

}

void AddPersonValueToList(QWidget& window, ui::ComboBox& combo)
{
    // Two combos can share a list, such as the Receipt and Disposition city combos; their rows
    // differ only in the name and the order of the loaders.
    for (const PersonList& list : kPersonLists) {
        if (combo.objectName() != list.combo)
            continue;
        // Reads the member through the pointer on the current run state, so each row reaches its
        // own recordset.
        const data::RecordsetPtr& rows = data::runState().*list.rows;
        // A null recordset or a combo of another window ends the search at once; later rows are
        // not tried.
        if (!rows || combo.window() != &window)
            return;
        AddToLookupList(combo, *rows, list.key.toString(), list.loaders);
        return;
    }
}

}
