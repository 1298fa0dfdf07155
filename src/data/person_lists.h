#pragma once

#include "data/person_entries.h"
#include "data/person_list_model.h"

namespace tessarine::data {

// The persons and the three lists the Receipt and Disposition tabs show of them: the receipt's
// names in the persons' order, the disposition's names sorted, and the business names sorted,
// which both tabs show.
class PersonLists {
public:
    explicit PersonLists(CollectionData& data)
        : persons(data)
        , receiptNames(persons, PersonListModel::Entry::Name, ListOrder::AsRead)
        , dispositionNames(persons, PersonListModel::Entry::Name, ListOrder::IgnoringCase)
        , businessNames(persons, PersonListModel::Entry::BusinessName, ListOrder::IgnoringCase)
    {
    }

    PersonListModel persons;
    PersonEntries receiptNames;
    PersonEntries dispositionNames;
    PersonEntries businessNames;
};

}
