/*
 * Tests the login dialog and the mapping from a stored access level to the session's level. The
 * fixture prepares a fresh program folder and adds three accounts to its security database. Ann
 * has the password stored as typed and level 2, Bob has a null password and level 3, and Cy has
 * the stored form from passwordStoredForm and level 3. tryLogin drives a new LoginDialog through
 * its named widgets. storedPassword reads the password column directly, so tests can see whether a
 * login rewrote a row.
 */
#include "core/login_dialog.h"
#include "core/password_check.h"
#include "data/first_run.h"
#include "data/session.h"
#include "platform/db/connection.h"
#include "platform/files/program_folder.h"
#include "platform/ui/message_service.h"
#include "support/read_only_folder.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace tessarine::core {
namespace {

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        files::ProgramFolder::set(m_dir.path());
        data::prepareProgramFolder(m_dir.path(), QString());
        db::Connection security =
            db::Connection::open(m_dir.filePath(QStringLiteral("security.mdb")));
        // Each of the three rows covers one stored form of the password: text as typed, null, and
        // the form passwordStoredForm makes.
        security.execute(
            QStringLiteral("INSERT INTO Users (userID, password, accessLevel) VALUES (?, ?, ?)"),
            {QStringLiteral("Ann"), QStringLiteral("secret"), 2});
        security.execute(
            QStringLiteral("INSERT INTO Users (userID, password, accessLevel) VALUES (?, ?, ?)"),
            {QStringLiteral("Bob"), db::Value::null(), 3});
        security.execute(
            QStringLiteral("INSERT INTO Users (userID, password, accessLevel) VALUES (?, ?, ?)"),
            {QStringLiteral("Cy"), passwordStoredForm(QStringLiteral("hashed one")), 3});
    }

    // Types the pair into a fresh dialog and presses OK; returns whether it logged in.
    bool tryLogin(const QString& user, const QString& password)
    {
        // A fresh dialog for each attempt, so text or a selection left by an earlier attempt does
        // not carry over.
        LoginDialog login(m_session);
        login.show();
        // The widgets are found by object name; a renamed widget makes findChild return null here.
        login.findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(user);
        login.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
        login.findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
        return login.succeeded();
    }

    QString storedPassword(const QString& user) const
    {
        // A new connection for each read, so it sees what the dialog's login wrote to the row.
        db::Connection security =
            db::Connection::open(m_dir.filePath(QStringLiteral("security.mdb")), true);
        db::Statement query =
            security.prepare(QStringLiteral("SELECT password FROM Users WHERE userID = ?"));
        query.bind(1, db::Value(user));
        // Gives an empty string when no row has that userID.
        return query.step() ? query.column(0).toString() : QString();
    }

    // m_dir is declared before m_session, so the session is destroyed first, while the folder
    // still exists.
    QTemporaryDir m_dir;
    data::Session m_session;
};

TEST_F(LoginTest, OnlyTheExactPairLogsIn)
{
    struct Case {
        const char* user;
        const char* password;
        bool succeeds;
    };
    // User names are matched with their case and without trimming on either side, a null password
    // does not match an empty entry, and Cy's stored form matches only its full plain password.
    for (const Case& c :
         {Case{"Ann", "secret", true}, Case{"ann", "secret", false}, Case{"Ann", "secret ", false},
          Case{"Ann ", "secret", false}, Case{"Bob", "", false}, Case{"Cy", "hashed one", true},
          Case{"Cy", "hashed on", false}}) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password);
        ui::MessageRecorder messages;
        EXPECT_EQ(tryLogin(QString::fromLatin1(c.user), QString::fromLatin1(c.password)),
                  c.succeeds);
        // Each refusal shows exactly one box; a login that succeeds shows none.
        EXPECT_EQ(messages.texts().size(), c.succeeds ? 0 : 1);
    }
}

TEST_F(LoginTest, AMatchRecordsTheLevelAndARefusalSelectsThePassword)
{
    ui::MessageRecorder messages;
    LoginDialog login(m_session);
    login.show();
    // The dialog is made the active window so that the focus check on the password box further
    // down can hold.
    QApplication::setActiveWindow(&login);
    auto* user = login.findChild<QLineEdit*>(QStringLiteral("txtUserName"));
    auto* password = login.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    user->setText(QStringLiteral("Ann"));
    password->setText(QStringLiteral("wrong"));
    login.findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();

    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("Invalid UserID/Password combination, try again!"));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Login"));
    // After a refusal the user name is kept, and the password box has the focus with all its text
    // selected, so typing replaces it; the level stays ReadOnly.
    EXPECT_EQ(user->text(), QStringLiteral("Ann"));
    EXPECT_TRUE(password->hasFocus());
    EXPECT_EQ(password->selectedText(), QStringLiteral("wrong"));
    EXPECT_EQ(m_session.accessLevel(), data::AccessLevel::ReadOnly);

    // Only the password is changed; the second OK closes the dialog and sets the level from Ann's
    // stored 2.
    password->setText(QStringLiteral("secret"));
    login.findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
    EXPECT_TRUE(login.succeeded());
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(m_session.accessLevel(), data::AccessLevel::DataEntry);
}

// A row an older version wrote with the password as typed is stored as a hash at the login it
// matches, and logs in with the same password from then on; a hash stays as it is.
TEST_F(LoginTest, APasswordStoredAsTypedIsStoredAsAHashAtItsLogin)
{
    ui::MessageRecorder messages;
    // Read before any login, so the end of the test can show that a login with Cy's stored form
    // leaves the row as it was.
    const QString cy = storedPassword(QStringLiteral("Cy"));

    ASSERT_TRUE(tryLogin(QStringLiteral("Ann"), QStringLiteral("secret")));
    const QString ann = storedPassword(QStringLiteral("Ann"));
    EXPECT_FALSE(isStoredAsTyped(ann)) << ann.toStdString();
    EXPECT_TRUE(passwordMatches(ann, QStringLiteral("secret")));
    EXPECT_TRUE(tryLogin(QStringLiteral("Ann"), QStringLiteral("secret")));
    EXPECT_FALSE(tryLogin(QStringLiteral("Ann"), QStringLiteral("Secret")));
    EXPECT_TRUE(tryLogin(QStringLiteral("Cy"), QStringLiteral("hashed one")));

    // Later logins leave the stored string exactly as the first login wrote it.
    EXPECT_EQ(storedPassword(QStringLiteral("Ann")), ann);
    EXPECT_EQ(storedPassword(QStringLiteral("Cy")), cy);
    EXPECT_EQ(messages.texts().size(), 1);  // the refusal of "Secret"
}

// A security database that cannot take the hash keeps the row as typed, and the user is let in
// without a box: nothing the user did is lost, and a later login stores the hash.
TEST_F(LoginTest, APasswordThatCannotBeStoredAsAHashStillLogsIn)
{
    ui::MessageRecorder messages;
    {
        // Inside this block the folder is read-only, so the security database cannot take the
        // rewritten row; where the folder cannot be made read-only the test is skipped.
        const testing::ReadOnlyFolder folder(m_dir.path());
        if (!folder.made())
            GTEST_SKIP() << "no folder can be made read-only here";
        EXPECT_TRUE(tryLogin(QStringLiteral("Ann"), QStringLiteral("secret")));
        EXPECT_EQ(m_session.accessLevel(), data::AccessLevel::DataEntry);
        EXPECT_EQ(storedPassword(QStringLiteral("Ann")), QStringLiteral("secret"));
        EXPECT_EQ(messages.texts(), QStringList());
    }
    // Once the folder is writable again, the next login stores the row in the form isStoredAsTyped
    // rejects.
    EXPECT_TRUE(tryLogin(QStringLiteral("Ann"), QStringLiteral("secret")));
    EXPECT_FALSE(isStoredAsTyped(storedPassword(QStringLiteral("Ann"))));
}

TEST_F(LoginTest, EscapeCountsAsCancel)
{
    LoginDialog login(m_session);
    login.show();
    QTest::keyClick(&login, Qt::Key_Escape);
    EXPECT_FALSE(login.succeeded());
    EXPECT_FALSE(login.isVisible());
}

// Only 1, 2 and 3, stored as integers, as whole reals such as 2.0 or as exact digit text such as
// '2', give their levels; 0, 4, null, fractions, padded text and other text all give ReadOnly, and
// 2.5 or 2.6 is not rounded.
TEST(AccessLevel, OnlyAWholeOneTwoOrThreeGivesItsLevel)
{
    using enum data::AccessLevel;
    const struct {
        const char* title;
        db::Value stored;
        data::AccessLevel level;
    } cases[] = {
        {"1", db::Value(1), ReadOnly},
        {"2", db::Value(2), DataEntry},
        {"3", db::Value(3), Administrator},
        {"0", db::Value(0), ReadOnly},
        {"4", db::Value(4), ReadOnly},
        {"Null", db::Value::null(), ReadOnly},
        {"2.0", db::Value(2.0), DataEntry},
        {"2.4", db::Value(2.4), ReadOnly},
        {"2.5", db::Value(2.5), ReadOnly},
        {"2.6", db::Value(2.6), ReadOnly},
        {"3.0", db::Value(3.0), Administrator},
        {"'2'", db::Value(QStringLiteral("2")), DataEntry},
        {"'1'", db::Value(QStringLiteral("1")), ReadOnly},
        {"'3'", db::Value(QStringLiteral("3")), Administrator},
        {"'2 '", db::Value(QStringLiteral("2 ")), ReadOnly},
        {"'x'", db::Value(QStringLiteral("x")), ReadOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(data::accessLevelFromStored(c.stored), c.level);
    }
}

// A security database written by another tool can hold a fraction the schema's check refuses.
TEST_F(LoginTest, AStoredFractionLogsInReadOnly)
{
    {
        db::Connection security =
            db::Connection::open(m_dir.filePath(QStringLiteral("security.mdb")));
        // This setting lets the UPDATE store 2.6 past the column's check; the connection ends at
        // the closing brace, before the login reads the row.
        security.execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        security.execute(QStringLiteral("UPDATE Users SET accessLevel = 2.6 WHERE userID = 'Ann'"));
    }
    // The login itself succeeds; only the level falls to ReadOnly, so both mayChangeData and
    // isAdministrator are false.
    ASSERT_TRUE(tryLogin(QStringLiteral("Ann"), QStringLiteral("secret")));
    EXPECT_EQ(m_session.accessLevel(), data::AccessLevel::ReadOnly);
    EXPECT_FALSE(m_session.mayChangeData());
    EXPECT_FALSE(m_session.isAdministrator());
}

}
}
