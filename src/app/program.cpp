#include "app/program.h"

#include "app_version.h"
#include "collection/collection_window.h"
#include "core/ffl_data.h"
#include "core/show_main_window.h"
#include "core/startup.h"
#include "data/first_run.h"
#include "data/session.h"
#include "platform/files/file_ops.h"
#include "platform/files/instance_lock.h"
#include "platform/files/program_folder.h"
#include "platform/ui/help_service.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include <chrono>

namespace tessarine {

namespace {

struct ParsedArguments {
    QString folder;
    QString error;  // empty when the arguments are good
};

// How long the second-copy test waits for a copy holding the lock to let it go; far longer
// than a close-down takes, short enough that a copy that goes on running is soon told.
constexpr std::chrono::milliseconds closingDownWait{2000};

ParsedArguments parseArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption folder(QStringLiteral("folder"), QStringLiteral("Program folder."),
                                    QStringLiteral("DIR"));
    parser.addOption(folder);
    if (!parser.parse(arguments))
        return {QString(), parser.errorText()};
    if (!parser.positionalArguments().isEmpty())
        return {QString(),
                QStringLiteral("Unexpected argument: ")
                    + parser.positionalArguments().constFirst()};
    const QString path =
        parser.isSet(folder) ? parser.value(folder) : files::ProgramFolder::defaultPath();
    return {QDir(path).absolutePath(), QString()};
}

}

int runProgram(const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments);
    if (!parsed.error.isEmpty()) {
        QTextStream(stderr) << parsed.error << "\nUsage: tessarine [--folder DIR]\n";
        return 2;
    }
    const QString& folder = parsed.folder;
    files::ProgramFolder::set(folder);
    // The lock is taken at once; the start-up reports a second copy only after the login.
    files::InstanceLock lock(folder);

    try {
        files::makeOwnerOnlyFolder(folder);
        data::prepareProgramFolder(folder, QString::fromUtf8(kProgramFolderAssets));
    } catch (const std::exception& e) {
        QTextStream(stderr) << "The program folder " << folder
                            << " could not be laid out: " << e.what() << '\n';
        return 1;
    }

    ui::HelpService::installF1();
    core::setMainWindowFactory([](data::Session& session, const core::MainWindowHandle& handle) {
        return collection::CollectionWindow::load(session, handle);
    });
    QApplication::setQuitOnLastWindowClosed(false);
    // The run's login and databases, for every window up to the close-down.
    data::Session session;
    // A copy that was closing down when this one started has let go of the lock by then, or
    // does so within moments: a start right after an exit is not refused.
    core::startUp(session, [&lock] { return lock.anotherCopyRunning(closingDownWait); });

    int exitCode = 0;
    const QWidget* mainWindow = core::loadedMainWindow();
    if (mainWindow && mainWindow->isVisible()) {
        QApplication::setQuitOnLastWindowClosed(true);
        exitCode = QApplication::exec();
    }
    // Early exits and windows left after the close-down still write the licence data.
    core::releaseLicence(session);
    return exitCode;
}

}
