#include "core/security_gating.h"

#include "data/run_state.h"

#include <QMenu>
#include <QWidget>

namespace tessarine::core {

namespace {

// A menu of the menu bar or a submenu cannot be opened once its entry is disabled.
void disableMenu(QMenu& menu)
{
    menu.menuAction()->setEnabled(false);
    menu.setEnabled(false);
}

}

bool accessLevelAboveOne()
{
    // Fails closed like the set-up's gating: a level other than the three is read-only.
    const QString& level = data::runState().gstrAccessLevel;
    return level == QLatin1String("2") || level == QLatin1String("3");
}

bool accessLevelAdministrator()
{
    return data::runState().gstrAccessLevel == QLatin1String("3");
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

void applyAccessLevel(const GatedControls& controls)
{
    const QString& level = data::runState().gstrAccessLevel;
    if (level == QLatin1String("3"))
        return;
    if (level != QLatin1String("2"))
        setReadOnlyMode(controls);
    disableSecurityMenu(controls.securityMenu);
}

void enableItemNavigation(const ItemNavigation& navigation, bool enable)
{
    navigation.selector.setEnabled(enable);
    if (enable && !accessLevelAboveOne())
        return;
    for (QWidget* button : navigation.itemButtons)
        button->setEnabled(enable);
}

}
