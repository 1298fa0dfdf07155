#include "core/login_dialog.h"
#include "core/password_check.h"
#include "data/first_run.h"
#include "data/session.h"
#include "platform/db/connection.h"
#include "platform/files/program_folder.h"
#include "platform/ui/message_service.h"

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
        LoginDialog login(m_session);
        login.show();
        login.findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(user);
        login.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
        login.findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
        return login.LoginSucceeded();
    }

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
    for (const Case& c :
         {Case{"Ann", "secret", true}, Case{"ann", "secret", false}, Case{"Ann", "secret ", false},
          Case{"Ann ", "secret", false}, Case{"Bob", "", false}, Case{"Cy", "hashed one", true},
          Case{"Cy", "hashed on", false}}) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password);
        ui::MessageRecorder messages;
        EXPECT_EQ(tryLogin(QString::fromLatin1(c.user), QString::fromLatin1(c.password)),
                  c.succeeds);
        EXPECT_EQ(messages.texts().size(), c.succeeds ? 0 : 1);
    }
}

TEST_F(LoginTest, AMatchRecordsTheLevelAndARefusalSelectsThePassword)
{
    ui::MessageRecorder messages;
    LoginDialog login(m_session);
    login.show();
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
    EXPECT_EQ(user->text(), QStringLiteral("Ann"));
    EXPECT_TRUE(password->hasFocus());
    EXPECT_EQ(password->selectedText(), QStringLiteral("wrong"));
    EXPECT_EQ(m_session.accessLevel(), data::AccessLevel::ReadOnly);

    password->setText(QStringLiteral("secret"));
    login.findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
    EXPECT_TRUE(login.LoginSucceeded());
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(m_session.accessLevel(), data::AccessLevel::DataEntry);
}

TEST_F(LoginTest, EscapeCountsAsCancel)
{
    LoginDialog login(m_session);
    login.show();
    QTest::keyClick(&login, Qt::Key_Escape);
    EXPECT_FALSE(login.LoginSucceeded());
    EXPECT_FALSE(login.isVisible());
}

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
        security.execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        security.execute(QStringLiteral("UPDATE Users SET accessLevel = 2.6 WHERE userID = 'Ann'"));
    }
    ASSERT_TRUE(tryLogin(QStringLiteral("Ann"), QStringLiteral("secret")));
    EXPECT_EQ(m_session.accessLevel(), data::AccessLevel::ReadOnly);
    EXPECT_FALSE(m_session.mayChangeData());
    EXPECT_FALSE(m_session.isAdministrator());
}

}
}
