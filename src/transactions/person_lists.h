#pragma once

#include "data/person_table.h"

#include <optional>

namespace tessarine::transactions {

class DispositionPage;
class ReceiptPage;

// Lists the persons on the Receipt and Disposition tabs, once for both. The first tab listed
// refills the persons' lists that both tabs show (names and business names) from the persons
// as they stand, not read again, and builds its person table, one row per person in the
// persons' order from row 1; the tab listed next takes the same table without reading the
// persons again (they still end past their last row), so the persons must stay as they were
// in between, and a tab listed after those two starts anew. Each tab's person position is then set
// to the person its view names; the combos keep the texts they showed. Traps nothing: a failure
// ends the listing there.
class PersonListing {
public:
    void listOn(ReceiptPage& page);
    void listOn(DispositionPage& page);

private:
    template <class Page> void list(Page& page, void (*locate)(Page&));

    std::optional<data::PersonTable> m_table;
};

// Both tabs, the Receipt tab first.
void listPersons(ReceiptPage& receipt, DispositionPage& disposition);

}
