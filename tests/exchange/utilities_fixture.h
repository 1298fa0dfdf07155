/*
 * Shared helpers and the UtilitiesTest fixture for the utilities window tests. The fixture
 * prepares a program folder, adds one firearm, opens the session's databases, shows the collection
 * main window and replaces the file dialog with one that records each request and answers from
 * m_choices. Tests then open the utilities window, click an option with choose and read back the
 * INI file the window leaves when it closes. The free helpers read files, database columns and the
 * main window's state without going through the window under test.
 */
#pragma once

#include "collection/collection_window.h"
#include "core/ffl_data.h"
#include "core/show_main_window.h"
#include "data/databases.h"
#include "data/first_run.h"
#include "data/session.h"
#include "exchange/file_dialog.h"
#include "exchange/utilities_window.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/files/line_file.h"
#include "platform/files/program_folder.h"
#include "platform/text/regional.h"
#include "platform/ui/message_service.h"
#include "platform/ui/pointer.h"
#include "platform/ui/step.h"
#include "platform/ui/window_registry.h"
#include "support/modal_answer.h"
#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tessarine::exchange::testing {

inline const QString errorWriting =
    u"Error writing to file.  Please check location to make sure there is enough room and the media is not write protected."_s;

inline QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as the marker, so two missing files compare equal.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline QStringList column(const QString& database, const QString& sql)
{
    // Opens its own read-only connection on each call and returns the first column of every row as
    // text; a query with no rows gives an empty list.
    db::Connection connection = db::Connection::open(database, true);
    db::Statement query = connection.prepare(sql);
    QStringList values;
    while (query.step())
        values << query.column(0).toString();
    return values;
}

// The copies of the main window loaded now; none without one.
inline data::CollectionData* mainWindowCopies()
{
    // A loaded window of any other type counts the same as none.
    auto* window = dynamic_cast<core::ShowableMainWindow*>(core::loadedMainWindow());
    return window ? &window->collectionData() : nullptr;
}

inline QStringList manufacturersShown()
{
    QStringList values;
    data::CollectionData* copies = mainWindowCopies();
    db::Recordset* items = copies ? copies->items.get() : nullptr;
    // No main window, no recordset or a closed one all give the single marker entry, so a test
    // comparing against real names fails instead of matching an empty list.
    if (!items || !items->isOpen())
        return {u"<not open>"_s};
    for (int row = 0; row < items->recordCount(); ++row)
        values << items->valueAt(row, items->fieldIndex(u"Manufacturer"_s)).toString();
    return values;
}

inline int mainWindowTab()
{
    QWidget* window = core::loadedMainWindow();
    auto* tabs = window ? window->findChild<QTabBar*>(u"SSTab1"_s) : nullptr;
    // -1 when there is no main window or it has no tab bar of that name.
    return tabs ? tabs->currentIndex() : -1;
}

// A program folder with one item, its databases open and the real main window shown; the
// file dialogs answer from a script and record what they were asked. The folder is in a
// temporary folder, or where setUpIn puts it.
class UtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        setUpIn(m_dir.filePath(u"program"_s));
    }

    void setUpIn(const QString& programFolder)
    {
        // The program folder must be set before folder() is used, and the item is inserted before
        // the databases open so that the main window loads it.
        files::ProgramFolder::set(programFolder);
        QDir().mkpath(folder());
        ASSERT_TRUE(data::prepareProgramFolder(folder(), {}));
        onMain(u"INSERT INTO Firearm (Manufacturer, SerialNo) VALUES ('Ruger', 'R1')"_s);
        m_session.setAccessLevel(data::AccessLevel::Administrator);
        core::setMainWindowFactory(
            [](data::Session& session, const core::MainWindowHandle& handle) {
                return new collection::CollectionWindow(session, handle);
            });
        m_session.openDatabases();
        core::showMainWindow(m_session);
        // Scripted choices are taken front first; once they run out the dialog answers with an
        // empty string, which the tests treat as a cancelled dialog.
        FileDialog::replace([this](const FileDialogRequest& request) {
            m_requests.push_back(request);
            return m_choices.isEmpty() ? QString() : m_choices.takeFirst();
        });
    }

    void TearDown() override
    {
        // Windows go first and queued deletions are flushed before the databases close, so nothing
        // deleted late still reaches them; the pointer is reset so an hourglass does not carry
        // into the next test.
        ui::WindowRegistry::unload(u"frmUtilities"_s);
        delete m_window;
        core::MainWindowHandle(m_session).close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FileDialog::replace({});
        ui::step([this] { m_session.closeDatabases(); });
        ui::Pointer::normal();
    }

    static QString folder() { return files::ProgramFolder::path(); }
    static QString database() { return folder() + u"/tarvex.mdb"_s; }
    QString outside(const QString& relative) const
    {
        // Only the parent folders are made, not the file itself.
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        return path;
    }

    void onMain(const QString& sql) const
    {
        db::Connection main = db::Connection::open(database());
        main.execute(sql);
    }

    UtilitiesWindow* open()
    {
        m_window = new UtilitiesWindow(m_session, core::MainWindowHandle(m_session));
        m_window->show();
        return m_window;
    }

    void choose(int index)
    {
        // In these tests 1 is backup, 2 restore, 3 export, 4 import and 5 compact; clicking an
        // option runs that utility at once.
        auto* option =
            m_window->findChild<QRadioButton*>(u"OptSelUtilitie_"_s + QString::number(index));
        ASSERT_NE(option, nullptr);
        option->click();
    }

    // Closes the window as its Cancel button does and returns the file it left.
    QStringList closeAndReadIni()
    {
        m_window->findChild<QAbstractButton*>(u"Command1"_s)->click();
        return files::readLines(folder() + u"/TARVEX.ini"_s);
    }

    void writeIni(const QStringList& lines) const
    {
        files::writeLines(folder() + u"/TARVEX.ini"_s, lines);
    }

    // Declared first so it is destroyed last, after the session and window that use the folder
    // inside it.
    QTemporaryDir m_dir;
    data::Session m_session;
    ui::MessageRecorder m_messages;
    // A QPointer, so a window deleted by a test or by its own close reads as null and the delete
    // in TearDown does nothing.
    QPointer<UtilitiesWindow> m_window;
    QStringList m_choices;
    std::vector<FileDialogRequest> m_requests;
};

}
