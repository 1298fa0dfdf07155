/*
 * Runs the utilities dialog: a click on an option builds a list of RunStep closures for backup,
 * restore, compaction, export or import, and run() executes them in order until one returns false
 * or a failure makes carriesOnAfter stop the run. Backup and restore share chooseFileSteps, which
 * leaves the chosen file in m_chosenPath for their later steps. Restore and compaction close the
 * main window through unloadSteps, work on the closed file, then reopenSteps opens the databases
 * and shows a new main window. m_mainWindowDown records that the main window is closed and not yet
 * back, so a failure can reopen it. The backup and export folders are read from TARVEX.ini at
 * construction and written once, when the window closes.
 */
#include "exchange/utilities_window.h"

#include "core/database_check.h"
#include "platform/ui/window_design.h"
#include "data/database_problems.h"
#include "data/databases.h"
#include "data/session.h"
#include "exchange/exp_imp_window.h"
#include "exchange/file_dialog.h"
#include "exchange/utilities_window_controls.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/files/file_error.h"
#include "platform/files/file_ops.h"
#include "platform/files/line_file.h"
#include "platform/files/program_folder.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_control.h"
#include "platform/ui/pointer.h"
#include "platform/ui/step.h"
#include "platform/ui/window_registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace tessarine::exchange {

namespace {

// The option indexes that name the utilities.
enum Utility { Backup = 1, Restore = 2, Export = 3, Import = 4, Compact = 5 };

// The design size in twips; the constructor turns it into the fixed pixel size with
// ui::twipsToPixels.
constexpr float designWidth = 7800;
constexpr float designHeight = 4990;

const QString windowName = u"frmUtilities"_s;
const QString iniName = u"TARVEX.ini"_s;
const QString databaseFilter = u"Database (*.mdb)"_s;

// What the window's one failure handler needs to know of an exception.
struct Failure {
    // Decides the "Permission Denied" path in carriesOnAfter, which applies to every utility.
    bool permissionDenied = false;
    // Shown to the user, with the description, only after a failed backup or export.
    int number = 0;
    QString description;
};

// A file error counts as permission denied for EACCES or EPERM; any other exception type gets
// number 0 and its what() text read in the local 8-bit encoding.
Failure failureOf(const std::exception& e)
{
    if (const auto* file = dynamic_cast<const files::FileError*>(&e))
        return {file->number() == EACCES || file->number() == EPERM, file->number(),
                file->description()};
    if (const auto* database = dynamic_cast<const db::DbError*>(&e))
        return {database->isPermissionDenied(), database->number(), database->description()};
    return {false, 0, QString::fromLocal8Bit(e.what())};
}

QString mainDatabase()
{
    return data::programFile(data::MainDatabaseName.toString());
}

// A remembered folder is the part of a chosen path before its last separator.
QString folderOf(const QString& path)
{
    // Example: "C:/Backups/TARVEXBU.mdb" gives "C:/Backups"; a relative path is first made
    // absolute.
    return QFileInfo(path).absolutePath();
}

// TARVEX.ini is read by line position: the value is the text after the first "=" (the
// whole line without one); a missing line or a value of blanks is the program folder.
QString rememberedFolder(const QStringList& lines, qsizetype index)
{
    // Index 1 and index 2 are the defBU and defExp lines that saveRememberedFolders writes after
    // "[Paths]". Example: "defBU=D:/Saves" gives "D:/Saves"; "defBU=" gives an empty value, and
    // all_of over no characters is true, so the program folder is used.
    if (index >= lines.size())
        return files::ProgramFolder::path();
    const QString& line = lines.at(index);
    const qsizetype equals = line.indexOf(u'=');
    const QString value = equals < 0 ? line : line.mid(equals + 1);
    if (std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c == u' '; }))
        return files::ProgramFolder::path();
    return value;
}

// The database file in any letter case counts, as the program looks it up that way.
bool isMainDatabase(const QString& path)
{
    const QFileInfo chosen(path);
    const QFileInfo database(mainDatabase());
    // With both files present, canonical paths match however the chosen path reaches the same
    // file.
    if (chosen.exists() && database.exists()
        && chosen.canonicalFilePath() == database.canonicalFilePath())
        return true;
    // Otherwise, for example when the chosen file does not exist yet, the folders are compared
    // canonically and only the file name ignores case.
    return QFileInfo(chosen.absolutePath()).canonicalFilePath()
        == QFileInfo(files::ProgramFolder::path()).canonicalFilePath()
        && chosen.fileName().compare(data::MainDatabaseName, Qt::CaseInsensitive) == 0;
}

// A copy over the open database would leave its connection on the replaced file and lose
// every later change of the run; it is refused as a file in use is.
void requireNotMainDatabase(const QString& path)
{
    // EACCES makes failureOf report permission denied, so carriesOnAfter shows "Permission Denied"
    // and ends the run.
    if (isMainDatabase(path))
        throw files::FileError(EACCES, u"Could not copy the database over itself: %1"_s.arg(path));
}

// A close-down that failed may leave the connection open; the file is then not replaced.
void requireDatabaseClosed(const data::Session& session)
{
    // EBUSY is not a permission failure, so a restore shows "Error loading data." and goes on to
    // its reopen steps, and a compaction reopens and stops.
    if (session.isMainOpen())
        throw files::FileError(EBUSY, u"The main database is still open"_s);
}

// Only a database with the program's tables and settings row may replace the main
// database: any other file would destroy it and leave the program nothing it can open.
void requireRestorable(const QString& path)
{
    // The candidate is opened and checked before the copy, in the same step as the copy, so a file
    // that fails the check throws before the main database is touched.
    db::Connection candidate = db::Connection::open(path, true);
    data::requireMainDatabase(candidate);
}

}

UtilitiesWindow::UtilitiesWindow(data::Session& session, const core::MainWindowHandle& mainWindow)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_session(session)
    , m_mainWindow(mainWindow)
{
    setObjectName(windowName);
    setWindowTitle(u" Tessarine Utilities"_s);
    setFont(QFont(u"MS Sans Serif"_s, 8));
    setFixedSize(ui::twipsToPixels(designWidth), ui::twipsToPixels(designHeight));
    // Centres the window on the primary screen's free area; with no screen it keeps its place.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    buildControls();
    // Must follow buildControls, because readRememberedFolders hides m_busyBar, which
    // buildControls creates.
    readRememberedFolders();
}

UtilitiesWindow::~UtilitiesWindow() = default;

void UtilitiesWindow::showModal(data::Session& session, const core::MainWindowHandle& mainWindow)
{
    // The lambda builds a new window for the registry under windowName.
    auto* window = dynamic_cast<UtilitiesWindow*>(ui::WindowRegistry::window(
        windowName, [&] { return new UtilitiesWindow(session, mainWindow); }));
    window->exec();
    // Runs once exec returns, by which time done() or closeEvent has saved the folders.
    ui::WindowRegistry::unload(windowName);
}

void UtilitiesWindow::buildControls()
{
    auto* heading = ui::namedControl<QLabel>(
        this, u"Label1_4", u"Choose an action by selecting from the list below."_s);
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ui::setBold(heading);

    QFont sectionFont(u"Arial"_s);
    sectionFont.setPointSizeF(9.5);
    sectionFont.setBold(true);
    ui::namedControl<QLabel>(this, u"Label2", u"File Utilities"_s)->setFont(sectionFont);
    ui::namedControl<QLabel>(this, u"Label3", u"Database Utilities"_s)->setFont(sectionFont);
    ui::namedControl<QLabel>(this, u"Label1_2", u"Export Data to a text (.txt) file"_s);
    ui::namedControl<QLabel>(
        this, u"Label1_3",
        u"Import Data from a text (.txt) file (appends to database).  Backup Database First."_s);
    ui::namedControl<QLabel>(this, u"Label1_0", u"Backup Database to a safe location."_s);
    ui::namedControl<QLabel>(this, u"Label4",
                             u"(Restore and Compact will cause the application to restart)"_s);
    ui::namedControl<QLabel>(this, u"Label1_1",
                             u"Restore Database (overwrites current database)."_s);
    ui::namedControl<QLabel>(this, u"Label1_5", u"Compact and Repair database."_s);

    // One group: the options share this parent.
    for (int index = 0; index < int(m_utilityOptions.size()); ++index) {
        auto* option = ui::namedControl<QRadioButton>(
            this, QString(u"OptSelUtilitie_"_s + QString::number(index)));
        // Every click runs its utility, the selected option's too.
        connect(option, &QRadioButton::clicked, this, [this, index] { runUtility(index); });
        m_utilityOptions.at(std::size_t(index)) = option;
    }
    // The hidden option holds the selection, so none of the others starts selected.
    m_utilityOptions[0]->setChecked(true);
    m_utilityOptions[0]->hide();

    // The file-copy animation has no player here; a busy bar stands in for it.
    m_busyBar = ui::namedControl<QProgressBar>(this, u"anmAVI");
    // A range of 0 to 0 makes the bar show an endless busy motion with no value.
    m_busyBar->setRange(0, 0);
    m_busyBar->setTextVisible(false);

    auto* cancel = ui::namedControl<QPushButton>(this, u"Command1", u"Cancel"_s);
    cancel->setAutoDefault(false);
    // Closing through close() goes through closeEvent, which saves the folders.
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    // Positions and sizes come from the table that utilitiesWindowDesign returns.
    ui::placeNamedControls(*this, utilitiesWindowDesign());
}

void UtilitiesWindow::readRememberedFolders()
{
    QStringList lines;
    // An empty list gives the program folder for both remembered folders.
    ui::step([&] { lines = files::readLinesIfPresent(data::programFile(iniName)); });
    m_busyBar->hide();
    m_backupFolder = rememberedFolder(lines, 1);
    m_exportFolder = rememberedFolder(lines, 2);
}

void UtilitiesWindow::saveRememberedFolders()
{
    ui::step([this] {
        // The lines are written in the order rememberedFolder reads them back: heading at 0,
        // backup at 1, export at 2.
        files::writeLines(
            data::programFile(iniName),
            {u"[Paths]"_s, u"defBU="_s + m_backupFolder, u"defExp="_s + m_exportFolder});
    });
}

void UtilitiesWindow::done(int result)
{
    // m_unloaded makes the save happen once, whichever of done() and closeEvent comes first.
    if (!m_unloaded) {
        m_unloaded = true;
        saveRememberedFolders();
    }
    QDialog::done(result);
}

void UtilitiesWindow::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    // A window closed while hidden never reaches done().
    if (event->isAccepted() && !m_unloaded) {
        m_unloaded = true;
        saveRememberedFolders();
    }
}

void UtilitiesWindow::runUtility(int index)
{
    // Reset for each run, so reopenAfterFailure reopens only a main window that this run closed.
    m_mainWindowDown = false;
    switch (index) {
    case Backup:
        run(index, backupSteps());
        break;
    case Restore:
        run(index, restoreSteps());
        break;
    case Compact:
        run(index, compactSteps());
        break;
    case Export:
        run(index, exchangeSteps(ExpImpWindow::Mode::Export));
        break;
    case Import:
        run(index, exchangeSteps(ExpImpWindow::Mode::Import));
        break;
    // The hidden option 0, or any other index, runs nothing and only clears the busy sign.
    default:
        commonEnd();
        break;
    }
}

std::vector<UtilitiesWindow::RunStep> UtilitiesWindow::chooseFileSteps(FileDialogRequest::Mode mode)
{
    return {
        [this, mode] {
            // Cleared first so that, if the dialog throws, the next step finds an empty path and
            // ends the run instead of reusing the previous run's file; a cancelled dialog also
            // leaves it empty.
            m_chosenPath.clear();
            m_chosenPath = FileDialog::choose(
                {mode, this, m_backupFolder, u"TARVEXBU.mdb"_s, u"mdb"_s, databaseFilter});
            return true;
        },
        [this] { return !m_chosenPath.isEmpty(); },
        [this] {
            // Reached only with a chosen path; pending events, such as repaints after the file
            // dialog, run before the hourglass and busy bar show.
            QApplication::processEvents();
            startBusy();
            return true;
        },
        [this] {
            // Restore updates this folder too, as both utilities open their dialog at
            // m_backupFolder.
            m_backupFolder = folderOf(m_chosenPath);
            return true;
        },
    };
}

std::vector<UtilitiesWindow::RunStep> UtilitiesWindow::backupSteps()
{
    std::vector<RunStep> steps = chooseFileSteps(FileDialogRequest::Mode::Save);
    steps.insert(steps.end(),
                 {
                     [this] {
                         // A new file, or a Yes, lets the copy run; a No ends the run before
                         // anything is written.
                         return !QFileInfo::exists(m_chosenPath)
                             || ui::msgBox(
                                    m_chosenPath
                                        + u" exists.  Are you sure you want to replace it?"_s,
                                    ui::applicationTitle(), ui::MsgButtons::YesNo)
                             == ui::MsgAnswer::Yes;
                     },
                     [this] {
                         // Checked in the same step as the copy, so a refusal throws before
                         // copyReplacing runs.
                         requireNotMainDatabase(m_chosenPath);
                         files::copyReplacing(mainDatabase(), m_chosenPath);
                         return true;
                     },
                 });
    return steps;
}

std::vector<UtilitiesWindow::RunStep> UtilitiesWindow::restoreSteps()
{
    std::vector<RunStep> steps = chooseFileSteps(FileDialogRequest::Mode::Open);
    steps.push_back([this] {
        // A No ends the run before the main window is closed.
        return ui::msgBox(
                   u"Recovering database from "_s + m_chosenPath
                       + u".  Are you sure you want to replace your current database with this one?"_s,
                   ui::applicationTitle(), ui::MsgButtons::YesNo)
            == ui::MsgAnswer::Yes;
    });
    // The main window's close-down releases the database before the file is replaced.
    std::ranges::move(unloadSteps(), std::back_inserter(steps));
    steps.push_back([] {
        QApplication::processEvents();
        return true;
    });
    steps.push_back([this] {
        // Checks, then copy, in one step: a throw from either check leaves the main file as it
        // was, and the reopen steps still run afterwards, so the program comes back on the old
        // database.
        requireDatabaseClosed(m_session);
        requireRestorable(m_chosenPath);
        files::copyReplacing(m_chosenPath, mainDatabase());
        return true;
    });
    // Opens the databases and shows a new main window, whether the file was replaced or left as it
    // was.
    std::ranges::move(reopenSteps(), std::back_inserter(steps));
    return steps;
}

std::vector<UtilitiesWindow::RunStep> UtilitiesWindow::compactSteps()
{
    std::vector<RunStep> steps = {[this] {
        // Compaction asks for no file, so the busy sign starts at once.
        startBusy();
        return true;
    }};
    std::ranges::move(unloadSteps(), std::back_inserter(steps));
    steps.push_back([] {
        QApplication::processEvents();
        return true;
    });
    steps.push_back([this] {
        requireDatabaseClosed(m_session);
        // Any failure here makes carriesOnAfter reopen the main window and end the run.
        core::checkAndCompactDatabase();
        return true;
    });
    std::ranges::move(reopenSteps(), std::back_inserter(steps));
    return steps;
}

std::vector<UtilitiesWindow::RunStep> UtilitiesWindow::exchangeSteps(ExpImpWindow::Mode mode)
{
    return {
        [this, mode] {
            // exec blocks until the export or import window closes.
            ExpImpWindow& window = ExpImpWindow::load(m_session, m_mainWindow);
            // The export folder is only offered: the window does not change it.
            window.setMode(mode, m_exportFolder, [this] { rebuildMainWindow(); });
            window.exec();
            return true;
        },
        [] {
            ExpImpWindow::unload();
            return true;
        },
    };
}

void UtilitiesWindow::rebuildMainWindow()
{
    // Set before closing, so a later failure can still tell that the main window needs reopening.
    m_mainWindowDown = true;
    ui::step([this] { m_mainWindow.close(); });
    // Each reopen step runs separately under ui::step, outside run().
    for (const RunStep& statement : reopenSteps())
        ui::step(statement);
}

std::vector<UtilitiesWindow::RunStep> UtilitiesWindow::unloadSteps()
{
    // The about, reference and new-person windows live only while their own modal showing
    // runs, and the splash goes when the first main window shows: none is open here.
    return {
        [] {
            ExpImpWindow::unload();
            return true;
        },
        // Its unload runs the close-down, which closes every recordset and both connections.
        [this] {
            // Set before close(), so that if the close-down throws, reopenAfterFailure still shows
            // a main window.
            m_mainWindowDown = true;
            m_mainWindow.close();
            return true;
        },
    };
}

std::vector<UtilitiesWindow::RunStep> UtilitiesWindow::reopenSteps()
{
    return {
        [this] {
            m_session.openDatabases();
            return true;
        },
        [this] {
            m_mainWindow.show();
            // Cleared once the window is back, so a later failure in the run does not reopen it a
            // second time.
            m_mainWindowDown = false;
            // The new main window must not cover this modal window.
            raise();
            activateWindow();
            return true;
        },
    };
}

void UtilitiesWindow::run(int index, const std::vector<RunStep>& steps)
{
    // A step that throws continues or ends the run according to carriesOnAfter. Example: a backup
    // whose copy fails on a full disk is not a permission failure, so three message boxes show,
    // true is returned, and with no steps left the loop ends.
    for (const RunStep& statement : steps) {
        bool goOn = true;
        ui::onRunTimeError([&] { goOn = statement(); },
                           [&](const std::exception& e) { goOn = carriesOnAfter(index, e); });
        if (!goOn)
            break;
    }
    // Runs however the loop ended, so the pointer and busy bar are always reset.
    commonEnd();
}

bool UtilitiesWindow::carriesOnAfter(int index, const std::exception& e)
{
    ui::noteSkippedStep(e);
    const Failure failure = failureOf(e);
    // Checked first: a permission failure ends the run of any utility after reopening a closed
    // main window.
    if (failure.permissionDenied) {
        ui::msgBox(u"Permission Denied"_s);
        reopenAfterFailure();
        return false;
    }
    // A failed compaction ends its run silently after the main window is reopened.
    if (index == Compact) {
        reopenAfterFailure();
        return false;
    }
    // Both branches return true, so a backup, export, restore or import goes on with its next step
    // after the message.
    if (index == Backup || index == Export) {
        ui::msgBox(u"Err.Number = "_s + QString::number(failure.number));
        ui::msgBox(u"Err.Description = "_s + failure.description);
        ui::msgBox(u"Error writing to file.  Please check location to make sure there is enough "
                   "room and the media is not write protected."_s);
    } else {
        ui::msgBox(u"Error loading data."_s);
    }
    return true;
}

void UtilitiesWindow::reopenAfterFailure()
{
    // Nothing to reopen when the main window was not closed in this run.
    if (!m_mainWindowDown)
        return;
    for (const RunStep& statement : reopenSteps())
        ui::step(statement);
}

void UtilitiesWindow::startBusy()
{
    ui::Pointer::hourglass();
    m_busyBar->show();
}

void UtilitiesWindow::commonEnd()
{
    ui::Pointer::normal();
    m_busyBar->hide();
}

}
