/*
 * Tests switchSecurity, which turns the session's security setting on or off, and the gating of
 * the collection window by access level. Switching on needs an administrator account, and only an
 * administrator's session can switch at all. GatingTest first records, at level 3, which
 * data-changing controls are enabled on every tab. It then reloads the window at each level and
 * compares every control with that record and with the list of viewing controls a read-only user
 * keeps.
 */
#include "core/security_gating.h"
#include "core/security_switch.h"
#include "core_windows_fixture.h"
#include "collection/collection_window.h"
#include "data/databases.h"
#include "platform/ui/message_service.h"
#include "platform/ui/nullable_date_picker.h"
#include "platform/ui/step.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTabBar>

#include <map>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tessarine::core {
namespace {

// The exact refusal text; a refusal for another reason must show different text.
const QString refusal = u"No administrative level user has been established.  Please set up an "
                        u"administrative level user before enabling security"_s;

class SecuritySwitchTest : public testing::CoreWindowsTest { };

// Switching on needs a level-3 account other than one named exactly "Admin": "admin" in lower case
// counts, and so does "Admin" next to another administrator.
TEST_F(SecuritySwitchTest, SwitchingOnNeedsAnAdministratorOtherThanALoneAdmin)
{
    struct Account {
        const char* userID;
        int level;
    };
    const struct {
        const char* title;
        std::vector<Account> accounts;
        bool switchesOn;
    } cases[] = {
        {"no accounts", {}, false},
        {"no administrator", {{"Ann", 2}, {"Bob", 1}}, false},
        {"only Admin", {{"Admin", 3}, {"Ann", 2}}, false},
        {"lower-case admin", {{"admin", 3}}, true},
        {"Admin and another", {{"Admin", 3}, {"Zed", 3}}, true},
        {"one administrator", {{"Cy", 3}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case starts from an empty Users table with security off, so every case tests
        // switching on.
        openSecurity().execute(u"DELETE FROM Users"_s);
        for (const Account& account : c.accounts)
            addUser(QString::fromLatin1(account.userID), db::Value(u"pw"_s), account.level);
        m_session.setSecurityEnabled(false);
        ui::MessageRecorder messages;

        switchSecurity(m_session);

        EXPECT_EQ(m_session.securityEnabled(), c.switchesOn);
        EXPECT_EQ(messages.texts(), c.switchesOn ? QStringList() : QStringList{refusal});
        // The title is checked only when a box was shown.
        if (!messages.shown().empty()) {
            EXPECT_EQ(messages.shown()[0].title, u"Tessarine"_s);
        }
    }
}

TEST_F(SecuritySwitchTest, SwitchingOffNeedsNoCheckAndLeavesTheLevelAndTheMainConnection)
{
    m_session.openDatabases();
    const QString connectString = m_session.mainPath();
    m_session.setSecurityEnabled(true);
    ui::MessageRecorder messages;
    switchSecurity(m_session);
    // Switching off needs no administrator account and leaves the session at Administrator.
    EXPECT_FALSE(m_session.securityEnabled());
    EXPECT_EQ(m_session.accessLevel(), data::AccessLevel::Administrator);

    addUser(u"Cy"_s, db::Value(u"pw"_s), 3);
    switchSecurity(m_session);
    EXPECT_TRUE(m_session.securityEnabled());
    EXPECT_EQ(messages.texts(), QStringList());
    // Switching on again keeps the main database at the same path and open.
    EXPECT_EQ(m_session.mainPath(), connectString);
    EXPECT_TRUE(m_session.main().isOpen());
    m_session.closeDatabases();
}

TEST_F(SecuritySwitchTest, OnlyAnAdministratorSwitches)
{
    addUser(u"Cy"_s, db::Value(u"pw"_s), 3);
    // Stored levels "1", "2" and empty; for each, a switch leaves the setting as it was, whether
    // on or off.
    for (const char* level : {"1", "2", ""}) {
        SCOPED_TRACE(level);
        m_session.setAccessLevel(
            data::accessLevelFromStored(db::Value(QString::fromLatin1(level))));
        for (const bool enabled : {false, true}) {
            m_session.setSecurityEnabled(enabled);
            switchSecurity(m_session);
            EXPECT_EQ(m_session.securityEnabled(), enabled);
        }
    }
}

// Without the accounts nobody can tell whether a login would succeed: security stays off.
TEST_F(SecuritySwitchTest, AnUnreadableSecurityDatabaseRefusesSwitchingOn)
{
    addUser(u"Cy"_s, db::Value(u"pw"_s), 3);
    // With an administrator added but the security database removed, switching on is refused with
    // one box whose text is not the no-administrator refusal.
    ASSERT_TRUE(QFile::remove(file(u"security.mdb"_s)));
    ui::MessageRecorder messages;
    switchSecurity(m_session);
    EXPECT_FALSE(m_session.securityEnabled());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text, refusal);
}

class GatingTest : public testing::CoreWindowsTest {
protected:
    void TearDown() override
    {
        delete m_window;
        ui::step([this] { m_session.closeDatabases(); });
        CoreWindowsTest::TearDown();
    }

    collection::CollectionWindow* load(const QString& level)
    {
        // The level is set from stored text before the window is built, so the window is built at
        // that level.
        m_session.setAccessLevel(data::accessLevelFromStored(db::Value(level)));
        m_session.openDatabases();
        m_window = new collection::CollectionWindow(m_session, core::MainWindowHandle(m_session));
        return m_window;
    }

    bool menuOpens(const char* name) const
    {
        // The menu's action being enabled is what lets the menu open from the bar.
        return m_window->findChild<QMenu*>(QString::fromLatin1(name))->menuAction()->isEnabled();
    }
    bool enabled(const char* name) const
    {
        QWidget* control = m_window->findChild<QWidget*>(QString::fromLatin1(name));
        // A missing control is reported by name and counts as disabled, rather than being
        // dereferenced.
        EXPECT_NE(control, nullptr) << name;
        return control && control->isEnabled();
    }

    ui::MessageRecorder m_messages;
    QPointer<collection::CollectionWindow> m_window;
};

// A control through which a user could change what is stored: a box to type in, a list to
// pick from, a date, a tick or a command.
bool couldChangeData(const QWidget& control)
{
    // A line edit counts only when it is not read-only; a plain-text box, a combo box, any button
    // (check boxes included) and the date picker always count.
    if (const auto* line = qobject_cast<const QLineEdit*>(&control))
        return !line->isReadOnly();
    return qobject_cast<const QPlainTextEdit*>(&control) || qobject_cast<const QComboBox*>(&control)
        || qobject_cast<const QAbstractButton*>(&control)
        || qobject_cast<const ui::NullableDatePicker*>(&control);
}

// What a read-only user still uses: the item selector, the picture view, the statistics
// commands, and the receipt and disposition row buttons, whose handlers check the level.
const QStringList viewingControls = {
    u"comboItemSelect"_s,   u"cmdZoom"_s,     u"cmdRestore"_s,   u"cmdFitPicture"_s,
    u"txtZoomMultiplier"_s, u"cmdNewRec"_s,   u"cmdRemoveRec"_s, u"cmdNewDisp"_s,
    u"cmdRemoveDisp"_s,     u"cmdCriteria"_s, u"cmdRefresh"_s,   u"comboItemSelection"_s,
    u"Command3"_s,          u"cmdPrintRpt"_s,
};

// A level the login never gives (a stray "7", none at all) fails closed, as level 1.
TEST_F(GatingTest, TheLevelDecidesTheMenusAndTheEditingControls)
{
    // The controls' states at level 3, where the gating changes nothing.
    std::map<QString, bool> unrestricted;
    // Level 3 gives the reference states, since at that level the gating disables nothing.
    load(u"3"_s);
    // Every control a user can see on some tab; the tab strip's own buttons are not the data's.
    QTabBar* tabs = m_window->tabControl();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        // Each tab is made current in turn so that isVisibleTo sees its controls; try_emplace
        // keeps the state first recorded for a name that shows on more than one tab.
        tabs->setCurrentIndex(tab);
        for (const QWidget* control : m_window->findChildren<QWidget*>())
            if (!control->objectName().isEmpty() && !control->objectName().startsWith(u"qt_"_s)
                && control->parentWidget() != tabs && control->isVisibleTo(m_window)
                && couldChangeData(*control))
                unrestricted.try_emplace(control->objectName(), control->isEnabled());
    }
    tabs->setCurrentIndex(0);
    // These controls must be enabled at level 3, so the reference shows enabled editing controls
    // to compare with.
    for (const char* name : {"cmdNew", "cmdDuplicate", "cmdLoad", "ComboManufacturer",
                             "txtComments", "cmbSelectTable", "DTPickerRecDate", "cmdDispNewPers"})
        EXPECT_TRUE(unrestricted[QString::fromLatin1(name)]) << name;
    // The reference window is destroyed and the databases closed, because each load below opens
    // them again.
    delete m_window;
    m_session.closeDatabases();

    // A stored "7" or an empty level gives the same gating as "1": no Utilities, Security or FFL
    // menu and no editing.
    const struct {
        const char* level;
        bool utilities;
        bool security;
        bool editing;
    } cases[] = {
        {"1", false, false, false}, {"2", true, false, true},  {"3", true, true, true},
        {"7", false, false, false}, {"", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("level '") + c.level + "'");
        load(QString::fromLatin1(c.level));
        EXPECT_EQ(menuOpens("mnuUtilities"), c.utilities);
        EXPECT_EQ(menuOpens("mnuSecurity"), c.security);
        EXPECT_EQ(menuOpens("mnuFFL"), c.utilities);
        for (const char* name : {"mnuFile", "mnuReports", "mnuHelp"})
            EXPECT_TRUE(menuOpens(name)) << name;
        // Below level 2 nothing that could change the data can be used but the viewing
        // controls; from level 2 every control is as it is without the gating.
        for (const auto& [name, enabledUnrestricted] : unrestricted) {
            // At level 1, cmdNew, enabled in the reference, is expected disabled because it is not
            // a viewing control, while cmdZoom keeps its reference state; at level 2 or 3 every
            // control keeps its reference state.
            const bool expected =
                (c.editing || viewingControls.contains(name)) && enabledUnrestricted;
            EXPECT_EQ(enabled(name.toLatin1().constData()), expected) << name.toStdString();
        }
        // Each viewing control must be enabled at every level, including any not in the reference
        // map.
        for (const QString& name : viewingControls)
            EXPECT_TRUE(enabled(name.toLatin1().constData())) << name.toStdString();
        // The session's own flags must agree with the gating seen on the window.
        EXPECT_EQ(m_session.mayChangeData(), c.editing);
        EXPECT_EQ(m_session.isAdministrator(), c.security);
        delete m_window;
        m_session.closeDatabases();
    }
}

}
}
