#include "core/ffl_data.h"
#include "core/show_main_window.h"
#include "core/startup.h"
#include "data/databases.h"
#include "data/first_run.h"
#include "data/run_state.h"
#include "platform/db/connection.h"
#include "platform/files/program_folder.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"
#include "platform/ui/window_registry.h"
#include "support/modal_answer.h"

#include <QDir>
#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <unistd.h>

namespace tessarine::core {
namespace {

using testing::clickWhenShown;

const QStringList tabCaptions = {QStringLiteral("Pictures"),    QStringLiteral("Description"),
                                 QStringLiteral("Receipt"),     QStringLiteral("Disposition"),
                                 QStringLiteral("List Edits"),  QStringLiteral("Statistics")};

// Stands in for the main window: only its tab control matters to the start-up.
QWidget* makeMainWindow()
{
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("frmCollection"));
    auto* tabs = new QTabBar(window);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    for (const QString& caption : tabCaptions)
        tabs->addTab(caption);
    (new QVBoxLayout(window))->addWidget(tabs);
    return window;
}

class StartupTest : public ::testing::Test {
public:
    void SetUp() override
    {
        m_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_dir->isValid());
        files::ProgramFolder::set(m_dir->path());
        data::prepareProgramFolder(m_dir->path(), QString());
        data::runState() = data::RunState{};
        setMainWindowFactory(makeMainWindow);
    }

    void TearDown() override
    {
        ui::WindowRegistry::unload(QStringLiteral("frmCollection"));
        ui::WindowRegistry::unload(QStringLiteral("frmSplash"));
        ui::WindowRegistry::unload(QStringLiteral("frmLogin"));
        data::runState().gFFL.reset();
        ui::step([] { data::CloseDatabases(); });
        data::runState() = data::RunState{};
    }

    QString file(const QString& name) const { return m_dir->filePath(name); }

    void onSecurity(const QString& sql)
    {
        db::Connection security = db::Connection::open(file(QStringLiteral("security.mdb")));
        security.execute(sql);
    }

    void onMain(const QString& sql)
    {
        db::Connection main = db::Connection::open(file(QStringLiteral("tarvex.mdb")));
        main.execute(sql);
    }

    // Security as an old database may hold it: a nullable flag.
    void replaceSecurityTable(const QString& enabledValue)
    {
        onSecurity(QStringLiteral("DROP TABLE System; CREATE TABLE System (enabled BOOLEAN);"
                                  "INSERT INTO System (enabled) VALUES (") + enabledValue + QStringLiteral(");"));
    }

    bool databaseCheckRan() const { return QFile::exists(file(QStringLiteral("tarvexGoodBackup.mdb"))); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

TEST_F(StartupTest, SecurityOffOpensTheMainWindowOnTheSavedTab)
{
    ui::MessageRecorder messages;
    onMain(QStringLiteral("UPDATE System SET defaultTab = 'List Edits'"));
    clickWhenShown(QStringLiteral("frmSplash"), QStringLiteral("cmdOK"));

    Main(false);

    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(data::runState().gblnSecurityEnabled, false);
    EXPECT_EQ(data::runState().gstrAccessLevel, QStringLiteral("3"));
    QWidget* window = loadedMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->findChild<QTabBar*>(QStringLiteral("SSTab1"))->currentIndex(), 4);
    EXPECT_FALSE(ui::WindowRegistry::isLoaded(QStringLiteral("frmSplash")));
    EXPECT_TRUE(databaseCheckRan());
}

TEST_F(StartupTest, SavedTabNamesAreComparedExactly)
{
    struct Case {
        const char* saved;
        int tab;
    };
    for (const Case& c : {Case{"Description", 1}, Case{"Receipt", 2}, Case{"Disposition", 3},
                          Case{"Statistics", 5}, Case{"statistics", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.saved);
        onMain(QStringLiteral("UPDATE System SET defaultTab = '%1'").arg(QString::fromLatin1(c.saved)));
        clickWhenShown(QStringLiteral("frmSplash"), QStringLiteral("cmdOK"));
        Main(false);
        ASSERT_NE(loadedMainWindow(), nullptr);
        EXPECT_EQ(loadedMainWindow()->findChild<QTabBar*>(QStringLiteral("SSTab1"))->currentIndex(), c.tab);
        TearDown();
        SetUp();
    }
}

TEST_F(StartupTest, AnEmptyFlagCountsAsSecurityOff)
{
    replaceSecurityTable(QStringLiteral("NULL"));
    clickWhenShown(QStringLiteral("frmSplash"), QStringLiteral("cmdOK"));

    Main(false);

    EXPECT_EQ(data::runState().gblnSecurityEnabled, false);
    EXPECT_EQ(data::runState().gstrAccessLevel, QStringLiteral("3"));
    EXPECT_NE(loadedMainWindow(), nullptr);
}

TEST_F(StartupTest, EarlyExitsShowTheirBoxAndRunNoDatabaseCheck)
{
    struct Case {
        const char* name;
        std::function<void(StartupTest&)> arrange;
        bool anotherCopy;
        QStringList texts;
        QStringList titles;
    };
    const QString loginFailed = QStringLiteral("Login Failed!  Tessarine will close when you click OK");
    const std::vector<Case> cases = {
        {"security on, login cancelled",
         [](StartupTest& t) {
             t.onSecurity(QStringLiteral("UPDATE System SET enabled = 1"));
             clickWhenShown(QStringLiteral("frmLogin"), QStringLiteral("cmdCancel"));
         },
         false, {loginFailed}, {QStringLiteral("Login Failed")}},
        {"security database missing",
         [](StartupTest& t) {
             QFile::remove(t.file(QStringLiteral("security.mdb")));
             clickWhenShown(QStringLiteral("frmLogin"), QStringLiteral("cmdCancel"));
         },
         false, {loginFailed}, {QStringLiteral("Login Failed")}},
        {"second copy", [](StartupTest&) {}, true,
         {QStringLiteral("Tessarine is already running!  This copy will close when you click OK")},
         {QStringLiteral("TARVEX Already Running")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::MessageRecorder messages;
        c.arrange(*this);

        Main(c.anotherCopy);

        EXPECT_EQ(messages.texts(), c.texts);
        QStringList titles;
        for (const ui::ShownMessage& shown : messages.shown())
            titles << shown.title;
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(loadedMainWindow(), nullptr);
        EXPECT_FALSE(ui::WindowRegistry::isLoaded(QStringLiteral("frmSplash")));
        EXPECT_FALSE(databaseCheckRan());
        TearDown();
        SetUp();
    }
}

TEST_F(StartupTest, AWrongPasswordKeepsTheLoginOpenAndAMatchSetsTheLevel)
{
    ui::MessageRecorder messages;
    onSecurity(QStringLiteral("UPDATE System SET enabled = 1;"
                              "INSERT INTO Users (userID, password, accessLevel) VALUES ('Ann', 'pw', 2)"));
    testing::whenShown(QStringLiteral("frmLogin"), [](QWidget* login) {
        login->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QStringLiteral("Ann"));
        login->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("PW"));
        login->findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
        login->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("pw"));
        clickWhenShown(QStringLiteral("frmSplash"), QStringLiteral("cmdOK"));
        login->findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
    });

    Main(false);

    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Invalid UserID/Password combination, try again!")});
    EXPECT_EQ(data::runState().gstrAccessLevel, QStringLiteral("2"));
    EXPECT_NE(loadedMainWindow(), nullptr);
}

TEST_F(StartupTest, AMissingDatabaseOrSettingsRowEndsWithTheStartupDatabaseError)
{
    const QString databaseError = QStringLiteral("Database Error.  Please contact support@tessarine.example");
    const std::vector<std::pair<const char*, std::function<void(StartupTest&)>>> cases = {
        {"empty System table", [](StartupTest& t) { t.onMain(QStringLiteral("DELETE FROM System")); }},
        {"no main database", [](StartupTest& t) { QFile::remove(t.file(QStringLiteral("tarvex.mdb"))); }},
    };
    for (const auto& [name, arrange] : cases) {
        SCOPED_TRACE(name);
        ui::MessageRecorder messages;
        arrange(*this);

        Main(false);

        ASSERT_FALSE(messages.texts().isEmpty());
        EXPECT_EQ(messages.texts().constLast(), databaseError);
        EXPECT_EQ(messages.shown().back().title, QStringLiteral("TARVEX Startup Database Error"));
        EXPECT_EQ(loadedMainWindow(), nullptr);
        EXPECT_FALSE(ui::WindowRegistry::isLoaded(QStringLiteral("frmSplash")));
        TearDown();
        SetUp();
    }
}

TEST_F(StartupTest, AMainDatabaseThatOpensReadOnlyIsToldAtStartUp)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the owner's write permission does not bind root";
    ASSERT_TRUE(QFile::setPermissions(file(QStringLiteral("tarvex.mdb")), QFile::ReadOwner));
    ui::MessageRecorder messages;
    clickWhenShown(QStringLiteral("frmSplash"), QStringLiteral("cmdOK"));

    Main(false);

    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("can only be read"))) << messages.texts()[0].toStdString();
    EXPECT_NE(loadedMainWindow(), nullptr);
}

}
}
