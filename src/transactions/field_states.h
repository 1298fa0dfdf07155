#pragma once

#include <QString>

namespace tessarine::transactions {

class DispositionPage;
class ReceiptPage;

// Which controls of the Receipt and Disposition tabs can be used. Enable opens the person
// choice, and the other fields once a name or business name shows; it never disables.
// Clear empties and disables the whole side but the Add and Remove buttons, and keeps the
// combos' lists. Neither traps a failure.
void enableReceiptFields(ReceiptPage& page);
void enableDispositionFields(DispositionPage& page);
void clearReceiptFields(ReceiptPage& page);
void clearDispositionFields(DispositionPage& page);

// Whether either text is non-blank: a side with a name or business name opens its fields.
bool hasPersonName(const QString& name, const QString& businessName);

// Tells the user that a chosen name matches no person.
void showInvalidNameMessage();

}
