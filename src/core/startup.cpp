#include "core/startup.h"

#include "core/app_settings.h"
#include "core/database_check.h"
#include "core/database_journal.h"
#include "core/login_dialog.h"
#include "core/show_main_window.h"
#include "core/splash_window.h"
#include "data/database_problems.h"
#include "data/databases.h"
#include "data/session.h"
#include "platform/files/file_ops.h"
#include "platform/files/file_lookup.h"
#include "platform/files/heap_reserve.h"
#include "platform/files/program_folder.h"
#include "platform/files/writable_folder.h"
#include "platform/ui/message_service.h"
#include "platform/ui/pointer.h"
#include "platform/ui/step.h"

#include <QApplication>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace tessarine::core {

namespace {

void readSecurityFlag(data::Session& session)
{
    const auto readFlag = [&] {
        db::Connection security =
            db::Connection::open(data::programFile(data::SecurityDatabaseName.toString()));
        db::Recordset settings;
        settings.open(security, QStringLiteral("select enabled from System"));
        settings.moveFirst();
        const db::Value enabled = settings.field(QStringLiteral("Enabled"));
        if (!enabled.isNull() && enabled.toBool()) {
            session.setSecurityEnabled(true);
        } else {
            session.setSecurityEnabled(false);
            session.setAccessLevel(data::AccessLevel::Administrator);
        }
    };
    ui::onRunTimeError(readFlag, [&](const std::exception& e) {
        ui::noteSkippedStep(e);
        session.setSecurityEnabled(true);
    });
}

bool loginSucceeded(data::Session& session)
{
    LoginDialog* login = nullptr;
    ui::step([&] { login = LoginDialog::load(session); });
    if (!login)
        return false;
    login->exec();
    return login->succeeded();
}

// The settings row, and the tables the main window opens, which a damaged file may lack.
bool mainDatabaseUsable(data::Session& session)
{
    bool usable = false;
    ui::step([&] {
        db::Recordset* settings = session.settings();
        if (!settings || !session.isMainOpen())
            return;
        settings->moveFirst();
        if (settings->eof())
            return;
        data::requireMainDatabase(session.main());
        usable = true;
    });
    return usable;
}

// The start-up database error, with what is wrong with the databases after the support
// contact.
void showStartupDatabaseError(const QString& notes)
{
    ui::msgBox(u"Database Error.  Please contact "_s + AppSettings::supportContact() + notes,
               u"TARVEX Startup Database Error"_s);
}

// How a missing main database comes back from the check's good backup, when one was kept.
QString keptGoodBackupNote(const QString& database)
{
    const QString name = QFileInfo(data::checkCopies(database).goodBackup).fileName();
    const QString backup = files::findFileNoCase(files::ProgramFolder::path(), name);
    if (backup.isEmpty())
        return {};
    return u"  The good backup %1 was kept: bring it back with Utilities > Restore, or by "
           u"copying it to %2."_s.arg(backup, database);
}

// A folder that lost its main database cannot be used whatever the login: it is told before
// anything else, with the good backup that survives, and the start ends.
bool tellMissingMainDatabase()
{
    const QString database = data::programFile(data::MainDatabaseName.toString());
    if (QFileInfo::exists(database))
        return false;
    showStartupDatabaseError(data::securityDatabaseNote() + u"\r\n\r\n"_s
                             + data::problemText(database, data::DatabaseProblem::Missing)
                             + keptGoodBackupNote(database));
    return true;
}

// A program folder or a main database that cannot be written would refuse every edit: the
// user is told once, here, and the session runs read-only, so nothing can be typed that is
// not stored.
void runReadOnlyWhereNothingCanBeStored(data::Session& session)
{
    QString text;
    if (session.programFolderReadOnly())
        text = u"The folder %1 can only be read: changes to the collection cannot be saved, and "
               u"the database is neither checked nor backed up at this start."_s.arg(
                   files::ProgramFolder::path());
    else if (session.main().isReadOnly())
        text =
            u"The database %1 can only be read: changes to the collection cannot be saved."_s.arg(
                session.mainPath());
    else
        return;
    session.setAccessLevel(data::AccessLevel::ReadOnly);
    ui::msgBox(text);
}

}

void startUp(data::Session& session, const std::function<bool()>& anotherCopyRunning)
{
    if (tellMissingMainDatabase())
        return;
    session.setProgramFolderReadOnly(!files::folderTakesNewFiles(files::ProgramFolder::path()));
    readSecurityFlag(session);

    ui::step([&] {
        SplashWindow::load(session).showLoadingStatus();
        SplashWindow::load(session).show();
        QApplication::processEvents();
    });

    if (session.securityEnabled() && !loginSucceeded(session)) {
        ui::msgBox(QStringLiteral("Login Failed!  Tessarine will close when you click OK")
                       + data::securityDatabaseNote(),
                   QStringLiteral("Login Failed"));
        LoginDialog::unload();
        SplashWindow::unload();
        return;
    }

    ui::Pointer::hourglass();
    LoginDialog::unload();

    if (anotherCopyRunning()) {
        ui::msgBox(
            QStringLiteral("Tessarine is already running!  This copy will close when you click OK"),
            QStringLiteral("TARVEX Already Running"));
        SplashWindow::unload();
        ui::Pointer::normal();
        return;
    }

    // The check and the main window's set-up read the collection into fresh memory.
    const files::HeapReserve reserve(
        files::HeapReserve::forReading(data::programFile(data::MainDatabaseName.toString())));

    // Neither can be done in a folder that can only be read, which is told below.
    if (!session.programFolderReadOnly()) {
        // No other copy runs now, so a partial copy or a journal in the folder is one a
        // killed run left.
        ui::step([] { files::removePartialCopies(files::ProgramFolder::path()); });
        ui::step([] { settleJournal(data::programFile(data::SecurityDatabaseName.toString())); });
        ui::step([] { checkAndCompactDatabase(); });
    }
    ui::step([&] { session.openDatabases(); });

    if (!mainDatabaseUsable(session)) {
        showStartupDatabaseError(data::securityDatabaseNote() + data::mainDatabaseNote());
        SplashWindow::unload();
        ui::Pointer::normal();
        return;
    }
    ui::step([&] { runReadOnlyWhereNothingCanBeStored(session); });

    ui::step([&] {
        ui::Pointer::normal();
        SplashWindow::load(session).waitForOk();
    });
    ui::step([&] {
        SplashWindow::load(session).show();
        QApplication::processEvents();
        ui::Pointer::hourglass();
    });
    showMainWindow(session);
    ui::Pointer::normal();
}

}
