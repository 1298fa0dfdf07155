#pragma once

class QWidget;

namespace tessarine::core {

// Whether the logged-in user may change data: the access level read as a number is above 1.
bool accessLevelAboveOne();
// Whether the logged-in user is an administrator (level "3"), who may use the Security menu.
bool accessLevelAdministrator();

// Level 1: disables the main window's Utilities menu and every control that changes an
// item, a picture, a receipt or a disposition. Controls are found by their names.
void SetReadOnlyMode(QWidget& mainWindow);
// Disables the main window's Security menu, and with it its two entries.
void DisableSecurityMenu(QWidget& mainWindow);
// The set-up's gating: "3" leaves everything, "2" disables the Security menu, and "1" or any
// other value (the login gives none) is read-only without the Security menu.
void applyAccessLevel(QWidget& mainWindow);
// The item selector and, above level 1, the item buttons follow the tab: enabled on the
// item tabs, all disabled on List Edits and Statistics.
void EnableItemNavigation(QWidget& mainWindow, bool enable);

}
