#include "core/security_gating.h"

#include "data/run_state.h"

#include <QMenu>
#include <QWidget>

#include <stdexcept>

namespace tessarine::core {

namespace {

constexpr const char* readOnlyControls[] = {
    "cmbSelectTable",
    "cmdNew", "CommandDeleteRecord", "cmdDuplicate",
    "CommandDeletePicture", "cmdLoad", "DTPickerDateCaptured",
    "ComboManufacturer", "ComboImporter", "ComboModel", "ChkCandR", "ComboType",
    "ComboCalOrGauge", "txtSerialNumber", "txtAppraisedValue", "dtAppraised",
    "txtConditionComments", "txtComments", "comboAppraisedBy", "comboCondition",
    "DTPickerDispDate", "ComboDispName", "ComboDispBusName", "txtSalesPrice", "ComboDispCity",
    "txtDispLic", "ComboDispState", "txtDispStreet1", "txtDispStreet2", "ComboDispZip",
    "DTPickerDispDOB", "CheckKnown", "ComboDispID", "ComboDispAlienRes", "cmdDispNewPers",
    "DTPickerRecDate", "ComboRecName", "ComboRecBusName", "txtPurchPrice", "ComboRecCity",
    "txtRecLic", "ComboRecState", "txtRecStreet1", "txtRecStreet2", "ComboRecZip",
    "cmdRecNewPerson",
};

template <class Child>
Child& named(QWidget& window, const char* name)
{
    auto* child = window.findChild<Child*>(QString::fromLatin1(name));
    if (!child)
        throw std::logic_error(std::string("the main window has no ") + name);
    return *child;
}

// A menu of the menu bar or a submenu cannot be opened once its entry is disabled.
void disableMenu(QWidget& window, const char* name)
{
    auto& menu = named<QMenu>(window, name);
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

void SetReadOnlyMode(QWidget& mainWindow)
{
    disableMenu(mainWindow, "mnuUtilities");
    for (const char* name : readOnlyControls)
        named<QWidget>(mainWindow, name).setEnabled(false);
}

void DisableSecurityMenu(QWidget& mainWindow)
{
    disableMenu(mainWindow, "mnuSecurity");
}

void applyAccessLevel(QWidget& mainWindow)
{
    const QString& level = data::runState().gstrAccessLevel;
    if (level == QLatin1String("3"))
        return;
    if (level != QLatin1String("2"))
        SetReadOnlyMode(mainWindow);
    DisableSecurityMenu(mainWindow);
}

void EnableItemNavigation(QWidget& mainWindow, bool enable)
{
    named<QWidget>(mainWindow, "comboItemSelect").setEnabled(enable);
    if (enable && !accessLevelAboveOne())
        return;
    for (const char* name : {"cmdNew", "CommandDeleteRecord", "cmdDuplicate"})
        named<QWidget>(mainWindow, name).setEnabled(enable);
}

}
