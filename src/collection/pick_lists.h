#pragma once

#include "data/pick_lists.h"

namespace tessarine::db {
class Connection;
}

namespace tessarine::data {
class PickListModels;
}

namespace tessarine::collection {

class DescriptionPage;

using data::PickList;

// Opens the list's copy, which the collection data holds new and unopened, on its query and
// refills the list's model from it. Traps nothing: a failure ends it there.
void openPickList(db::Connection& main, data::CollectionData& data, PickList list);

// Binds the Description tab's pick-list combos to their lists. After every refill of the
// conditions the condition combo describes the code it shows, as its tooltip, when the list
// holds that very code with a description; otherwise the tooltip stays as it was.
void bindDescriptionLists(DescriptionPage& page, data::PickListModels& lists);

}
