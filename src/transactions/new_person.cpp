/*
 * Runs a tab's New Person button. If the session may change data, it shows NewNameDialog modally.
 * It stops if the window closed meanwhile or the user cancelled. Otherwise it finds the new row's
 * position in the shared persons and shows the name and business name in the tab's combos. It then
 * runs the caller's steps in order: this tab's lists, the name and business-name choices when
 * those texts are present, the other tab's lists, and the receipt street save. Each step runs
 * through ui::step, and focus returns to the name combo.
 */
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

void enterNewPerson(QWidget* window, const TabSide& side, const NewPersonSteps& steps)
{
    if (!side.page.session().mayChangeData())
        return;
    // The dialog lives on the stack and is destroyed on return; its boxes are read below, before
    // that happens.
    NewNameDialog dialog(window, side.page.session(), side.persons);
    {
        // The dialog is a child of the main window, which must outlast it; closed meanwhile,
        // the window's close-down has released the persons.
        const ui::WindowUse use(window ? window->window() : nullptr);
        dialog.exec();
        if (use.closed())
            return;
    }
    if (dialog.cancelled())
        return;

    // Read after a successful exec; the boxes keep their text because the dialog only hid.
    const QString last = dialog.lastNameBox()->text();
    const QString first = dialog.firstNameBox()->text();
    const QString businessName = dialog.businessNameBox()->text();
    // Brings the persons up to date, the new row in its sorted place.
    side.page.setPersonPosition(findPerson(side.page.session(), side.persons, last, first,
                                           businessName, dialog.street1Box()->text(),
                                           dialog.licenceNumberBox()->text()));
    // Shown as "last, first", which is the form choosePersonByName splits at the comma; for
    // example "Smith, Ann".
    side.page.nameCombo()->setShownText(last + u", " + first);
    side.page.businessNameCombo()->setShownText(businessName);
    ui::step(steps.loadOwnPersonLists);
    // The name choice runs only when both parts are non-blank; "Smith, " is not a full name to
    // choose by.
    if (!text::trimBlanks(last).isEmpty() && !text::trimBlanks(first).isEmpty())
        ui::step(steps.chooseByName);
    if (!text::trimBlanks(businessName).isEmpty())
        ui::step(steps.chooseByBusinessName);
    // The other tab's lists are reloaded so that tab can also offer the new person.
    ui::step(steps.loadOtherPersonLists);
    ui::step(steps.saveReceiptStreet1);
    side.page.nameCombo()->setFocus(Qt::OtherFocusReason);
}

}
