#include "transactions/new_person.h"

#include "data/session.h"
#include "platform/text/blanks.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/step.h"
#include "platform/ui/window_use.h"
#include "transactions/new_name_dialog.h"
#include "transactions/person_lookups.h"
#include "transactions/person_tab_page.h"
#include "transactions/tab_side.h"

#include <QLineEdit>

namespace tessarine::transactions {

void NewPerson(QWidget* window, const TabSide& side, const NewPersonSteps& steps)
{
    if (!side.page.session().mayChangeData())
        return;
    NewNameDialog dialog(window, side.page.session(), side.persons);
    {
        // The dialog is a child of the main window, which must outlast it; closed meanwhile,
        // the window's close-down has released the persons.
        const ui::WindowUse use(window ? window->window() : nullptr);
        dialog.exec();
        if (use.closed())
            return;
    }
    if (dialog.blnCanceled())
        return;

    const QString last = dialog.txtLastName()->text();
    const QString first = dialog.txtFirstName()->text();
    const QString busName = dialog.txtBusName()->text();
    // Brings the persons up to date, the new row in its sorted place.
    side.personPos = FindPerson(side.page.session(), side.persons, last, first, busName,
                                dialog.txtStreet1()->text(), dialog.txtLicNo()->text());
    side.page.comboName()->setShownText(last + u", " + first);
    side.page.comboBusName()->setShownText(busName);
    ui::step(steps.loadOwnPersonLists);
    if (!text::trimBlanks(last).isEmpty() && !text::trimBlanks(first).isEmpty())
        ui::step(steps.chooseByName);
    if (!text::trimBlanks(busName).isEmpty())
        ui::step(steps.chooseByBusName);
    ui::step(steps.loadOtherPersonLists);
    ui::step(steps.saveReceiptStreet1);
    side.page.comboName()->setFocus(Qt::OtherFocusReason);
}

}
