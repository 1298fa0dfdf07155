/*
 * Exercises the users window over the security database with three accounts stored in this order:
 * Carol at level 2, Alice at 3 and Bob at 1. The window browses them as Alice, Bob, Carol. Its
 * level combo lists Read Only, Read/Write and Administrator for levels 1 to 3, so a combo index is
 * the level minus one. Tests press buttons and keys by object name, read stored rows back through
 * the base fixture, and check boxes caught by a recorder that lives as long as the fixture. The
 * last pair checks the status-bar layout in twips.
 */
#include "core/login_dialog.h"
#include "core/password_check.h"
#include "core/user_admin_window.h"
#include "core_windows_fixture.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/message_service.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <sodium.h>

using namespace Qt::StringLiterals;

namespace tessarine::core {
namespace {

class UsersWindowTest : public testing::CoreWindowsTest {
protected:
    void SetUp() override
    {
        CoreWindowsTest::SetUp();
        // Passwords go in as plain text, so a test can show that an edit without a typed password
        // leaves the stored text untouched.
        addUser(u"Carol"_s, db::Value(u"carol pw"_s), 2);
        addUser(u"Alice"_s, db::Value(u"alice pw"_s), 3);
        addUser(u"Bob"_s, db::Value(u"bob pw"_s), 1);
    }

    // The window over the rows as they are now, shown so its keys and states are live.
    std::unique_ptr<UsersWindow> open()
    {
        auto window = std::make_unique<UsersWindow>(m_session);
        window->show();
        return window;
    }

    static void click(UsersWindow& window, const char* button)
    {
        auto* found = window.findChild<QAbstractButton*>(QString::fromLatin1(button));
        ASSERT_NE(found, nullptr) << button;
        // A hidden or disabled button fails the test; ASSERT returns only from this helper, so the
        // calling test carries on.
        ASSERT_TRUE(found->isVisible() && found->isEnabled()) << button;
        found->click();
    }
    static QLineEdit* box(UsersWindow& window, int index)
    {
        // Index 0 is the user ID box and index 1 the password box; index 2 stays hidden.
        return window.findChild<QLineEdit*>(u"txtFields_"_s + QString::number(index));
    }
    static QComboBox* levels(UsersWindow& window)
    {
        return window.findChild<QComboBox*>(u"cmbAccessLevel"_s);
    }
    static QString status(UsersWindow& window)
    {
        return window.findChild<QLabel*>(u"lblStatus"_s)->text();
    }
    // The user ID and the level the window shows.
    static QString shown(UsersWindow& window)
    {
        return box(window, 0)->text() + u':' + levels(window)->currentText();
    }
    // Picks a level as the user does.
    static void pickLevel(UsersWindow& window, int index)
    {
        levels(window)->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // signal is emitted by hand.
        emit levels(window)->activated(index);
    }
    static void press(UsersWindow& window, Qt::Key key,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Falls back to the window itself when no child has focus.
        QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, key, modifiers);
    }

    // Records every box shown while the test runs.
    ui::MessageRecorder m_messages;
};

TEST_F(UsersWindowTest, OpensBrowsingOnTheFirstUserWithoutRevealingItsPassword)
{
    for (const bool securityOn : {false, true}) {
        m_session.setSecurityEnabled(securityOn);
        auto window = open();
        EXPECT_EQ(window->windowTitle(), u"Tessarine Users"_s);
        EXPECT_EQ(window->findChild<QLabel*>(u"Label1"_s)->text(), u"Security is currently "_s);
        EXPECT_EQ(window->findChild<QLabel*>(u"lblEnabled"_s)->text(),
                  securityOn ? u"Enabled"_s : u"Disabled"_s);
        // Alice comes first even though Carol was stored first.
        EXPECT_EQ(shown(*window), u"Alice:Administrator"_s);
        EXPECT_EQ(status(*window), u"Record: 1"_s);
        QLineEdit* password = box(*window, 1);
        // The stored password is never put in the box; the placeholder only hints that one exists.
        EXPECT_EQ(password->text(), QString());
        EXPECT_EQ(password->placeholderText(), u"********"_s);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(box(*window, 2)->isHidden());
        for (QWidget* input :
             {static_cast<QWidget*>(box(*window, 0)), static_cast<QWidget*>(password),
              static_cast<QWidget*>(levels(*window))})
            EXPECT_FALSE(input->isEnabled());
        for (const char* name : {"cmdAdd", "cmdEdit", "cmdDelete", "cmdRefresh", "cmdClose"})
            EXPECT_TRUE(window->findChild<QWidget*>(QString::fromLatin1(name))->isVisible())
                << name;
        for (const char* name : {"cmdUpdate", "cmdCancel"})
            EXPECT_FALSE(window->findChild<QWidget*>(QString::fromLatin1(name))->isVisible())
                << name;
        EXPECT_EQ(levels(*window)->count(), 3);
        // Index 1 is level 2.
        EXPECT_EQ(levels(*window)->itemText(1), u"Read/Write"_s);
    }
}

TEST_F(UsersWindowTest, AnAddedUserIsStoredLastWithAHashedPasswordAndTheLevelShown)
{
    auto window = open();
    click(*window, "cmdNext");  // Bob, Read Only
    click(*window, "cmdAdd");
    EXPECT_EQ(status(*window), u"Add record"_s);
    EXPECT_EQ(shown(*window), u":Read Only"_s);  // the level of the row before Add
    EXPECT_TRUE(box(*window, 0)->isEnabled());
    // Moving between rows is disabled while a row is being added.
    EXPECT_FALSE(window->findChild<QWidget*>(u"cmdNext"_s)->isEnabled());
    box(*window, 0)->setText(u"Aaron"_s);
    box(*window, 1)->setText(u"new secret"_s);
    // Index 1 stores level 2.
    pickLevel(*window, 1);
    click(*window, "cmdUpdate");

    // The new row is stored after the three existing ones.
    EXPECT_EQ(users(), (QStringList{u"Carol:2"_s, u"Alice:3"_s, u"Bob:1"_s, u"Aaron:2"_s}));
    const QString stored = storedPassword(u"Aaron"_s);
    // The password is stored as a libsodium password-hash string, which passwordMatches verifies.
    EXPECT_TRUE(stored.startsWith(QString::fromLatin1(crypto_pwhash_STRPREFIX)));
    EXPECT_TRUE(passwordMatches(stored, u"new secret"_s));
    EXPECT_EQ(shown(*window), u"Aaron:Read/Write"_s);
    // The added row keeps position 4 until Refresh reorders the rows, which puts Aaron first at
    // Record 1.
    EXPECT_EQ(status(*window), u"Record: 4"_s);
    // The password box is cleared again after saving.
    EXPECT_EQ(box(*window, 1)->text(), QString());
    EXPECT_FALSE(box(*window, 0)->isEnabled());

    click(*window, "cmdRefresh");
    EXPECT_EQ(shown(*window), u"Aaron:Read/Write"_s);
    EXPECT_EQ(status(*window), u"Record: 1"_s);
    EXPECT_EQ(m_messages.texts(), QStringList());
}

// On an empty table no level is shown; the new account gets the least one, not a level 0.
TEST_F(UsersWindowTest, AnAccountAddedWithoutALevelIsReadOnly)
{
    openSecurity().execute(u"DELETE FROM Users"_s);
    auto window = open();
    // -1: no level is selected when the table is empty.
    EXPECT_EQ(levels(*window)->currentIndex(), -1);
    click(*window, "cmdAdd");
    box(*window, 0)->setText(u"Dee"_s);
    click(*window, "cmdUpdate");
    // Saved at level 1, the lowest level.
    EXPECT_EQ(users(), QStringList{u"Dee:1"_s});
    // Nothing typed: the empty password, hashed, with which the account logs in.
    EXPECT_TRUE(storedPassword(u"Dee"_s).startsWith(QString::fromLatin1(crypto_pwhash_STRPREFIX)));
    window.reset();
    LoginDialog login(m_session);
    login.findChild<QLineEdit*>(u"txtUserName"_s)->setText(u"Dee"_s);
    // Only the user name is typed, and the empty password matches the stored hash.
    login.findChild<QAbstractButton*>(u"cmdOK"_s)->click();
    EXPECT_TRUE(login.succeeded());
    EXPECT_EQ(m_messages.texts(), QStringList());
}

TEST_F(UsersWindowTest, EditingKeepsThePasswordUnlessOneIsTyped)
{
    auto window = open();
    click(*window, "cmdEdit");
    EXPECT_EQ(status(*window), u"Edit record"_s);
    box(*window, 0)->setText(u"Alicia"_s);
    click(*window, "cmdUpdate");
    // The stored text is still the plain 'alice pw', not rehashed.
    EXPECT_EQ(storedPassword(u"Alicia"_s), u"alice pw"_s);
    EXPECT_EQ(status(*window), u"Edit record"_s);  // no move since

    click(*window, "cmdEdit");
    box(*window, 1)->setText(u"changed"_s);
    pickLevel(*window, 0);
    click(*window, "cmdUpdate");
    // A typed password replaces the old one with a new hash.
    EXPECT_TRUE(passwordMatches(storedPassword(u"Alicia"_s), u"changed"_s));
    EXPECT_FALSE(passwordMatches(storedPassword(u"Alicia"_s), u"alice pw"_s));
    // Combo index 0 stored level 1 for Alicia.
    EXPECT_EQ(users(), (QStringList{u"Carol:2"_s, u"Alicia:1"_s, u"Bob:1"_s}));
}

TEST_F(UsersWindowTest, CancelDropsTheChangeAndGoesToTheRowOfTheLastAdd)
{
    auto window = open();
    click(*window, "cmdLast");  // Carol
    click(*window, "cmdEdit");
    box(*window, 0)->setText(u"Zoe"_s);
    click(*window, "cmdCancel");
    EXPECT_EQ(shown(*window), u"Alice:Administrator"_s);  // no Add yet: the first row

    click(*window, "cmdNext");  // Bob
    click(*window, "cmdAdd");
    box(*window, 0)->setText(u"Zoe"_s);
    click(*window, "cmdCancel");
    // Cancelling an Add returns to the row the Add started from.
    EXPECT_EQ(shown(*window), u"Bob:Read Only"_s);

    click(*window, "cmdLast");
    click(*window, "cmdEdit");
    click(*window, "cmdCancel");
    EXPECT_EQ(shown(*window), u"Bob:Read Only"_s);  // the row saved by that Add
    EXPECT_EQ(users(), (QStringList{u"Carol:2"_s, u"Alice:3"_s, u"Bob:1"_s}));
    EXPECT_FALSE(box(*window, 0)->isEnabled());
}

TEST_F(UsersWindowTest, ARowTheDatabaseRefusesIsDroppedWithoutAWord)
{
    // The trigger makes SQLite abort any insert of user Bad.
    openSecurity().execute(u"CREATE TRIGGER refuse BEFORE INSERT ON Users WHEN NEW.userID = 'Bad' "
                           u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    auto window = open();
    click(*window, "cmdAdd");
    box(*window, 0)->setText(u"Bad"_s);
    click(*window, "cmdUpdate");
    // No box and no new row, and the window is back to browsing, on Carol.
    EXPECT_EQ(m_messages.texts(), QStringList());
    EXPECT_EQ(users().size(), 3);
    EXPECT_TRUE(window->findChild<QWidget*>(u"cmdAdd"_s)->isVisible());
    EXPECT_EQ(shown(*window), u"Carol:Read/Write"_s);
}

TEST_F(UsersWindowTest, DeleteTakesTheRowAtOnceAndTheLastOneShowsTheError)
{
    auto window = open();
    click(*window, "cmdLast");
    click(*window, "cmdDelete");
    EXPECT_EQ(shown(*window), u"Bob:Read Only"_s);  // past the end: the last row
    click(*window, "cmdDelete");
    EXPECT_EQ(shown(*window), u"Alice:Administrator"_s);
    EXPECT_EQ(status(*window), u"Record: 1"_s);
    // Deleting the only row empties the table, and the box shows the no-current-row error.
    click(*window, "cmdDelete");
    EXPECT_EQ(users(), QStringList{});
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].text, db::DbError::noCurrentRow().description());
    EXPECT_EQ(m_messages.shown()[0].title, u"Tessarine"_s);
    // The deleted row is left: nothing is shown, and the status has the no-row position.
    EXPECT_EQ(box(*window, 0)->text(), QString());
    EXPECT_EQ(box(*window, 2)->text(), QString());
    // The status reads "Record: " followed by Recordset::PosUnknown.
    EXPECT_EQ(status(*window), u"Record: "_s + QString::number(db::Recordset::PosUnknown));
}

TEST_F(UsersWindowTest, NavigationStopsAtBothEnds)
{
    auto window = open();
    // Previous on the first row stays on Alice and shows no box.
    click(*window, "cmdPrevious");
    EXPECT_EQ(shown(*window), u"Alice:Administrator"_s);
    click(*window, "cmdNext");
    click(*window, "cmdNext");
    // The third Next, past Carol, stays on Carol.
    click(*window, "cmdNext");
    EXPECT_EQ(shown(*window), u"Carol:Read/Write"_s);
    EXPECT_EQ(status(*window), u"Record: 3"_s);
    click(*window, "cmdFirst");
    EXPECT_EQ(status(*window), u"Record: 1"_s);
    EXPECT_EQ(m_messages.texts(), QStringList());

    openSecurity().execute(u"DELETE FROM Users"_s);
    auto empty = open();
    click(*empty, "cmdNext");
    click(*empty, "cmdPrevious");
    // An empty table shows an empty ID and level, and moving shows no box.
    EXPECT_EQ(shown(*empty), u":"_s);
    EXPECT_EQ(m_messages.texts(), QStringList());
}

TEST_F(UsersWindowTest, KeysNavigateAndCloseOnlyWhileBrowsing)
{
    auto window = open();
    // Each key moves from the row the previous key left. Down and Up step one row, Home and End go
    // to the ends, PageDown from Bob reaches Carol, Ctrl+PageUp goes to Alice, Ctrl+Down jumps
    // from Alice to Carol, and Ctrl+Shift+Up steps back to Bob.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* row;
    } keys[] = {
        {Qt::Key_Down, Qt::NoModifier, "Bob"},
        {Qt::Key_PageDown, Qt::NoModifier, "Carol"},
        {Qt::Key_Up, Qt::NoModifier, "Bob"},
        {Qt::Key_Home, Qt::NoModifier, "Alice"},
        {Qt::Key_End, Qt::NoModifier, "Carol"},
        {Qt::Key_PageUp, Qt::ControlModifier, "Alice"},
        {Qt::Key_Down, Qt::ControlModifier, "Carol"},
        {Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, "Bob"},
    };
    for (const auto& k : keys) {
        press(*window, k.key, k.modifiers);
        EXPECT_EQ(box(*window, 0)->text(), QString::fromLatin1(k.row)) << k.key;
    }

    // While editing, the movement keys and Escape are ignored: the row stays Bob and the window
    // stays open.
    click(*window, "cmdEdit");
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                              Qt::Key_PageDown, Qt::Key_Escape})
        press(*window, key);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(status(*window), u"Edit record"_s);
    EXPECT_EQ(box(*window, 0)->text(), u"Bob"_s);

    click(*window, "cmdCancel");
    // Back to browsing, Escape closes the window.
    press(*window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(UsersWindowTest, OnlyAnAdministratorChangesAccounts)
{
    m_session.setAccessLevel(data::AccessLevel::DataEntry);
    auto window = open();
    // For DataEntry the buttons are visible and enabled, but Add and Delete change nothing.
    click(*window, "cmdAdd");
    click(*window, "cmdDelete");
    EXPECT_TRUE(window->findChild<QWidget*>(u"cmdAdd"_s)->isVisible());
    EXPECT_EQ(users().size(), 3);
}

TEST_F(UsersWindowTest, AnUnreadableSecurityDatabaseIsReportedAndTheWindowDoesNotOpen)
{
    ASSERT_TRUE(QFile::remove(file(u"security.mdb"_s)));
    UsersWindow window(m_session);
    // The missing file is reported in one box, and exec returns Rejected without the window
    // opening.
    EXPECT_EQ(window.exec(), QDialog::Rejected);
    EXPECT_EQ(m_messages.shown().size(), 1u);
}

TEST(UsersStatusBar, FollowsTheWindowWidth)
{
    // In these cases the status label is 1500 twips narrower than the window (7780 gives 6280 and
    // 1500 gives 0), while 1000, which would go negative, keeps the laid-out 3360. Next sits 700
    // past the status width and Last 340 past Next.
    const struct {
        double windowWidth;
        float status;
        float next;
        float last;
    } cases[] = {{7780, 6280, 6980, 7320}, {1500, 0, 700, 1040}, {1000, 3360, 4060, 4400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowWidth);
        ui::TwipsGeometry geometry;
        geometry.set(u"lblStatus"_s, ui::TwipsRect::of(690, 0, 3360, 285));
        geometry.set(u"cmdNext"_s, ui::TwipsRect::of(4050, 0, 345, 300));
        geometry.set(u"cmdLast"_s, ui::TwipsRect::of(4395, 0, 345, 300));
        arrangeUsersStatusBar(geometry, c.windowWidth);
        EXPECT_EQ(geometry.rect(u"lblStatus"_s).width, c.status);
        EXPECT_EQ(geometry.rect(u"cmdNext"_s).left, c.next);
        EXPECT_EQ(geometry.rect(u"cmdLast"_s).left, c.last);
    }
}

TEST_F(UsersWindowTest, TheShownWindowHasItsStatusBarLaidOut)
{
    auto window = open();
    // These values match the 7780-twip case above.
    EXPECT_EQ(window->controlGeometry().rect(u"lblStatus"_s).width, 6280.0f);
    EXPECT_EQ(window->controlGeometry().rect(u"cmdLast"_s).left, 7320.0f);
}

}
}
