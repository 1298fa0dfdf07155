#pragma once

#include <vector>

class QMenu;
class QWidget;

namespace tessarine::data {
enum class AccessLevel;
}

namespace tessarine::core {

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
// The set-up's gating: an administrator keeps everything, data entry loses the Security
// menu, and read-only is read-only mode without the Security menu.
void applyAccessLevel(const GatedControls& controls, data::AccessLevel level);
// The item selector and, for a user who may change data, the item buttons follow the tab:
// enabled on the item tabs, all disabled on List Edits and Statistics.
void enableItemNavigation(const ItemNavigation& navigation, bool enable, data::AccessLevel level);

}
