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
#include "platform/files/program_folder.h"
#include "platform/ui/message_service.h"
#include "platform/ui/pointer.h"
#include "platform/ui/step.h"
#include "platform/ui/window_registry.h"

#include <QApplication>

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
    ui::step([&] {
        login = dynamic_cast<LoginDialog*>(ui::WindowRegistry::window(
            QStringLiteral("frmLogin"), [&session] { return new LoginDialog(session); }));
    });
    if (!login)
        return false;
    login->exec();
    return login->LoginSucceeded();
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

// A main database the program may not write would refuse every later edit; the user is
// told once, here, rather than by each refused change.
void reportReadOnlyMainDatabase(data::Session& session)
{
    if (session.isMainOpen() && session.main().isReadOnly())
        ui::msgBox(
            QStringLiteral(
                "The database %1 can only be read: changes to the collection cannot be saved.")
                .arg(data::programFile(data::MainDatabaseName.toString())));
}

SplashWindow& splash(data::Session& session)
{
    QWidget* window = ui::WindowRegistry::window(QStringLiteral("frmSplash"),
                                                 [&session] { return new SplashWindow(session); });
    return *dynamic_cast<SplashWindow*>(window);
}

void unloadSplash()
{
    ui::WindowRegistry::unload(QStringLiteral("frmSplash"));
}

}

void Main(data::Session& session, bool anotherCopyRunning)
{
    readSecurityFlag(session);

    ui::step([&] {
        splash(session).showLoadingStatus();
        splash(session).show();
        QApplication::processEvents();
    });

    if (session.securityEnabled() && !loginSucceeded(session)) {
        ui::msgBox(QStringLiteral("Login Failed!  Tessarine will close when you click OK")
                       + data::securityDatabaseNote(),
                   QStringLiteral("Login Failed"));
        ui::WindowRegistry::unload(QStringLiteral("frmLogin"));
        unloadSplash();
        return;
    }

    ui::Pointer::hourglass();
    ui::WindowRegistry::unload(QStringLiteral("frmLogin"));

    if (anotherCopyRunning) {
        ui::msgBox(
            QStringLiteral("Tessarine is already running!  This copy will close when you click OK"),
            QStringLiteral("TARVEX Already Running"));
        unloadSplash();
        ui::Pointer::normal();
        return;
    }

    // No other copy runs now, so a partial copy or a journal in the folder is one a killed
    // run left.
    ui::step([] { files::removePartialCopies(files::ProgramFolder::path()); });
    ui::step([] { settleJournal(data::programFile(data::SecurityDatabaseName.toString())); });
    ui::step([] { CheckDatabaseIntegrity(); });
    ui::step([&] { session.openDatabases(); });
    ui::step([&] { reportReadOnlyMainDatabase(session); });

    if (!mainDatabaseUsable(session)) {
        ui::msgBox(QStringLiteral("Database Error.  Please contact ")
                       + AppSettings::supportContact() + data::securityDatabaseNote()
                       + data::mainDatabaseNote(),
                   QStringLiteral("TARVEX Startup Database Error"));
        unloadSplash();
        ui::Pointer::normal();
        return;
    }

    ui::step([&] {
        ui::Pointer::normal();
        splash(session).waitForOk();
    });
    ui::step([&] {
        splash(session).show();
        QApplication::processEvents();
        ui::Pointer::hourglass();
    });
    ShowMainWindow(session);
    ui::Pointer::normal();
}

}
