/*
 * Disables main-window controls by access level. An administrator changes nothing; every other
 * level loses the Security menu; read-only also loses the Utilities menu and every listed control.
 * Item navigation follows the current tab.
 */
#include "core/security_gating.h"

#include "data/session.h"

#include <QMenu>
#include <QWidget>

namespace tessarine::core {

namespace {

// A menu of the menu bar or a submenu cannot be opened once its entry is disabled.
void disableMenu(QMenu& menu)
{
    // Both the menu's entry in its parent and the menu itself are disabled.
    menu.menuAction()->setEnabled(false);
    menu.setEnabled(false);
}

}

void setReadOnlyMode(const GatedControls& controls)
{
    disableMenu(controls.utilitiesMenu);
    for (QWidget* control : controls.readOnly)
        control->setEnabled(false);
}

void disableSecurityMenu(QMenu& securityMenu)
{
    disableMenu(securityMenu);
}

void applyAccessLevel(const GatedControls& controls, data::AccessLevel level)
{
    if (level == data::AccessLevel::Administrator)
        return;
    if (level == data::AccessLevel::ReadOnly)
        setReadOnlyMode(controls);
    disableSecurityMenu(controls.securityMenu);
}

void enableItemNavigation(const ItemNavigation& navigation, bool enable, data::AccessLevel level)
{
    navigation.selector.setEnabled(enable);
    // For a read-only user, enabling turns on only the selector, so item buttons disabled by
    // read-only mode stay disabled; disabling covers every level.
    if (enable && level == data::AccessLevel::ReadOnly)
        return;
    for (QWidget* button : navigation.itemButtons)
        button->setEnabled(enable);
}

}
