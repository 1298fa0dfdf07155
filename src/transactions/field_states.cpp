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
    combo->setShownText(QString());
}

// Opens the person choice; true when a name or business name shows, so the row's other
// fields may open too.
bool enablePersonChoice(PersonTabPage& page)
{
    enable({page.comboName(), page.comboBusName(), page.cmdNewPerson()});
    return HasPersonName(page.comboName()->shownText(), page.comboBusName()->shownText());
}

void enableRowFields(PersonTabPage& page)
{
    enable({page.dtDate(), page.txtPrice(), page.comboCity(), page.txtLic(), page.comboState(),
            page.txtStreet1(), page.txtStreet2(), page.comboZip()});
}

void clearRowFields(PersonTabPage& page)
{
    page.dtDate()->clearToNow();
    page.dtDate()->setEnabled(false);
    disableAndEmpty(page.comboName());
    disableAndEmpty(page.txtPrice());
    disableAndEmpty(page.comboCity());
    disableAndEmpty(page.txtLic());
    disableAndEmpty(page.comboBusName());
    disableAndEmpty(page.comboState());
    disableAndEmpty(page.txtStreet1());
    disableAndEmpty(page.txtStreet2());
    disableAndEmpty(page.comboZip());
}

}

void EnableReceiptFields(ReceiptPage& page)
{
    if (enablePersonChoice(page))
        enableRowFields(page);
}

void EnableDispositionFields(DispositionPage& page)
{
    if (!enablePersonChoice(page))
        return;
    enableRowFields(page);
    enable({page.dtDOB(), page.checkKnown(), page.comboID(), page.comboAlienRes()});
}

void ClearReceiptFields(ReceiptPage& page)
{
    clearRowFields(page);
    page.cmdNewPerson()->setEnabled(false);
}

void ClearDispositionFields(DispositionPage& page)
{
    clearRowFields(page);
    page.dtDOB()->clearToNow();
    page.dtDOB()->setEnabled(false);
    page.checkKnown()->setEnabled(false);
    disableAndEmpty(page.comboID());
    disableAndEmpty(page.comboAlienRes());
    page.cmdNewPerson()->setEnabled(false);
}

bool HasPersonName(const QString& nameText, const QString& busNameText)
{
    return !text::trimBlanks(nameText).isEmpty() || !text::trimBlanks(busNameText).isEmpty();
}

void ShowInvalidNameMessage()
{
    ui::msgBox(u"Invalid name selection.  Must select existing name or use New Person button to "
               u"add a new name."_s);
}

}
