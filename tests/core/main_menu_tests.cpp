/*
 * Tests main-window menu items by triggering QActions, found by object name, on a CollectionWindow
 * built over open databases. Message boxes are recorded rather than shown. Windows opened by an
 * item are handled by callbacks registered with whenShown before the item is triggered. TearDown
 * deletes the window, unloads the licence data-entry window the registry may hold and flushes
 * deferred deletes. Only then does it close the databases inside ui::step.
 */
#include "collection/collection_window.h"
#include "core/candr_reference_window.h"
#include "core_windows_fixture.h"
#include "data/databases.h"
#include "platform/files/launcher.h"
#include "platform/files/line_file.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"
#include "platform/ui/window_registry.h"
#include "support/modal_answer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tessarine::core {
namespace {

class MainMenuTest : public testing::CoreWindowsTest {
protected:
    void SetUp() override
    {
        CoreWindowsTest::SetUp();
        m_session.openDatabases();
        // The databases are opened before the window is built over the session.
        m_window = new collection::CollectionWindow(m_session, core::MainWindowHandle(m_session));
    }
    void TearDown() override
    {
        // The window and the registry's data-entry window go first, and deferred deletes are
        // flushed, so no window is left when the databases close.
        delete m_window;
        ui::WindowRegistry::unload(u"frmFFLDataEntry"_s);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::step([this] { m_session.closeDatabases(); });
        CoreWindowsTest::TearDown();
    }

    QAction* item(const char* name) const
    {
        // Returns null when no action has that name.
        return m_window->findChild<QAction*>(QString::fromLatin1(name));
    }

    ui::MessageRecorder m_messages;
    files::LaunchRecorder m_launches;
    // A QPointer, so it becomes null if the window is destroyed during a test, and the delete in
    // TearDown then does nothing.
    QPointer<collection::CollectionWindow> m_window;
};

TEST_F(MainMenuTest, HelpInstructionsPointToF1)
{
    item("mnuContents")->trigger();
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].text,
              u"Please close this message box and then press F1 for help."_s);
    EXPECT_EQ(m_messages.shown()[0].title, u"TARVEX Help Information"_s);
    EXPECT_EQ(m_messages.shown()[0].icon, ui::MsgIcon::Information);
    EXPECT_EQ(m_messages.shown()[0].buttons, ui::MsgButtons::Ok);
}

TEST_F(MainMenuTest, AboutShowsAFreshlyLoadedWindowEachTime)
{
    std::vector<QPointer<QWidget>> shown;
    for (int time = 0; time < 2; ++time) {
        // Registered before each trigger, so the callback runs on the window as soon as it appears
        // and clicks its OK.
        tessarine::testing::whenShown(u"frmAbout"_s, [&](QWidget* about) {
            shown.emplace_back(about);
            EXPECT_EQ(about->findChild<QLabel*>(u"lblTitle"_s)->text(), u"Tessarine"_s);
            about->findChild<QAbstractButton*>(u"cmdOK"_s)->click();
        });
        item("mnuAbout")->trigger();
    }
    // Both pointers are null: each trigger loaded a new window, and each was destroyed once
    // closed, not kept hidden for reuse.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].isNull());
    EXPECT_TRUE(shown[1].isNull());
}

TEST_F(MainMenuTest, TheReferenceWindowIsModalAndTakesItsFilesAwayWhenClosed)
{
    bool filesWhileOpen = false;
    tessarine::testing::whenShown(u"frmAboutCandRLic"_s, [&](QWidget* reference) {
        // The file is checked while the window is open; after the trigger returns it must be gone.
        filesWhileOpen = QFile::exists(file(u"TEMP5.URL"_s));
        EXPECT_TRUE(static_cast<QDialog*>(reference)->isModal());
        reference->close();
    });
    item("mnuCandR")->trigger();
    EXPECT_TRUE(filesWhileOpen);
    EXPECT_FALSE(QFile::exists(file(u"TEMP5.URL"_s)));
}

TEST_F(MainMenuTest, UserManagementOpensTheUsersWindowForAnAdministrator)
{
    // A level-3 account, so the users window's first field shows Cy.
    addUser(u"Cy"_s, db::Value(u"pw"_s), 3);
    QString firstUser;
    tessarine::testing::whenShown(u"frmUsers"_s, [&](QWidget* users) {
        firstUser = users->findChild<QLineEdit*>(u"txtFields_0"_s)->text();
        users->findChild<QAbstractButton*>(u"cmdClose"_s)->click();
    });
    item("mnuUserMgt")->trigger();
    EXPECT_EQ(firstUser, u"Cy"_s);
    // Opening the users window leaves the session's main database path unchanged.
    EXPECT_EQ(m_session.mainPath(), data::programFile(u"tarvex.mdb"_s));
}

TEST_F(MainMenuTest, EditDataOpensOneModelessLicenceWindow)
{
    item("mnuFFLEditData")->trigger();
    // No modal widget after the trigger returns: the licence window stays open without blocking.
    auto* first = QApplication::activeModalWidget();
    EXPECT_EQ(first, nullptr);
    ASSERT_TRUE(ui::WindowRegistry::isLoaded(u"frmFFLDataEntry"_s));
    // The factory returns nullptr, so this lookup never creates a window; it only hands back the
    // one already loaded.
    QPointer<QWidget> window =
        ui::WindowRegistry::window(u"frmFFLDataEntry"_s, [] { return nullptr; });
    EXPECT_TRUE(window->isVisible());
    auto* lastName = window->findChild<QLineEdit*>(u"txtLicenseeLastName"_s);
    lastName->setText(u"typed"_s);

    // A second trigger brings back the same window with its unsaved text, rather than loading a
    // new one.
    item("mnuFFLEditData")->trigger();
    EXPECT_EQ(ui::WindowRegistry::window(u"frmFFLDataEntry"_s, [] { return nullptr; }),
              window.data());
    EXPECT_EQ(lastName->text(), u"typed"_s);

    // Closing the main window unloads it unsaved before the close-down writes FFL.ini.
    m_window->close();
    // Flushes the deferred delete, so the unloaded licence window is destroyed and its QPointer is
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(files::readLines(file(u"FFL.ini"_s)).join(u'\n').contains(u"typed"_s));
}

TEST_F(MainMenuTest, EditDataOpensNothingForAReadOnlyUser)
{
    // At ReadOnly the item opens no window at all.
    m_session.setAccessLevel(data::AccessLevel::ReadOnly);
    item("mnuFFLEditData")->trigger();
    EXPECT_FALSE(ui::WindowRegistry::isLoaded(u"frmFFLDataEntry"_s));
}

// Triggering the checkable item flips its mark at once; the switch's answer decides it.
TEST_F(MainMenuTest, TheEnabledMarkFollowsTheSwitch)
{
    QAction* enabled = item("mnuEnableSecurity");
    // With no administrator the switch refuses with one box, and the mark is cleared again,
    // although triggering a checkable action flips it.
    enabled->trigger();
    EXPECT_FALSE(enabled->isChecked());
    EXPECT_FALSE(m_session.securityEnabled());
    EXPECT_EQ(m_messages.texts().size(), 1);

    // With an administrator present, each trigger flips both the mark and the session's setting:
    // on, then off.
    addUser(u"Cy"_s, db::Value(u"pw"_s), 3);
    enabled->trigger();
    EXPECT_TRUE(enabled->isChecked());
    EXPECT_TRUE(m_session.securityEnabled());
    enabled->trigger();
    EXPECT_FALSE(enabled->isChecked());
    EXPECT_FALSE(m_session.securityEnabled());
}

}
}
