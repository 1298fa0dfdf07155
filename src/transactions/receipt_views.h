#pragma once

#include <QDateTime>
#include <QString>

namespace tessarine::transactions {

class DispositionPage;
class ReceiptPage;

// The remembered form of "no date" in RecSnapshot and DispSnapshot: 01/01/1900.
QDateTime rememberedNoDate();

// Reopen adoReceiptViewRS (adoDispositionViewRS) on the item's receipt (disposition) joined
// to its person and show it on the tab. Without a row the tab is cleared and RecSnapshot
// (DispSnapshot) and the person position keep what they held; with one, the tab shows the
// row, the snapshot records what it shows and gintRecPersonPos (gintDispPersonPos) names
// the person shown. A user who may change data also gets the tab's fields enabled first.
// Traps nothing: a failure ends the load and reaches the caller.
void LoadReceipt(ReceiptPage& page, qint16 itemKey);
void LoadDisposition(DispositionPage& page, qint16 itemKey);

// Whether either text is non-blank.
bool HasPersonName(const QString& nameText, const QString& busNameText);

// Trim nameText in place, split it into last and first name at its first comma (and the
// blank after it) and set gintRecPersonPos (gintDispPersonPos) to what FindPerson finds.
void FindReceiptPerson(QString& nameText, const QString& busName, const QString& street1,
                       const QString& licenseNo);
void FindDispositionPerson(QString& nameText, const QString& busName, const QString& street1,
                           const QString& licenseNo);

}
