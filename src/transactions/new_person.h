#pragma once

#include <functional>

class QWidget;

namespace tessarine::transactions {

struct TabSide;

// What the New Person button of a tab runs besides its own steps: the tab's name and
// business-name choices, the person lists of this tab and of the other, and the Receipt
// tab's first-street save, which both buttons run.
struct NewPersonSteps {
    std::function<void()> chooseByName;
    std::function<void()> chooseByBusinessName;
    std::function<void()> loadOwnPersonLists;
    std::function<void()> loadOtherPersonLists;
    std::function<void()> saveReceiptStreet1;
};

// The New Person button of a tab: the new-person dialog, parented to the window, enters the
// person; the tab then shows it, makes it the row's person through the tab's choices and
// both tabs list it. Cancelled, nothing changes. A read-only user's click does nothing; a
// failing step is skipped.
void enterNewPerson(QWidget* window, const TabSide& side, const NewPersonSteps& steps);

}
