/*
 * Runs the full start-up against the fixture's folder and checks what the user sees. This covers
 * box texts and titles in order, the access level the session ends with, whether the main window
 * and splash stay loaded, and which files change. Answers to the splash and the login are armed
 * before startUp runs, so each is answered when it appears. Cases expected to stop early arm no
 * splash answer. Looped cases call TearDown and SetUp between iterations, so every case begins
 * from a newly laid-out folder.
 */
#include "startup_fixture.h"

#include "core/close_down.h"
#include "core/database_check.h"
#include "core/ffl_data.h"
#include "core/startup.h"
#include "platform/ui/message_service.h"
#include "support/modal_answer.h"
#include "support/read_only_folder.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>

#include <functional>

#include <unistd.h>

namespace tessarine::core {
namespace {

using testing::clickWhenShown;

// The opening text of every box titled as a start-up database error; the cause follows after two
// CR-LF pairs.
const QString databaseError =
    QStringLiteral("Database Error.  Please contact support@tessarine.example");

TEST_F(StartupTest, SecurityOffOpensTheMainWindowOnTheSavedTab)
{
    ui::MessageRecorder messages;
    onMain(QStringLiteral("UPDATE System SET defaultTab = 'List Edits'"));
    // Armed ahead of startUp so the splash is answered as soon as it appears.
    clickWhenShown(QStringLiteral("frmSplash"), QStringLiteral("cmdOK"));

    startUp(m_session, noOtherCopy);

    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(m_session.securityEnabled(), false);
    // With security off there is no login, and the session runs as administrator.
    EXPECT_EQ(m_session.accessLevel(), data::AccessLevel::Administrator);
    QWidget* window = loadedMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // 'List Edits' is the fifth caption, so the saved tab selects index 4.
    EXPECT_EQ(window->findChild<QTabBar*>(QStringLiteral("SSTab1"))->currentIndex(), 4);
    EXPECT_FALSE(ui::WindowRegistry::isLoaded(QStringLiteral("frmSplash")));
    EXPECT_TRUE(databaseCheckRan());
}

// What the utilities do around a restore, through the handle the start-up hands the window.
TEST_F(StartupTest, TheHandleHandedToTheMainWindowClosesItAndShowsANewOne)
{
    std::vector<MainWindowHandle> handed;
    // Wraps the fixture factory to record every handle the start-up passes in; each show through a
    // handle calls the factory again.
    setMainWindowFactory([&handed](data::Session& session, const MainWindowHandle& handle) {
        handed.push_back(handle);
        return makeMainWindow(session, handle);
    });
    clickWhenShown(QStringLiteral("frmSplash"), QStringLiteral("cmdOK"));
    startUp(m_session, noOtherCopy);
    ASSERT_EQ(handed.size(), 1u);
    QPointer<QWidget> first = loadedMainWindow();
    ASSERT_NE(first, nullptr);
    // The handle reaches the collection data of the window it showed.
    EXPECT_EQ(handed[0].collectionData(),
              &dynamic_cast<ShowableMainWindow*>(first.data())->collectionData());

    handed[0].close();
    // Once closed, the handle has neither a window nor collection data.
    EXPECT_EQ(loadedMainWindow(), nullptr);
    EXPECT_EQ(handed[0].collectionData(), nullptr);
    // The closed window is removed by a deferred delete, so the QPointer clears only after those
    // events are processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // Closing an already closed handle is exercised here and must not fail.
    handed[0].close();

    // A changed saved tab and reopened databases: the window the handle shows next must read
    // 'Receipt', giving index 2.
    onMain(QStringLiteral("UPDATE System SET defaultTab = 'Receipt'"));
    m_session.openDatabases();
    handed[0].show();
    ASSERT_EQ(handed.size(), 2u);
    QWidget* second = loadedMainWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->findChild<QTabBar*>(QStringLiteral("SSTab1"))->currentIndex(), 2);
}
TEST_F(StartupTest, SavedTabNamesAreComparedExactly)
{
    struct Case {
        const char* saved;
        int tab;
    };
    // Matching is case sensitive: 'statistics' and an empty name both fall back to the first tab,
    // index 0.
    for (const Case& c : {Case{"Description", 1}, Case{"Receipt", 2}, Case{"Disposition", 3},
                          Case{"Statistics", 5}, Case{"statistics", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.saved);
        onMain(QStringLiteral("UPDATE System SET defaultTab = '%1'")
                   .arg(QString::fromLatin1(c.saved)));
        clickWhenShown(QStringLiteral("frmSplash"), QStringLiteral("cmdOK"));
        startUp(m_session, noOtherCopy);
        ASSERT_NE(loadedMainWindow(), nullptr);
        EXPECT_EQ(loadedMainWindow()->findChild<QTabBar*>(QStringLiteral("SSTab1"))->currentIndex(),
                  c.tab);
        // A new folder and session for every case; the fixture's own TearDown still runs after the
        // last one.
        TearDown();
        SetUp();
    }
}

TEST_F(StartupTest, AnEmptyFlagCountsAsSecurityOff)
{
    // An empty flag must read as off, which gives an administrator session and a main window.
    replaceSecurityTable(QStringLiteral("NULL"));
    clickWhenShown(QStringLiteral("frmSplash"), QStringLiteral("cmdOK"));

    startUp(m_session, noOtherCopy);

    EXPECT_EQ(m_session.securityEnabled(), false);
    EXPECT_EQ(m_session.accessLevel(), data::AccessLevel::Administrator);
    EXPECT_NE(loadedMainWindow(), nullptr);
}

// A login that the security database refuses, then Cancel.
void tryALoginAndCancel()
{
    testing::whenShown(QStringLiteral("frmLogin"), [](QWidget* login) {
        // No password is typed, so OK draws the refusal box before Cancel ends the login.
        login->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QStringLiteral("Ann"));
        login->findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
        login->findChild<QAbstractButton*>(QStringLiteral("cmdCancel"))->click();
    });
}

TEST_F(StartupTest, EarlyExitsShowTheirBoxAndRunNoDatabaseCheck)
{
    struct Case {
        const char* name;
        std::function<void(StartupTest&)> arrange;
        // What the second-copy test reports for this case; true ends the start after a single box.
        bool anotherCopy;
        QStringList texts;
        QStringList titles;
    };
    const QString loginFailed =
        QStringLiteral("Login Failed!  Tessarine will close when you click OK");
    const QString refusal = QStringLiteral("Invalid UserID/Password combination, try again!");
    // The program folder differs from case to case.
    const QString securityMissing =
        QStringLiteral("\r\n\r\nThe database FOLDER/security.mdb is missing.");
    const QString securityDamaged =
        QStringLiteral("\r\n\r\nThe database FOLDER/security.mdb is damaged.");
    // Boxes are listed in the order shown. A missing or empty security file gives both the login
    // refusal and the login failure, and each ends with a note naming that file.
    const std::vector<Case> cases = {
        {"security on, login cancelled",
         [](StartupTest& t) {
             t.onSecurity(QStringLiteral("UPDATE System SET enabled = 1"));
             clickWhenShown(QStringLiteral("frmLogin"), QStringLiteral("cmdCancel"));
         },
         false,
         {loginFailed},
         {QStringLiteral("Login Failed")}},
        {"security database missing",
         [](StartupTest& t) {
             QFile::remove(t.file(QStringLiteral("security.mdb")));
             tryALoginAndCancel();
         },
         false,
         {refusal + securityMissing, loginFailed + securityMissing},
         {QStringLiteral("Login"), QStringLiteral("Login Failed")}},
        {"security database of zero bytes",
         [](StartupTest& t) {
             // resize(0) cuts the security file to zero bytes, which is reported as damaged rather
             // than missing.
             QFile(t.file(QStringLiteral("security.mdb"))).resize(0);
             tryALoginAndCancel();
         },
         false,
         {refusal + securityDamaged, loginFailed + securityDamaged},
         {QStringLiteral("Login"), QStringLiteral("Login Failed")}},
        {"second copy",
         [](StartupTest&) {},
         true,
         {QStringLiteral("Tessarine is already running!  This copy will close when you click OK")},
         {QStringLiteral("TARVEX Already Running")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::MessageRecorder messages;
        c.arrange(*this);

        // For this case, c.anotherCopy replaces the fixture's second-copy test.
        startUp(m_session, [&c] { return c.anotherCopy; });

        // The case texts are copied because c is const, and FOLDER becomes this case's temporary
        // path.
        EXPECT_EQ(messages.texts(),
                  QStringList(c.texts).replaceInStrings(QStringLiteral("FOLDER"), m_dir->path()));
        QStringList titles;
        for (const ui::ShownMessage& shown : messages.shown())
            titles << shown.title;
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(loadedMainWindow(), nullptr);
        EXPECT_FALSE(ui::WindowRegistry::isLoaded(QStringLiteral("frmSplash")));
        // None of these exits reached the database check, so no good backup exists.
        EXPECT_FALSE(databaseCheckRan());
        TearDown();
        SetUp();
    }
}

TEST_F(StartupTest, AWrongPasswordKeepsTheLoginOpenAndAMatchSetsTheLevel)
{
    ui::MessageRecorder messages;
    // Ann is stored at level 2, which the session reads as DataEntry.
    onSecurity(QStringLiteral(
        "UPDATE System SET enabled = 1;"
        "INSERT INTO Users (userID, password, accessLevel) VALUES ('Ann', 'pw', 2)"));
    testing::whenShown(QStringLiteral("frmLogin"), [](QWidget* login) {
        login->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QStringLiteral("Ann"));
        // Passwords are compared case-sensitively: PW is refused, and the dialog stays open for a
        // second try.
        login->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("PW"));
        login->findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
        login->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("pw"));
        // Armed only now, so the splash is answered after the accepted login.
        clickWhenShown(QStringLiteral("frmSplash"), QStringLiteral("cmdOK"));
        login->findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
    });

    startUp(m_session, noOtherCopy);

    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Invalid UserID/Password combination, try again!")});
    EXPECT_EQ(m_session.accessLevel(), data::AccessLevel::DataEntry);
    EXPECT_NE(loadedMainWindow(), nullptr);
}

// A folder without its main database is told so before the login, with the good backup that
// survives, and the start ends there: no check, no splash, no login.
TEST_F(StartupTest, AMissingMainDatabaseIsToldFirstWithTheGoodBackupKept)
{
    struct Case {
        const char* name;
        const char* goodBackup;  // as spelled on disk; none when empty
        bool securityOn;
        QString note;  // after "is missing."; BACKUP stands for the good backup's path
    };
    const std::vector<Case> cases = {
        {"no good backup", "", false, {}},
        {"a good backup, security on", "tarvexGoodBackup.mdb", true,
         QStringLiteral("  The good backup BACKUP was kept: bring it back with Utilities > "
                        "Restore, or by copying it to DATABASE.")},
        {"a good backup spelled in capitals", "TARVEXGoodBackup.mdb", false,
         QStringLiteral("  The good backup BACKUP was kept: bring it back with Utilities > "
                        "Restore, or by copying it to DATABASE.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString database = file(QStringLiteral("tarvex.mdb"));
        // An empty goodBackup name means the database is removed below rather than renamed.
        const QString goodBackup = file(QString::fromLatin1(c.goodBackup));
        if (c.securityOn)
            onSecurity(QStringLiteral("UPDATE System SET enabled = 1"));
        if (*c.goodBackup)
            ASSERT_TRUE(QFile::rename(database, goodBackup));
        else
            ASSERT_TRUE(QFile::remove(database));
        // Taken before the start, to show that the start leaves the kept backup byte for byte as
        // it was.
        const QByteArray keptBackup = contents(goodBackup);
        ui::MessageRecorder messages;

        startUp(m_session, noOtherCopy);

        // Only one box: the start stops before the splash and the login, even when security is on.
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, QStringLiteral("TARVEX Startup Database Error"));
        // The capitals case shows that the backup is found whatever the case of its name, and that
        // the note gives the name as spelled on disk.
        EXPECT_EQ(messages.texts()[0],
                  databaseError + QStringLiteral("\r\n\r\nThe database ") + database
                      + QStringLiteral(" is missing.")
                      + QString(c.note)
                            .replace(QStringLiteral("BACKUP"), goodBackup)
                            .replace(QStringLiteral("DATABASE"), database));
        EXPECT_EQ(contents(goodBackup), keptBackup);
        // The start does not recreate the missing database.
        EXPECT_FALSE(QFile::exists(database));
        EXPECT_EQ(loadedMainWindow(), nullptr);
        EXPECT_FALSE(ui::WindowRegistry::isLoaded(QStringLiteral("frmSplash")));
        EXPECT_FALSE(ui::WindowRegistry::isLoaded(QStringLiteral("frmLogin")));
        TearDown();
        SetUp();
    }
}

// The good backup an earlier start kept is replaced by the collection alone: any other main
// database leaves it byte for byte, and both boxes name the database and what is wrong.
TEST_F(StartupTest, OnlyTheCollectionReplacesTheGoodBackup)
{
    struct Case {
        const char* name;
        std::function<void(StartupTest&)> spoil;
        QString problem;  // empty for a sound database
    };
    const std::vector<Case> cases = {
        {"the collection", [](StartupTest&) {}, {}},
        {"zero bytes", [](StartupTest& t) { t.replaceMain({}); }, QStringLiteral("is damaged.")},
        {"truncated before its System table",
         [](StartupTest& t) {
             const qint64 pageSize = t.mainScalar(QStringLiteral("PRAGMA page_size"));
             // Cuts the file so it ends just before the System table's root page: with a root page
             // of 5 and 4096-byte pages, 16384 bytes remain.
             const qint64 systemPage = t.mainScalar(
                 QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = 'System'"));
             ASSERT_TRUE(
                 QFile::resize(t.file(QStringLiteral("tarvex.mdb")), (systemPage - 1) * pageSize));
         },
         QStringLiteral("is damaged.")},
        {"not a database", [](StartupTest& t) { t.replaceMain(QByteArray(8192, 'x')); },
         QStringLiteral("is not a Tessarine database.")},
        {"Firearm dropped", [](StartupTest& t) { t.onMain(QStringLiteral("DROP TABLE Firearm")); },
         QStringLiteral("is damaged.")},
        {"System empty", [](StartupTest& t) { t.onMain(QStringLiteral("DELETE FROM System")); },
         QStringLiteral("is damaged.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString database = file(QStringLiteral("tarvex.mdb"));
        const QString goodBackup = file(QStringLiteral("tarvexGoodBackup.mdb"));
        // Colt goes into the good backup made by the check below; Ruger is added afterwards, so
        // the live database and the kept backup differ.
        onMain(QStringLiteral("INSERT INTO Firearm (Manufacturer) VALUES ('Colt')"));
        ASSERT_TRUE(checkAndCompactDatabase());
        onMain(QStringLiteral("INSERT INTO Firearm (Manufacturer) VALUES ('Ruger')"));
        const QByteArray keptBackup = contents(goodBackup);
        c.spoil(*this);
        ui::MessageRecorder messages;
        // Only the sound case is expected to reach the splash and the main window.
        if (c.problem.isEmpty())
            clickWhenShown(QStringLiteral("frmSplash"), QStringLiteral("cmdOK"));

        startUp(m_session, noOtherCopy);

        if (c.problem.isEmpty()) {
            EXPECT_EQ(messages.texts(), QStringList());
            // For the sound database, the backup becomes a byte copy of the database, which now
            // also holds Ruger.
            EXPECT_EQ(contents(goodBackup), contents(database));
            EXPECT_NE(contents(goodBackup), keptBackup);
        } else {
            EXPECT_EQ(contents(goodBackup), keptBackup);
            // Two boxes: first the check's compression error, then the start-up database error
            // naming the same problem.
            ASSERT_EQ(messages.shown().size(), 2u);
            const ui::ShownMessage& check = messages.shown()[0];
            EXPECT_EQ(check.title,
                      QStringLiteral("Error Encountered While Checking Database Integrity"));
            EXPECT_TRUE(check.text.contains(
                QStringLiteral(" occurred while attempting to compress database: ") + database
                + QStringLiteral(" into database: ")))
                << check.text.toStdString();
            // The check's box ends by naming the database, its problem and the earlier backup that
            // was kept.
            EXPECT_TRUE(check.text.endsWith(QStringLiteral("\r\nThe database ") + database + u' '
                                            + c.problem + QStringLiteral("  The good backup ")
                                            + goodBackup + QStringLiteral(" was kept.")))
                << check.text.toStdString();
            EXPECT_EQ(messages.shown()[1].title, QStringLiteral("TARVEX Startup Database Error"));
            EXPECT_EQ(messages.shown()[1].text,
                      databaseError + QStringLiteral("\r\n\r\nThe database ") + database + u' '
                          + c.problem);
            EXPECT_EQ(loadedMainWindow(), nullptr);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(StartupTest, AMainDatabaseThatOpensReadOnlyIsToldAtStartUpAndTheSessionReadsOnly)
{
    // Owner permissions do not restrict root, so this case cannot be arranged there.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the owner's write permission does not bind root";
    // Read permission only: the database still opens, but only for reading.
    ASSERT_TRUE(QFile::setPermissions(file(QStringLiteral("tarvex.mdb")), QFile::ReadOwner));
    ui::MessageRecorder messages;
    clickWhenShown(QStringLiteral("frmSplash"), QStringLiteral("cmdOK"));

    startUp(m_session, noOtherCopy);

    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("The database ") + file(QStringLiteral("tarvex.mdb"))
                          + QStringLiteral(
                              " can only be read: changes to the collection cannot be saved.")});
    // Security is off, which would otherwise give an administrator; the read-only database lowers
    // the level to ReadOnly.
    EXPECT_EQ(m_session.accessLevel(), data::AccessLevel::ReadOnly);
    EXPECT_NE(loadedMainWindow(), nullptr);
}

// A folder that takes no new file, its databases writable: SQLite could store nothing there.
// The start says so once, checks and backs up nothing and runs the session read-only, also for
// an administrator; the close-down then shows nothing, and the folder holds what it held.
TEST_F(StartupTest, AFolderThatCanOnlyBeReadIsToldOnceAndTheSessionReadsOnly)
{
    // Run before the loop and again after each SetUp, so every pass starts with a good backup
    // already in the folder.
    ASSERT_TRUE(checkAndCompactDatabase());
    for (const bool securityOn : {false, true}) {
        SCOPED_TRACE(securityOn ? "security on" : "security off");
        if (securityOn) {
            // Ann is stored at level 3, an administrator, who must still get a read-only session.
            onSecurity(QStringLiteral(
                "UPDATE System SET enabled = 1;"
                "INSERT INTO Users (userID, password, accessLevel) VALUES ('Ann', 'pw', 3)"));
            testing::whenShown(QStringLiteral("frmLogin"), [](QWidget* login) {
                login->findChild<QLineEdit*>(QStringLiteral("txtUserName"))
                    ->setText(QStringLiteral("Ann"));
                login->findChild<QLineEdit*>(QStringLiteral("txtPassword"))
                    ->setText(QStringLiteral("pw"));
                login->findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
            });
        }
        QDir folder(m_dir->path());
        // Names and bytes of every file, hidden ones included, kept for comparison after the
        // start.
        const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
        QList<QByteArray> before;
        for (const QString& name : names)
            before << contents(folder.filePath(name));
        ui::MessageRecorder messages;
        clickWhenShown(QStringLiteral("frmSplash"), QStringLiteral("cmdOK"));
        {
            const testing::ReadOnlyFolder readOnly(m_dir->path());
            // GTEST_SKIP ends the whole test here when the folder cannot be made read-only.
            if (!readOnly.made())
                GTEST_SKIP() << "no folder can be made read-only here";

            startUp(m_session, noOtherCopy);

            EXPECT_EQ(m_session.accessLevel(), data::AccessLevel::ReadOnly);
            auto* window = dynamic_cast<ShowableMainWindow*>(loadedMainWindow());
            ASSERT_NE(window, nullptr);
            // Close-down and licence release run inside this block, while the folder is still
            // read-only.
            closeDown(m_session, window->collectionData());
            releaseLicence(m_session);
        }

        // Exactly one box across the whole start and close-down.
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("The folder ") + m_dir->path()
                              + QStringLiteral(" can only be read: changes to the collection "
                                               "cannot be saved, and the database is neither "
                                               "checked nor backed up at this start.")});
        // No file was added or removed, and the loop below checks that none changed.
        EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), names);
        for (qsizetype i = 0; i < names.size(); ++i)
            EXPECT_EQ(contents(folder.filePath(names[i])), before[i]) << names[i].toStdString();
        TearDown();
        SetUp();
        ASSERT_TRUE(checkAndCompactDatabase());
    }
}

TEST_F(StartupTest, AMainDatabaseThatCannotBeReadIsNamedInTheStartupDatabaseError)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the owner's read permission does not bind root";
    const QString database = file(QStringLiteral("tarvex.mdb"));
    // No permission bits at all, so the main database cannot be read.
    ASSERT_TRUE(QFile::setPermissions(database, {}));
    ui::MessageRecorder messages;

    startUp(m_session, noOtherCopy);

    EXPECT_EQ(messages.texts(),
              QStringList{databaseError + QStringLiteral("\r\n\r\nThe database ") + database
                          + QStringLiteral(" cannot be read.")});
    EXPECT_EQ(loadedMainWindow(), nullptr);
}

}
}
