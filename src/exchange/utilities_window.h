#pragma once

#include "core/show_main_window.h"
#include "exchange/exp_imp_window.h"
#include "exchange/file_dialog.h"

#include <QDialog>

#include <array>
#include <exception>
#include <functional>
#include <vector>

class QProgressBar;
class QRadioButton;

namespace tessarine::data {
class Session;
}

namespace tessarine::exchange {

// The utilities window "frmUtilities": backup, restore, compaction and repair of the main
// database. It remembers the backup and export folders in TARVEX.ini. A restore or a
// compaction unloads the main window and shows a new one, through the main window's handle,
// while this window stays open.
class UtilitiesWindow : public QDialog {
    Q_OBJECT
public:
    UtilitiesWindow(data::Session& session, const core::MainWindowHandle& mainWindow);
    ~UtilitiesWindow() override;

    // Loads the window, shows it modally and unloads it once it is closed.
    static void showModal(data::Session& session, const core::MainWindowHandle& mainWindow);

    // Every way of closing the window ends here, where it writes TARVEX.ini.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // One statement of a utility; false ends the run.
    using RunStep = std::function<bool()>;

    void buildControls();
    void readRememberedFolders();
    void saveRememberedFolders();
    void runUtility(int index);

    // Asking for the file, the busy sign and remembering its folder, as backup and restore share
    // them.
    std::vector<RunStep> chooseFileSteps(FileDialogRequest::Mode mode);
    std::vector<RunStep> backupSteps();
    std::vector<RunStep> restoreSteps();
    std::vector<RunStep> compactSteps();
    // Export and import run in their own window; an import rebuilds the main window, as a restore
    // does.
    std::vector<RunStep> exchangeSteps(ExpImpWindow::Mode mode);
    void rebuildMainWindow();
    // The windows a restore or a compaction closes, the main window last; one step each.
    std::vector<RunStep> unloadSteps();
    std::vector<RunStep> reopenSteps();
    void run(int index, const std::vector<RunStep>& steps);
    // Tells the user of a failed step of the command; whether the command's next steps run.
    bool carriesOnAfter(int index, const std::exception& e);
    void reopenAfterFailure();
    void startBusy();
    void commonEnd();

    data::Session& m_session;
    const core::MainWindowHandle m_mainWindow;
    std::array<QRadioButton*, 6> m_utilityOptions{};
    QProgressBar* m_busyBar = nullptr;

    QString m_backupFolder;
    QString m_exportFolder;

    // Within one run: the path chosen, and whether the main window is down and not back yet.
    QString m_chosenPath;
    bool m_mainWindowDown = false;
    bool m_unloaded = false;
};

}
