/*
 * Provides one modal window that exports a data set to a text file or imports one from it. setMode
 * sets the direction, the folder and the callback that rebuilds the main window. A click on the
 * file box opens a file dialog. The button runs exchangeData, which marks the window busy,
 * resolves the name against the export folder and hands off to runExport or runImport. While busy,
 * closing, Escape and file choosing are refused, and every run ends in a success or failure
 * message box.
 */
#include "exchange/exp_imp_window.h"

#include "data/collection_data.h"
#include "data/session.h"
#include "exchange/exchange_progress_dialog.h"
#include "exchange/exp_imp_window_controls.h"
#include "exchange/file_dialog.h"
#include "platform/db/recordset.h"
#include "platform/files/file_error.h"
#include "platform/files/owner_only_file.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_control.h"
#include "platform/ui/pointer.h"
#include "platform/ui/step.h"
#include "platform/ui/twips_geometry.h"
#include "platform/ui/window_design.h"
#include "platform/ui/window_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace tessarine::exchange {

namespace {

const QString windowName = u"frmExpImp"_s;

// The client size is in twips and is converted to pixels for the fixed size.
constexpr float clientWidth = 7620;
constexpr float clientHeight = 3890;

const QString separatorMessage =
    u"Import Error.  Ensure the Field Separator that you specified matches the separator in the import file."_s;
const QString typeMismatchMessage = u"Invalid data type encountered during import.  Please make "
                                    u"sure numeric fields are numeric and date fields "
                                    "are date in import file.  Perhaps you were trying to import "
                                    "header information.  If so, delete the header "
                                    "information from the text file."_s;

QComboBox* editableCombo(QWidget* parent, QStringView name, const QStringList& entries,
                         const QString& text)
{
    // The box never adds typed text to its list and never completes it, so any text can stand;
    // findDataSet then decides which set it names.
    auto* combo = ui::namedControl<QComboBox>(parent, name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItems(entries);
    combo->setEditText(text);
    return combo;
}

QLabel* rightLabel(QWidget* parent, QStringView name, const QString& text)
{
    auto* label = ui::namedControl<QLabel>(parent, name, text);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

// The main window's copy an export reads; a set the main window has not opened cannot be
// written.
const db::Recordset& sharedRows(const core::MainWindowHandle& mainWindow, const DataSet& set)
{
    // This is never reached for the bound-book set, whose member pointer is null. A missing
    // collection, or a null or closed recordset, throws a FileError inside the export's write
    // step.
    const data::CollectionData* copies = mainWindow.collectionData();
    const data::RecordsetPtr* rows = copies ? &(copies->*set.recordset) : nullptr;
    if (!rows || !*rows || !(*rows)->isOpen())
        throw files::FileError(EIO, u"The rows of %1 are not open"_s.arg(set.name));
    return **rows;
}

db::Connection& mainConnection(data::Session& session)
{
    // This is checked first, so a closed main database gives a FileError with this text instead of
    // the data layer's closed error.
    if (!session.isMainOpen())
        throw files::FileError(EIO, u"The main database is not open"_s);
    return session.main();
}

}

ExpImpWindow::ExpImpWindow(data::Session& session, const core::MainWindowHandle& mainWindow)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_session(session)
    , m_mainWindow(mainWindow)
{
    setObjectName(windowName);
    setWindowTitle(u" Tessarine Export Import"_s);
    setWindowModality(Qt::ApplicationModal);
    setFont(QFont(u"MS Sans Serif"_s, 8));
    setFixedSize(ui::twipsToPixels(clientWidth), ui::twipsToPixels(clientHeight));
    // The window is centred in the primary screen's available area, if there is a screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    buildControls();
    // The progress dialog is a child of this window, so it is destroyed with it.
    m_progress = new ExchangeProgressDialog(this);
    // The busy sign is hidden at rest.
    m_busyBar->hide();
}

ExpImpWindow::~ExpImpWindow() = default;

ExpImpWindow& ExpImpWindow::load(data::Session& session, const core::MainWindowHandle& mainWindow)
{
    // The registry keys windows by name; the lambda builds the window only when the registry calls
    // it.
    return *dynamic_cast<ExpImpWindow*>(ui::WindowRegistry::window(
        windowName, [&] { return new ExpImpWindow(session, mainWindow); }));
}

void ExpImpWindow::unload()
{
    ui::WindowRegistry::unload(windowName);
}

void ExpImpWindow::buildControls()
{
    m_instruction = ui::namedControl<QLabel>(
        this, u"Label2", u"Select Data and field separator then click OK to begin process."_s);
    m_instruction->setWordWrap(true);
    m_instruction->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_dataSetCaption = rightLabel(this, u"lblAction", u"Data To Import:"_s);
    QStringList names;
    for (const DataSet& set : dataSets())
        names << set.name;
    m_dataSetBox = editableCombo(this, u"cmbData", names, u"Appraiser"_s);
    rightLabel(this, u"Label1", u"Field Separator:"_s);
    // The apostrophe is offered twice, as the list always showed it.
    m_separatorBox = editableCombo(
        this, u"cmbSeparator",
        {u"'"_s, u";"_s, u":"_s, u"'"_s, u"\""_s, u"|"_s, u"\\"_s, u"/"_s, u"^"_s, u"~"_s, u"*"_s},
        u";"_s);
    m_fileCaption = rightLabel(this, u"LblFile", u"Import Data From:"_s);
    m_fileNameBox = ui::namedControl<QLineEdit>(this, u"txtFileName");
    // The filter lets a click on the name box open the file chooser.
    m_fileNameBox->installEventFilter(this);
    rightLabel(this, u"lblHeader", u"Include Headings:"_s);
    m_headingsBox = ui::namedControl<QCheckBox>(this, u"chkHeadings");
    m_headingsBox->setChecked(true);

    // The file-copy animation has no player here; a busy bar stands in for it.
    m_busyBar = ui::namedControl<QProgressBar>(this, u"anmAVI");
    m_busyBar->setRange(0, 0);
    m_busyBar->setTextVisible(false);

    // The placeholder text is replaced by caption() once setMode runs.
    m_exchangeButton = ui::namedControl<QPushButton>(this, u"Command1", u"Command1"_s);
    m_exchangeButton->setAutoDefault(false);
    connect(m_exchangeButton, &QPushButton::clicked, this, &ExpImpWindow::exchangeData);
    auto* cancel = ui::namedControl<QPushButton>(this, u"Command2", u"Cancel"_s);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    ui::placeNamedControls(*this, expImpWindowDesign());
}

void ExpImpWindow::setMode(Mode mode, const QString& exportFolder,
                           std::function<void()> rebuildMainWindow)
{
    // caption(), the labels and the chooser's mode all depend on m_mode, so this must run before
    // use. An empty callback means an import rebuilds nothing.
    m_mode = mode;
    m_exportFolder = exportFolder;
    m_rebuildMainWindow = std::move(rebuildMainWindow);
    const bool exporting = mode == Mode::Export;
    setWindowTitle(exporting ? u"Export Data"_s : u"Import Data"_s);
    m_dataSetCaption->setText(exporting ? u"Data To Export:"_s : u"Data To Import:"_s);
    m_fileCaption->setText(exporting ? u"Export Data To:"_s : u"Import Data From:"_s);
    m_exchangeButton->setText(caption());
    m_instruction->setText(
        exporting
            ? u"Select type of Data to Export, Field Separator, and File to Export Data To then "
              "click Export button to begin process."_s
            : u"Select type of Data to Import, Field Separator, and File to Import Data From "
              "then click Import button to begin process."_s);
}

QString ExpImpWindow::caption() const
{
    return m_mode == Mode::Export ? u"Export"_s : u"Import"_s;
}

bool ExpImpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A left-button release on the name box opens the chooser unless a run is going. The event
    // still goes on to the base filter.
    if (watched == m_fileNameBox && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !m_busy)
        chooseFile();
    return QDialog::eventFilter(watched, event);
}

void ExpImpWindow::closeEvent(QCloseEvent* event)
{
    // Refused while busy, so the window cannot close in the middle of a run.
    if (m_busy)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void ExpImpWindow::reject()
{
    // Escape ends up here, and is also refused while busy.
    if (!m_busy)
        QDialog::reject();
}

void ExpImpWindow::chooseFile()
{
    ui::step([this] {
        // The suggested name is the data-set box's text plus .txt, in the export folder. An empty
        // result (a cancelled dialog) keeps the name already typed.
        const QString chosen = FileDialog::choose(
            {m_mode == Mode::Export ? FileDialogRequest::Mode::Save : FileDialogRequest::Mode::Open,
             this, m_exportFolder, m_dataSetBox->currentText() + u".txt"_s, u"txt"_s,
             u"Text (*.txt)"_s});
        if (!chosen.isEmpty())
            m_fileNameBox->setText(chosen);
    });
}

void ExpImpWindow::exchangeData()
{
    if (m_busy)
        return;
    if (m_fileNameBox->text().isEmpty()) {
        ui::msgBox(m_mode == Mode::Export ? u"Please enter a file name to export to."_s
                                          : u"Please enter a file name to import from."_s);
        ui::Pointer::normal();
        return;
    }
    // An import in a session that may not change data stops without a message; exports still run.
    if (m_mode == Mode::Import && !m_session.mayChangeData())
        return;
    // Pending events are handled before the busy flag is set and the hourglass shows.
    QApplication::processEvents();
    m_busy = true;
    ui::Pointer::hourglass();
    m_busyBar->show();
    // A relative name is taken from the export folder, not from wherever the program started.
    const QString path = QDir(m_exportFolder).absoluteFilePath(m_fileNameBox->text());
    // This is null for text that matches no set; each run shows its own "not implemented" message
    // for that case.
    const DataSet* set = findDataSet(m_dataSetBox->currentText());
    if (m_mode == Mode::Export)
        runExport(path, set);
    else
        runImport(path, set);
    // The dialog, the busy bar, the pointer and the flag are reset after every run, whatever it
    // did.
    m_progress->finish();
    m_busyBar->hide();
    ui::Pointer::normal();
    m_busy = false;
}

ExchangeProgress ExpImpWindow::progressFor(const QString& verb)
{
    // Every run restarts the counts under its verb; the returned callback passes each count on to
    // the dialog.
    m_progress->start(verb);
    return [this](qsizetype done, qsizetype total) { m_progress->advance(done, total); };
}

void ExpImpWindow::runExport(const QString& path, const DataSet* set)
{
    qsizetype unmappable = 0;
    QString refusal;
    const auto writeExport = [&] {
        // A file that is there is replaced without a question, also by a name no set has. The
        // persons' file holds their papers: no other user may read an export.
        files::OwnerOnlyFile file(path);
        QIODevice& out = file.open();
        // Without a set, the message shows and the still-empty file is then committed over any
        // file of that name.
        if (!set) {
            ui::msgBox(m_dataSetBox->currentText() + u" Export not implemented yet."_s);
        } else {
            const ExportOptions options{m_separatorBox->currentText(), m_headingsBox->isChecked()};
            const ExchangeProgress progress = progressFor(u"Exporting"_s);
            // Bound-book items are read through their own query on the main connection; every
            // other set reads the main window's copy.
            const ExportResult result = set->shape == SetShape::BoundBookItems
                ? exportBoundBookFirearms(out, mainConnection(m_session), options, progress)
                : exportRecordset(out, *set, sharedRows(m_mainWindow, *set), options, progress);
            m_progress->finish();
            if (result.refusedText) {
                // Its lines would not read back: what was written is dropped before the box
                // shows, and a file that was there stays as it was.
                refusal = refusedTextMessage(*set, *result.refusedText, options.separator);
                return;
            }
            unmappable = result.unmappable;
            // With no rows, a notice shows, but the file is still committed and the success box
            // follows.
            if (result.rows < 1)
                ui::msgBox(u"No "_s + set->name + u" records to Export"_s);
        }
        file.commit();
    };
    // The refusal path returns normally from writeExport, so refusal is checked before written
    // decides on the success box.
    const bool written = ui::onRunTimeError(writeExport, [this](const std::exception& e) {
        ui::noteSkippedStep(e);
        m_progress->finish();
        showFailure(u"Error during Export"_s);
    });
    if (!refusal.isEmpty())
        showFailure(refusal);
    else if (written)
        showSuccess(unmappable);
}

void ExpImpWindow::runImport(const QString& path, const DataSet* set)
{
    ImportResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened is reported as a General failure, with where the import
        // stopped.
        result.failure = ImportFailure::General;
        showImportFailure(result, path);
        return;
    }
    if (!set) {
        ui::msgBox(m_dataSetBox->currentText() + u" Import not implemented yet."_s);
    }
    // Only the two item sets ask first; answering No leaves go false, so nothing is read.
    const bool asksFirst =
        set && (set->shape == SetShape::Items || set->shape == SetShape::BoundBookItems);
    const bool go = set
        && (!asksFirst
            || ui::msgBox(
                   u"This action may result in duplicate firearm entries.  Do you want to continue?"_s,
                   ui::applicationTitle(), ui::MsgButtons::YesNo)
                == ui::MsgAnswer::Yes);
    if (go) {
        const auto readImport = [&] {
            // mainConnection throws inside the step when the main database is closed, and that
            // also becomes a failure below.
            result = importFile(file, mainConnection(m_session), *set,
                                {m_separatorBox->currentText(), m_headingsBox->isChecked()},
                                progressFor(u"Importing"_s));
        };
        // Any exception becomes a General failure, with its text kept as the detail.
        ui::onRunTimeError(readImport, [&result](const std::exception& e) {
            result.failure = ImportFailure::General;
            result.detail = QString::fromUtf8(e.what());
        });
        m_progress->finish();
    }
    file.close();
    // The main window holds copies of the tables: it is rebuilt to show what was stored,
    // also when a later line ended the import.
    if (result.failure == ImportFailure::None || result.stored > 0)
        rebuildMainWindow();
    if (result.failure != ImportFailure::None) {
        showImportFailure(result, path);
        return;
    }
    showSuccess(0);
}

void ExpImpWindow::rebuildMainWindow()
{
    // The callback runs as a ui::step.
    if (m_rebuildMainWindow)
        ui::step(m_rebuildMainWindow);
    // This window is brought back on top after the main window has been rebuilt.
    raise();
    activateWindow();
}

void ExpImpWindow::showFailure(const QString& message)
{
    // The busy bar and the pointer are reset before the box, because the box waits for the user.
    m_busyBar->hide();
    ui::Pointer::normal();
    ui::msgBox(message);
}

// The message of the failure's kind, then where the import stopped and what it stored.
void ExpImpWindow::showImportFailure(const ImportResult& result, const QString& path)
{
    QString message;
    switch (result.failure) {
    case ImportFailure::Separator:
        message = separatorMessage;
        break;
    case ImportFailure::TypeMismatch:
        message = typeMismatchMessage;
        break;
    // Only these two kinds add the importer's detail text to the message.
    case ImportFailure::KeyLimit:
    case ImportFailure::DiskFull:
        message = u"Error during Import.  "_s + result.detail;
        break;
    case ImportFailure::None:
    case ImportFailure::General:
        message = u"Error during Import"_s;
        break;
    }
    // The kind's message and the stop text are joined by two spaces.
    showFailure(message + u"  "_s + importStopText(result, path));
}

void ExpImpWindow::showSuccess(qsizetype unmappable)
{
    m_busyBar->hide();
    const QString mode = caption();
    // For example, an export reads "Export Successful!  Select another file to Export or click
    // Cancel to exit Export utility."
    QString text = mode + u" Successful!  Select another file to "_s + mode
        + u" or click Cancel to exit "_s + mode + u" utility."_s;
    // Only exports pass a count; an import always passes 0, so this never shows after one.
    if (unmappable > 0)
        text += u"  %1 characters that a text file cannot hold were written as \"?\"."_s.arg(
            unmappable);
    ui::msgBox(text);
    ui::Pointer::normal();
}

}
