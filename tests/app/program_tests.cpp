#include "app/program.h"
#include "data/first_run.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/files/instance_lock.h"
#include "platform/ui/message_service.h"
#include "support/modal_answer.h"
#include "support/read_only_folder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace tessarine {
namespace {

using testing::clickWhenShown;
using testing::whenShown;

QString savedTab(const QString& folder)
{
    db::Connection main = db::Connection::open(folder + QStringLiteral("/tarvex.mdb"));
    db::Statement query = main.prepare(QStringLiteral("SELECT defaultTab FROM System"));
    return query.step() ? query.column(0).toString() : QStringLiteral("<no row>");
}

// Runs the whole program on a folder: acknowledges the splash, then, once the main window
// shows, selects a tab and closes the window.
int runAndCloseOn(const QString& folder, int tab, int* tabShown = nullptr)
{
    clickWhenShown(QStringLiteral("frmSplash"), QStringLiteral("cmdOK"));
    whenShown(QStringLiteral("frmCollection"), [=](QWidget* window) {
        auto* tabs = window->findChild<QTabBar*>(QStringLiteral("SSTab1"));
        if (tabShown)
            *tabShown = tabs->currentIndex();
        tabs->setCurrentIndex(tab);
        // Closed once the program's event loop runs.
        QTimer::singleShot(100, window, &QWidget::close);
    });
    const int exitCode =
        runProgram({QStringLiteral("tessarine"), QStringLiteral("--folder"), folder});
    QApplication::setQuitOnLastWindowClosed(false);
    return exitCode;
}

TEST(Program, ANewFolderStartsClosesAndReopensOnTheSavedTab)
{
    QTemporaryDir dir;
    ui::MessageRecorder messages;
    const QString folder = dir.path() + QStringLiteral("/new folder");

    EXPECT_EQ(runAndCloseOn(folder, 4), 0);

    EXPECT_EQ(messages.texts(), QStringList());
    for (const char* name :
         {"tarvex.mdb", "security.mdb", "tarvexGoodBackup.mdb", "Startup.ini", "FFL.ini"})
        EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + QLatin1String(name))) << name;
    EXPECT_EQ(savedTab(folder), QStringLiteral("List Edits"));

    int tabShown = -1;
    EXPECT_EQ(runAndCloseOn(folder, 1, &tabShown), 0);
    EXPECT_EQ(tabShown, 4);
    EXPECT_EQ(savedTab(folder), QStringLiteral("Description"));
}

// A folder that lost its databases but holds a good backup is not laid out as new over it:
// the start tells the missing main database and the good backup first, asks for no login,
// and the files stay as they were.
TEST(Program, AFolderWithAGoodBackupIsNotLaidOutAsNew)
{
    QTemporaryDir collection;
    ASSERT_TRUE(data::prepareProgramFolder(collection.path(), {}));
    db::Connection(db::Connection::open(collection.filePath(QStringLiteral("tarvex.mdb"))))
        .execute(QStringLiteral("INSERT INTO Firearm (Manufacturer) VALUES ('Colt')"));
    const QString databaseError =
        QStringLiteral("Database Error.  Please contact support@tessarine.example");
    const QString mainMissing = QStringLiteral(
        "\r\n\r\nThe database FOLDER/tarvex.mdb is missing.  The good backup "
        "FOLDER/tarvexGoodBackup.mdb was kept: bring it back with Utilities > Restore, or by "
        "copying it to FOLDER/tarvex.mdb.");
    struct Case {
        const char* name;
        QStringList kept;
        QStringList texts;  // FOLDER stands for the program folder
    };
    const std::vector<Case> cases = {
        {"a good backup alone",
         {QStringLiteral("tarvexGoodBackup.mdb")},
         {databaseError + QStringLiteral("\r\n\r\nThe database FOLDER/security.mdb is missing.")
          + mainMissing}},
        {"a good backup and the security database",
         {QStringLiteral("security.mdb"), QStringLiteral("tarvexGoodBackup.mdb")},
         {databaseError + mainMissing}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = dir.path();
        for (const QString& name : c.kept) {
            const QString source = name == u"security.mdb" ? name : QStringLiteral("tarvex.mdb");
            ASSERT_TRUE(QFile::copy(collection.filePath(source), dir.filePath(name)));
        }
        ui::MessageRecorder messages;

        runProgram({QStringLiteral("tessarine"), QStringLiteral("--folder"), folder});

        EXPECT_EQ(messages.texts(),
                  QStringList(c.texts).replaceInStrings(QStringLiteral("FOLDER"), folder));
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("tarvex.mdb"))));
        for (const QString& name : c.kept) {
            const QString source = name == u"security.mdb" ? name : QStringLiteral("tarvex.mdb");
            QFile original(collection.filePath(source));
            QFile kept(dir.filePath(name));
            ASSERT_TRUE(original.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly))
                << name.toStdString();
            EXPECT_EQ(kept.readAll(), original.readAll()) << name.toStdString();
        }
    }
}

// A folder with one item that a first run has left as a start leaves it.
QString folderOfOneItem(const QTemporaryDir& dir)
{
    const QString folder = dir.path();
    data::prepareProgramFolder(folder, {});
    db::Connection(db::Connection::open(folder + QStringLiteral("/tarvex.mdb")))
        .execute(
            QStringLiteral("INSERT INTO Firearm (Manufacturer, SerialNo) VALUES ('Colt', 'S1')"));
    runAndCloseOn(folder, 1);
    return folder;
}

QMap<QString, QByteArray> filesOf(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return files;
}

QWidget* activated(QWidget* window)
{
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return window;
}

// A folder that takes no new file, its databases writable: the start tells it once, nothing can
// be typed or added, the close shows nothing more, and the folder holds what it held.
TEST(Program, AFolderThatCanOnlyBeReadIsToldOnceAndNothingCanBeTyped)
{
    QTemporaryDir dir;
    const QString folder = folderOfOneItem(dir);
    const QMap<QString, QByteArray> before = filesOf(folder);
    const testing::ReadOnlyFolder readOnly(folder);
    if (!readOnly.made())
        GTEST_SKIP() << "no folder can be made read-only here";
    ui::MessageRecorder messages;
    QStringList editable;
    clickWhenShown(QStringLiteral("frmSplash"), QStringLiteral("cmdOK"));
    whenShown(QStringLiteral("frmCollection"), [&](QWidget* window) {
        for (const char* name :
             {"cmdNew", "cmdDuplicate", "CommandDeleteRecord", "ComboManufacturer",
              "txtSerialNumber", "txtComments", "cmdLoad", "cmbSelectTable"}) {
            if (window->findChild<QWidget*>(QLatin1String(name))->isEnabled())
                editable << QLatin1String(name);
        }
        if (window->findChild<QMenu*>(QStringLiteral("mnuUtilities"))->menuAction()->isEnabled())
            editable << QStringLiteral("mnuUtilities");
        QTimer::singleShot(100, window, &QWidget::close);
    });

    EXPECT_EQ(runProgram({QStringLiteral("tessarine"), QStringLiteral("--folder"), folder}), 0);
    QApplication::setQuitOnLastWindowClosed(false);

    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("The folder ") + folder
                          + QStringLiteral(" can only be read: changes to the collection cannot "
                                           "be saved, and the database is neither checked nor "
                                           "backed up at this start.")});
    EXPECT_EQ(editable, QStringList());
    EXPECT_EQ(filesOf(folder), before);
}

// A folder that can no longer be written once the program runs: each change it refuses is told
// in one box naming the database, the typed serial number and the new item included.
TEST(Program, AChangeRefusedLaterIsToldNamingTheDatabase)
{
    QTemporaryDir dir;
    const QString folder = folderOfOneItem(dir);
    ui::MessageRecorder messages;
    bool made = false;
    clickWhenShown(QStringLiteral("frmSplash"), QStringLiteral("cmdOK"));
    whenShown(QStringLiteral("frmCollection"), [&](QWidget* window) {
        activated(window)->findChild<QTabBar*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
        {
            const testing::ReadOnlyFolder readOnly(folder);
            made = readOnly.made();
            auto* serial = window->findChild<QLineEdit*>(QStringLiteral("txtSerialNumber"));
            auto* addItem = window->findChild<QPushButton*>(QStringLiteral("cmdNew"));
            serial->setFocus(Qt::MouseFocusReason);
            serial->setText(QStringLiteral("S2"));
            addItem->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            addItem->click();
            QCoreApplication::processEvents();
        }
        QTimer::singleShot(100, window, &QWidget::close);
    });

    EXPECT_EQ(runProgram({QStringLiteral("tessarine"), QStringLiteral("--folder"), folder}), 0);
    QApplication::setQuitOnLastWindowClosed(false);
    if (!made)
        GTEST_SKIP() << "no folder can be made read-only here";

    const QString refused = QStringLiteral("A change could not be saved: the database ") + folder
        + QStringLiteral("/tarvex.mdb or its folder cannot be written.");
    EXPECT_EQ(messages.texts(), QStringList({refused, refused}));
    db::Connection main = db::Connection::open(folder + QStringLiteral("/tarvex.mdb"), true);
    db::Statement items =
        main.prepare(QStringLiteral("SELECT group_concat(SerialNo) FROM Firearm"));
    ASSERT_TRUE(items.step());
    EXPECT_EQ(items.column(0).toString(), QStringLiteral("S1"));
}

// A copy that is closing down when another starts on its folder lets go of the lock within
// moments of its window going, and the new copy runs; a copy that goes on running keeps it,
// and the new copy is refused.
TEST(Program, AStartRightAfterAnExitRunsAndASecondCopyIsRefused)
{
    const QString refusal =
        QStringLiteral("Tessarine is already running!  This copy will close when you click OK");
    const struct {
        const char* name;
        bool otherCopyClosing;
        QStringList texts;
        const char* savedTab;  // what the run saved, none when it did not reach its window
    } cases[] = {{"the other copy closing down", true, {}, "Pictures"},
                 {"the other copy running on", false, {refusal}, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = dir.path();
        data::prepareProgramFolder(folder, {});
        ui::MessageRecorder messages;
        std::optional<files::InstanceLock> otherCopy(std::in_place, folder);
        std::thread closeDown;
        if (c.otherCopyClosing) {
            closeDown = std::thread([&otherCopy] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                otherCopy.reset();
            });
        }

        const int exitCode = c.otherCopyClosing
            ? runAndCloseOn(folder, 0)
            : runProgram({QStringLiteral("tessarine"), QStringLiteral("--folder"), folder});

        if (closeDown.joinable())
            closeDown.join();
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(messages.texts(), c.texts);
        EXPECT_EQ(savedTab(folder), QLatin1String(c.savedTab));
    }
}

TEST(Program, BadArgumentsEndAtOnce)
{
    EXPECT_EQ(runProgram({QStringLiteral("tessarine"), QStringLiteral("--nonsense")}), 2);
}

}
}
