/*
 * Switches the person-side controls of the Receipt and Disposition tabs on and off. Enabling has
 * two stages. The name combo, business-name combo and New Person button always open. The date,
 * price, address and licence fields open only when hasPersonName finds a non-blank name, and the
 * Disposition tab then also opens its licensee fields. Clearing resets the date pickers to now,
 * empties and disables every text control, and disables New Person.
 */
#include "transactions/field_states.h"

#include "platform/text/blanks.h"
#include "platform/ui/message_service.h"
#include "transactions/disposition_page.h"
#include "transactions/receipt_page.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {

namespace {

void enable(std::initializer_list<QWidget*> controls)
{
    for (QWidget* control : controls)
        control->setEnabled(true);
}

void disableAndEmpty(QLineEdit* box)
{
    box->setEnabled(false);
    box->setText(QString());
}

void disableAndEmpty(ui::ComboBox* combo)
{
    combo->setEnabled(false);
    // Only the shown text is emptied; the combo's list items stay for the next choice.
    combo->setShownText(QString());
}

// Opens the person choice; true when a name or business name shows, so the row's other
// fields may open too.
bool enablePersonChoice(PersonTabPage& page)
{
    enable({page.nameCombo(), page.businessNameCombo(), page.newPersonButton()});
    // Tested after the choices are enabled, so a blank side still lets the user pick or create a
    // person. For example, name "  " with business "Acme" returns true.
    return hasPersonName(page.nameCombo()->shownText(), page.businessNameCombo()->shownText());
}

void enableRowFields(PersonTabPage& page)
{
    enable({page.datePicker(), page.priceBox(), page.cityCombo(), page.licenceNumberBox(),
            page.stateCombo(), page.street1Box(), page.street2Box(), page.zipCombo()});
}

void clearRowFields(PersonTabPage& page)
{
    // Reset before disabling, so the picker shows the current time instead of the cleared row's
    // date.
    page.datePicker()->clearToNow();
    page.datePicker()->setEnabled(false);
    disableAndEmpty(page.nameCombo());
    disableAndEmpty(page.priceBox());
    disableAndEmpty(page.cityCombo());
    disableAndEmpty(page.licenceNumberBox());
    disableAndEmpty(page.businessNameCombo());
    disableAndEmpty(page.stateCombo());
    disableAndEmpty(page.street1Box());
    disableAndEmpty(page.street2Box());
    disableAndEmpty(page.zipCombo());
}

}

void enableReceiptFields(ReceiptPage& page)
{
    if (enablePersonChoice(page))
        enableRowFields(page);
}

void enableDispositionFields(DispositionPage& page)
{
    if (!enablePersonChoice(page))
        return;
    enableRowFields(page);
    enable({page.dateOfBirthPicker(), page.knownBox(), page.identificationCombo(),
            page.alienDocumentCombo()});
}

void clearReceiptFields(ReceiptPage& page)
{
    clearRowFields(page);
    page.newPersonButton()->setEnabled(false);
}

void clearDispositionFields(DispositionPage& page)
{
    clearRowFields(page);
    page.dateOfBirthPicker()->clearToNow();
    page.dateOfBirthPicker()->setEnabled(false);
    page.knownBox()->setEnabled(false);
    disableAndEmpty(page.identificationCombo());
    disableAndEmpty(page.alienDocumentCombo());
    page.newPersonButton()->setEnabled(false);
}

bool hasPersonName(const QString& name, const QString& businessName)
{
    // Whitespace-only text counts as blank after trimBlanks; a name of "   " with an empty
    // business name gives false.
    return !text::trimBlanks(name).isEmpty() || !text::trimBlanks(businessName).isEmpty();
}

void showInvalidNameMessage()
{
    ui::msgBox(u"Invalid name selection.  Must select existing name or use New Person button to "
               u"add a new name."_s);
}

}
