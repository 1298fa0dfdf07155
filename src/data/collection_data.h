#pragma once

#include "data/item_list_model.h"
#include "data/person_lists.h"
#include "data/pick_list_models.h"
#include "platform/db/recordset.h"

#include <array>
#include <memory>

namespace tessarine::data {

// A copy variable: null is nothing, a default-constructed Recordset in it is new and unopened.
using RecordsetPtr = std::unique_ptr<db::Recordset>;

// The main window's copies of the collection: the items, the persons, every pick list and
// the current item's Receipt and Disposition rows and views, with the lists the combos show
// of them. The window's set-up opens them, in its order; its pages, and what they run, work
// on them by reference.
class CollectionData {
public:
    RecordsetPtr items;
    RecordsetPtr persons;
    RecordsetPtr manufacturers;
    RecordsetPtr importers;
    RecordsetPtr types;
    RecordsetPtr calibres;
    RecordsetPtr appraisers;
    RecordsetPtr conditions;
    RecordsetPtr models;
    RecordsetPtr cities;
    RecordsetPtr states;
    RecordsetPtr zips;
    RecordsetPtr dispositionIds;
    RecordsetPtr alienDocuments;
    // The current item's Receipt and Disposition rows, which take its new and removed rows.
    RecordsetPtr receipts;
    RecordsetPtr dispositions;
    // The current item's Receipt and Disposition with their persons, which the tabs show.
    RecordsetPtr receiptView;
    RecordsetPtr dispositionView;

    static constexpr std::size_t count = 18;

    // Every copy variable, in the order the close-down closes them.
    std::array<RecordsetPtr*, count> all();

    // Puts a new, unopened copy in every variable; the old copies close. The lists stay, and
    // read the new copies at their next refill.
    void renew();

    // One model per pick list, the items' display texts and the persons' lists, which every
    // combo that shows them binds to.
    PickListModels& pickLists() { return m_pickLists; }
    const PickListModels& pickLists() const { return m_pickLists; }
    ItemListModel& itemList() { return m_itemList; }
    const ItemListModel& itemList() const { return m_itemList; }
    PersonLists& personLists() { return m_personLists; }
    const PersonLists& personLists() const { return m_personLists; }

private:
    PickListModels m_pickLists{*this};
    ItemListModel m_itemList{*this};
    PersonLists m_personLists{*this};
};

}
