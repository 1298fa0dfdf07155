#pragma once

#include <QString>

namespace tessarine::transactions {

class DispositionPage;
class ReceiptPage;

// Which controls of the Receipt and Disposition tabs can be used. Enable opens the person
// choice, and the other fields once a name or business name shows; it never disables.
// Clear empties and disables the whole side but the Add and Remove buttons, and keeps the
// combos' lists. Neither traps a failure.
void EnableReceiptFields(ReceiptPage& page);
void EnableDispositionFields(DispositionPage& page);
void ClearReceiptFields(ReceiptPage& page);
void ClearDispositionFields(DispositionPage& page);

// Whether either text is non-blank: a side with a name or business name opens its fields.
bool HasPersonName(const QString& nameText, const QString& busNameText);

// Tells the user that a chosen name matches no person.
void ShowInvalidNameMessage();

}
