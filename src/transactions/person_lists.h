#pragma once

#include "data/person_table.h"

#include <QStringList>

#include <optional>

namespace tessarine::transactions {

class DispositionPage;
class ReceiptPage;

// Refill the tab's name and business-name combos from the persons (as they stand, not
// re-read), rebuild the tab's person table with one row per person in the same order from
// row 1, keep the texts the combos showed and set the tab's person position to the position
// of the person the tab's view names. Trap nothing.
void LoadRecPersonLists(ReceiptPage& page);
void LoadDispPersonLists(DispositionPage& page);
// Both tabs' loads in turn, receipt first, from one pass over the persons.
void LoadPersonLists(ReceiptPage& receipt, DispositionPage& disposition);

// What one pass over the persons gives the person lists of a tab.
struct PersonLists {
    data::PersonTable table;
    QStringList names;
    QStringList busNames;
};

// The loads above for two tabs loaded in turn while the persons' texts stay as they were:
// the first keeps its pass in read, the second refills from it without a pass of its own
// (the persons still end past their last row) and empties it.
void LoadRecPersonLists(ReceiptPage& page, std::optional<PersonLists>& read);
void LoadDispPersonLists(DispositionPage& page, std::optional<PersonLists>& read);

}
