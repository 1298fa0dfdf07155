#pragma once

#include "transactions/person_tab_page.h"

namespace tessarine::transactions {

// The Disposition tab of the main window: the current item's disposition and the person or
// business it went to, with a non-licensee's identification.
class DispositionPage : public PersonTabPage {
    Q_OBJECT
public:
    explicit DispositionPage(QWidget* parent);
};

}
