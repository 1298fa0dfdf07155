#pragma once

namespace tessarine::transactions {

class DispositionPage;
class ReceiptPage;

// Refill the tab's name and business-name combos from adoPersonRS (as it stands, not
// re-read), rebuild gstrRecPersons (gstrDispPersons) with one row per person in the same
// order from row 1, keep the texts the combos showed and set gintRecPersonPos
// (gintDispPersonPos) to the position of the person the tab's view names. Trap nothing.
void LoadRecPersonLists(ReceiptPage& page);
void LoadDispPersonLists(DispositionPage& page);
// Both tabs' loads in turn, receipt first, from one pass over adoPersonRS.
void LoadPersonLists(ReceiptPage& receipt, DispositionPage& disposition);

}
