/*
 * Lists the program's windows and dialogs other than the main window, each as a name and a factory
 * that builds a fresh one on the given session, so a test can loop over all of them. Each make
 * allocates a new widget with new and hands ownership to the caller. The factories hold the
 * session by reference, so the session must outlive every call to make. The export and import
 * entries build the same window through one shared lambda and differ only in the mode they set.
 */
#pragma once

// The program's windows and dialogs besides the main window, each as a test makes it anew on
// the test's session:
// the export and import window once in each of its modes. Header-only: the support library
// links no subsystem.
#include "core/about_window.h"
#include "core/candr_reference_window.h"
#include "core/ffl_data_window.h"
#include "core/login_dialog.h"
#include "core/splash_window.h"
#include "core/user_admin_window.h"
#include "exchange/exp_imp_window.h"
#include "exchange/utilities_window.h"
#include "reports/report_criteria_dialog.h"
#include "transactions/choose_person_dialog.h"
#include "transactions/new_name_dialog.h"

#include <functional>
#include <memory>
#include <vector>

namespace tessarine::data {
class Session;
}

namespace tessarine::testing {

// One entry: a label to name the window in test output, and a factory that returns a new, unshown
// widget.
struct ProgramWindow {
    const char* name;
    std::function<QWidget*()> make;
};

inline std::vector<ProgramWindow> programWindows(data::Session& session)
{
    // Captured by copy into the export and import entries. It still holds the session by
    // reference, and it passes an empty string and an empty list to setMode.
    const auto expImp = [&session](exchange::ExpImpWindow::Mode mode) {
        auto* window = new exchange::ExpImpWindow(session, core::MainWindowHandle(session));
        window->setMode(mode, QString(), {});
        return window;
    };
    return {
        {"login", [&session] { return new core::LoginDialog(session); }},
        {"splash", [&session] { return new core::SplashWindow(session); }},
        {"users", [&session] { return new core::UsersWindow(session); }},
        {"licence data", [&session] { return new core::FFLDataWindow(session); }},
        {"about", [] { return new core::AboutWindow; }},
        {"C and R references", [] { return new core::CandRReferenceWindow; }},
        {"utilities",
         [&session] {
             return new exchange::UtilitiesWindow(session, core::MainWindowHandle(session));
         }},
        {"export", [=] { return expImp(exchange::ExpImpWindow::Mode::Export); }},
        {"import", [=] { return expImp(exchange::ExpImpWindow::Mode::Import); }},
        {"report criteria", [] { return new reports::ReportCriteriaDialog; }},
        {"choose person", [] { return new transactions::ChoosePersonDialog; }},
        {"new person",
         [&session, persons = std::make_shared<data::RecordsetPtr>()] {
             return new transactions::NewNameDialog(nullptr, session, *persons);
         }},
    };
}

}
