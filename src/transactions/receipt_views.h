#pragma once

#include <QDateTime>
#include <QString>

namespace tessarine::transactions {

class DispositionPage;
class ReceiptPage;

// The remembered form of "no date" in the tabs' snapshots: 01/01/1900.
QDateTime rememberedNoDate();

// Reopen the receipt view (the disposition view) on the item's receipt (disposition) joined
// to its person and show it on the tab. Without a row the tab is cleared and the tab's
// snapshot and person position keep what they held; with one, the tab shows the row, the
// snapshot records what it shows and the person position names the person shown. A user who
// may change data also gets the tab's fields enabled first. Traps nothing: a failure ends the load
// and reaches the caller.
void loadReceipt(ReceiptPage& page, qint64 itemKey);
void loadDisposition(DispositionPage& page, qint64 itemKey);

// Set the tab's person position to the side's person: the position in the persons,
// as they stand, of the row whose SeqKey is the PersonSeqKey of the side's view. A view
// without a row, a row naming no person or a key no row has give -1, so namesakes with the
// same texts stay apart.
void findReceiptPerson(ReceiptPage& page);
void findDispositionPerson(DispositionPage& page);

}
