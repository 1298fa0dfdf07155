#pragma once

#include "core/show_main_window.h"
#include "exchange/export_core.h"
#include "exchange/import_core.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tessarine::data {
class Session;
}

namespace tessarine::exchange {

class ExchangeProgressDialog;

// The export and import window "frmExpImp": it collects the data set, the separator, the
// file and the headings option, runs the export or import core on the file, and shows the
// messages that close a run. The utilities window sets its mode before showing it. An export
// reads the main window's copies through the main window's handle.
class ExpImpWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Export, Import };

    ExpImpWindow(data::Session& session, const core::MainWindowHandle& mainWindow);
    ~ExpImpWindow() override;

    // The one export and import window, built on first use.
    static ExpImpWindow& load(data::Session& session, const core::MainWindowHandle& mainWindow);
    // Unloads it; nothing happens when none is loaded.
    static void unload();

    // Sets the captions of the mode, the file dialog's folder (also the folder a relative
    // file name is taken from) and what rebuilds the main window after an import.
    void setMode(Mode mode, const QString& exportFolder, std::function<void()> rebuildMainWindow);
    Mode mode() const { return m_mode; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildControls();
    void chooseFile();
    void exchangeData();
    void runExport(const QString& path, const DataSet* set);
    void runImport(const QString& path, const DataSet* set);
    ExchangeProgress progressFor(const QString& verb);
    void showFailure(const QString& message);
    void showImportFailure(const ImportResult& result, const QString& path);
    void showSuccess(qsizetype unmappable);
    void rebuildMainWindow();
    QString caption() const;

    data::Session& m_session;
    const core::MainWindowHandle m_mainWindow;
    Mode m_mode = Mode::Import;
    QString m_exportFolder;
    std::function<void()> m_rebuildMainWindow;
    bool m_busy = false;

    QLabel* m_instruction = nullptr;
    QLabel* m_dataSetCaption = nullptr;
    QLabel* m_fileCaption = nullptr;
    QComboBox* m_dataSetBox = nullptr;
    QComboBox* m_separatorBox = nullptr;
    QLineEdit* m_fileNameBox = nullptr;
    QCheckBox* m_headingsBox = nullptr;
    QProgressBar* m_busyBar = nullptr;
    QPushButton* m_exchangeButton = nullptr;
    ExchangeProgressDialog* m_progress = nullptr;
};

}
