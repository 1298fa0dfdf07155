#pragma once

#include <vector>

class QMenu;
class QWidget;

namespace tessarine::core {

// Whether the logged-in user may change data: the access level read as a number is above 1.
bool accessLevelAboveOne();
// Whether the logged-in user is an administrator (level "3"), who may use the Security menu.
bool accessLevelAdministrator();

// What the access level disables in the main window, handed over by the window that owns it.
struct GatedControls {
    QMenu& utilitiesMenu;
    QMenu& securityMenu;
    // Every control that changes an item, a picture, a receipt or a disposition.
    std::vector<QWidget*> readOnly;
};

// The item selector and the item buttons, which follow the tab.
struct ItemNavigation {
    QWidget& selector;
    std::vector<QWidget*> itemButtons;
};

// Level 1: disables the Utilities menu and every read-only control.
void setReadOnlyMode(const GatedControls& controls);
// Disables the Security menu, and with it its two entries.
void disableSecurityMenu(QMenu& securityMenu);
// The set-up's gating: "3" leaves everything, "2" disables the Security menu, and "1" or any
// other value (the login gives none) is read-only without the Security menu.
void applyAccessLevel(const GatedControls& controls);
// The item selector and, above level 1, the item buttons follow the tab: enabled on the
// item tabs, all disabled on List Edits and Statistics.
void enableItemNavigation(const ItemNavigation& navigation, bool enable);

}
