#include "app/program.h"
#include "data/first_run.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/message_service.h"
#include "support/modal_answer.h"

#include <QApplication>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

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
// the start ends with the missing databases' messages and the files stay as they were.
TEST(Program, AFolderWithAGoodBackupIsNotLaidOutAsNew)
{
    QTemporaryDir collection;
    ASSERT_TRUE(data::prepareProgramFolder(collection.path(), {}));
    db::Connection(db::Connection::open(collection.filePath(QStringLiteral("tarvex.mdb"))))
        .execute(QStringLiteral("INSERT INTO Firearm (Manufacturer) VALUES ('Colt')"));
    const QString databaseError =
        QStringLiteral("Database Error.  Please contact support@tessarine.example");
    struct Case {
        const char* name;
        QStringList kept;
        QStringList texts;  // FOLDER stands for the program folder
    };
    const std::vector<Case> cases = {
        {"a good backup alone",
         {QStringLiteral("tarvexGoodBackup.mdb")},
         {QStringLiteral("Login Failed!  Tessarine will close when you click OK\r\n\r\n"
                         "The database FOLDER/security.mdb is missing.")}},
        {"a good backup and the security database",
         {QStringLiteral("security.mdb"), QStringLiteral("tarvexGoodBackup.mdb")},
         {QStringLiteral("File 'FOLDER/tarvex.mdb' does not exist."),
          databaseError + QStringLiteral("\r\n\r\nThe database FOLDER/tarvex.mdb is missing.")}},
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
        if (!c.kept.contains(QStringLiteral("security.mdb")))
            clickWhenShown(QStringLiteral("frmLogin"), QStringLiteral("cmdCancel"));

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

TEST(Program, BadArgumentsEndAtOnce)
{
    EXPECT_EQ(runProgram({QStringLiteral("tessarine"), QStringLiteral("--nonsense")}), 2);
}

}
}
