#include "core/startup.h"

#include "core/app_settings.h"
#include "core/database_check.h"
#include "core/login_dialog.h"
#include "core/show_main_window.h"
#include "core/splash_window.h"
#include "data/database_problems.h"
#include "data/databases.h"
#include "data/run_state.h"
#include "platform/files/file_ops.h"
#include "platform/files/program_folder.h"
#include "platform/ui/message_service.h"
#include "platform/ui/pointer.h"
#include "platform/ui/step.h"
#include "platform/ui/window_registry.h"

#include <QApplication>

namespace tessarine::core {

namespace {

void readSecurityFlag()
{
    auto& state = data::runState();
    try {
        state.gdbSecurity =
            db::Connection::open(data::programFile(data::SecurityDatabaseName.toString()));
        state.adoStartupSecurityRS = std::make_unique<db::Recordset>();
        state.adoStartupSecurityRS->open(*state.gdbSecurity,
                                         QStringLiteral("select enabled from System"));
        state.adoStartupSecurityRS->moveFirst();
        const db::Value enabled = state.adoStartupSecurityRS->field(QStringLiteral("Enabled"));
        if (!enabled.isNull() && enabled.toBool()) {
            state.gblnSecurityEnabled = true;
        } else {
            state.gblnSecurityEnabled = false;
            state.gstrAccessLevel = QStringLiteral("3");
        }
    } catch (const std::exception& e) {
        ui::noteSkippedStep(e);
        state.gblnSecurityEnabled = true;
    }
    state.adoStartupSecurityRS.reset();
    state.gdbSecurity.reset();
}

bool loginSucceeded()
{
    LoginDialog* login = nullptr;
    ui::step([&] { login = ui::WindowRegistry::window<LoginDialog>(QStringLiteral("frmLogin")); });
    if (!login)
        return false;
    login->exec();
    return login->LoginSucceeded();
}

// The settings row, and the tables the main window opens, which a damaged file may lack.
bool mainDatabaseUsable()
{
    auto& state = data::runState();
    try {
        if (!state.adoSystemRS || !state.gdbMain)
            return false;
        state.adoSystemRS->moveFirst();
        if (state.adoSystemRS->eof())
            return false;
        data::requireMainDatabase(*state.gdbMain);
        return true;
    } catch (const std::exception& e) {
        ui::noteSkippedStep(e);
        return false;
    }
}

// A main database the program may not write would refuse every later edit; the user is
// told once, here, rather than by each refused change.
void reportReadOnlyMainDatabase()
{
    const auto& main = data::runState().gdbMain;
    if (main && main->isReadOnly())
        ui::msgBox(
            QStringLiteral(
                "The database %1 can only be read: changes to the collection cannot be saved.")
                .arg(data::programFile(data::MainDatabaseName.toString())));
}

SplashWindow& splash()
{
    return *ui::WindowRegistry::window<SplashWindow>(QStringLiteral("frmSplash"));
}

void unloadSplash()
{
    ui::WindowRegistry::unload(QStringLiteral("frmSplash"));
}

}

void Main(bool anotherCopyRunning)
{
    readSecurityFlag();

    ui::step([] {
        splash().showLoadingStatus();
        splash().show();
        QApplication::processEvents();
    });

    if (data::runState().gblnSecurityEnabled && !loginSucceeded()) {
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

    // No other copy runs now, so a partial copy in the folder is one a killed run left.
    ui::step([] { files::removePartialCopies(files::ProgramFolder::path()); });
    ui::step([] { CheckDatabaseIntegrity(); });
    ui::step([] { data::OpenDatabases(); });
    ui::step([] { reportReadOnlyMainDatabase(); });

    if (!mainDatabaseUsable()) {
        ui::msgBox(QStringLiteral("Database Error.  Please contact ")
                       + AppSettings::supportContact() + data::securityDatabaseNote()
                       + data::mainDatabaseNote(),
                   QStringLiteral("TARVEX Startup Database Error"));
        unloadSplash();
        ui::Pointer::normal();
        return;
    }

    ui::step([] {
        ui::Pointer::normal();
        splash().waitForOk();
    });
    ui::step([] {
        splash().show();
        QApplication::processEvents();
        ui::Pointer::hourglass();
    });
    ShowMainWindow();
    ui::Pointer::normal();
}

}
