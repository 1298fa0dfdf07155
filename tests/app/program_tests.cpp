#include "app/program.h"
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
    const int exitCode = runProgram({QStringLiteral("tessarine"), QStringLiteral("--folder"), folder});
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
    for (const char* name : {"tarvex.mdb", "security.mdb", "tarvexGoodBackup.mdb", "Startup.ini", "FFL.ini"})
        EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + QLatin1String(name))) << name;
    EXPECT_EQ(savedTab(folder), QStringLiteral("List Edits"));

    int tabShown = -1;
    EXPECT_EQ(runAndCloseOn(folder, 1, &tabShown), 0);
    EXPECT_EQ(tabShown, 4);
    EXPECT_EQ(savedTab(folder), QStringLiteral("Description"));
}

TEST(Program, BadArgumentsEndAtOnce)
{
    EXPECT_EQ(runProgram({QStringLiteral("tessarine"), QStringLiteral("--nonsense")}), 2);
}

}
}
