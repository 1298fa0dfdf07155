/*
 * Drives the utilities window through the fixture: each test opens it, clicks an option and lets
 * the scripted file dialog and message recorder answer. It then checks the boxes shown, the bytes
 * of the database and backup files, the folders written to the INI file on closing, and whether
 * the main window was kept or replaced by a new one. Several tests run more than one case in a
 * single fixture, deleting the window between cases. A second fixture puts the program folder on a
 * small mounted disk to reach the out-of-room paths of compaction and restore.
 */
#include "utilities_fixture.h"

#include "support/small_mount.h"

using namespace Qt::StringLiterals;

namespace tessarine::exchange {
namespace {

using testing::bytesOf;
using testing::column;
using testing::errorWriting;
using testing::mainWindowTab;
using testing::manufacturersShown;
using testing::UtilitiesTest;

TEST_F(UtilitiesTest, TheWindowShowsItsControlsAndNoUtilitySelected)
{
    open();
    EXPECT_EQ(m_window->objectName(), u"frmUtilities"_s);
    EXPECT_EQ(m_window->windowTitle(), u" Tessarine Utilities"_s);
    const std::pair<const char*, QString> captions[] = {
        {"Label1_4", u"Choose an action by selecting from the list below."_s},
        {"Label2", u"File Utilities"_s},
        {"Label1_2", u"Export Data to a text (.txt) file"_s},
        {"Label1_3",
         u"Import Data from a text (.txt) file (appends to database).  Backup Database First."_s},
        {"Label3", u"Database Utilities"_s},
        {"Label1_0", u"Backup Database to a safe location."_s},
        {"Label4", u"(Restore and Compact will cause the application to restart)"_s},
        {"Label1_1", u"Restore Database (overwrites current database)."_s},
        {"Label1_5", u"Compact and Repair database."_s},
    };
    for (const auto& [name, caption] : captions) {
        auto* label = m_window->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), caption) << name;
        // A caption wider than its label would show clipped, so the label's preferred width must
        // fit.
        EXPECT_LE(label->sizeHint().width(), label->width()) << name;
    }
    EXPECT_EQ(m_window->findChild<QAbstractButton*>(u"Command1"_s)->text(), u"Cancel"_s);
    EXPECT_EQ(m_window->findChild<QWidget*>(u"Command1"_s)->geometry(), QRect(432, 296, 73, 25));

    // The hidden option 0 starts checked, which is how the window shows no utility chosen.
    auto* hiddenOption = m_window->findChild<QRadioButton*>(u"OptSelUtilitie_0"_s);
    EXPECT_TRUE(hiddenOption->isChecked());
    EXPECT_FALSE(hiddenOption->isVisible());
    for (int index = 1; index <= 5; ++index) {
        auto* option =
            m_window->findChild<QRadioButton*>(u"OptSelUtilitie_"_s + QString::number(index));
        EXPECT_TRUE(option->isVisible() && !option->isChecked()) << index;
    }
    // The animation stays hidden until a utility is running.
    EXPECT_FALSE(m_window->findChild<QWidget*>(u"anmAVI"_s)->isVisible());
}

// The backup folder comes from the second line and the export folder from the third, taking what
// follows the first "=". In the last case "other=/a=b" gives "/a=b" and "/c", which has no "=", is
// taken whole. An empty or blanks-only value falls back to the program folder, while a value with
// text keeps its trailing blanks.
TEST_F(UtilitiesTest, TheFoldersAreReadByLinePosition)
{
    const QString program = folder();
    struct Case {
        const char* name;
        std::optional<QStringList> ini;
        QString backup;
        QString exportFolder;
    };
    const Case cases[] = {
        {"no file", std::nullopt, program, program},
        {"only the section line", QStringList{u"[Paths]"_s}, program, program},
        {"empty backup value", QStringList{u"[Paths]"_s, u"defBU="_s, u"defExp=/exp"_s}, program,
         u"/exp"_s},
        {"trailing blanks kept, blank value dropped",
         QStringList{u"[Paths]"_s, u"defBU=/safe  "_s, u"defExp=   "_s}, u"/safe  "_s, program},
        {"keys ignored, first = splits, no = is the whole line",
         QStringList{u"x"_s, u"other=/a=b"_s, u"/c"_s}, u"/a=b"_s, u"/c"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(folder() + u"/TARVEX.ini"_s);
        if (c.ini)
            writeIni(*c.ini);
        m_requests.clear();
        open();
        // No choices are scripted, so the dialog is cancelled and only its starting folder is
        // checked.
        choose(1);
        ASSERT_EQ(m_requests.size(), 1u);
        EXPECT_EQ(m_requests[0].initialFolder, c.backup);
        EXPECT_EQ(
            closeAndReadIni(),
            (QStringList{u"[Paths]"_s, u"defBU="_s + c.backup, u"defExp="_s + c.exportFolder}));
        // The next case opens a new window, which reads that case's own INI file.
        delete m_window;
    }
    // The file is rewritten with its own section and key names and CRLF line ends, whatever the
    // input lines held.
    EXPECT_EQ(bytesOf(folder() + u"/TARVEX.ini"_s), "[Paths]\r\ndefBU=/a=b\r\ndefExp=/c\r\n");
    EXPECT_EQ(m_messages.texts(), QStringList());
}

TEST_F(UtilitiesTest, BackupWritesAWholeCopyAndRemembersItsFolder)
{
    QPointer<QWidget> mainWindow = core::loadedMainWindow();
    const QString target = outside(u"Safe/TARVEXBU.mdb"_s);
    m_choices = {target};
    open();

    choose(1);

    EXPECT_EQ(m_messages.texts(), QStringList());
    // The backup is a byte-for-byte copy of the database as it stands on disk.
    EXPECT_EQ(bytesOf(target), bytesOf(database()));
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(m_requests[0].mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(m_requests[0].initialFolder, folder());
    EXPECT_EQ(m_requests[0].fileName, u"TARVEXBU.mdb"_s);
    EXPECT_EQ(m_requests[0].defaultExtension, u"mdb"_s);
    EXPECT_EQ(m_requests[0].filter, u"Database (*.mdb)"_s);
    // The database stays open and the main window stays.
    EXPECT_EQ(core::loadedMainWindow(), mainWindow.data());
    EXPECT_TRUE(m_session.isMainOpen());
    EXPECT_FALSE(ui::Pointer::isHourglass());
    EXPECT_FALSE(m_window->findChild<QWidget*>(u"anmAVI"_s)->isVisible());

    // Both dialogs are cancelled here; they show that the backup folder is remembered as soon as
    // the backup is made, before any close writes the INI file.
    choose(1);
    choose(2);
    ASSERT_EQ(m_requests.size(), 3u);
    EXPECT_EQ(m_requests[1].initialFolder, m_dir.filePath(u"Safe"_s));
    EXPECT_EQ(m_requests[2].mode, FileDialogRequest::Mode::Open);
    EXPECT_EQ(m_requests[2].initialFolder, m_dir.filePath(u"Safe"_s));
    EXPECT_EQ(m_requests[2].fileName, u"TARVEXBU.mdb"_s);
    EXPECT_EQ(closeAndReadIni(),
              (QStringList{u"[Paths]"_s, u"defBU="_s + m_dir.filePath(u"Safe"_s),
                           u"defExp="_s + folder()}));
}

// No runs first and Yes second, against the same path, which is recreated with the 3 bytes "old"
// each time.
TEST_F(UtilitiesTest, BackupOntoAnExistingFileAsksFirst)
{
    for (const ui::MsgAnswer answer : {ui::MsgAnswer::No, ui::MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == ui::MsgAnswer::Yes ? "Yes" : "No");
        // A recorder local to each pass, so its texts hold only that pass's boxes.
        ui::MessageRecorder messages;
        const QString target = outside(u"Old/backup.mdb"_s);
        QFile::remove(target);
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        m_choices = {target};
        messages.answerNext(answer);
        open();

        choose(1);

        EXPECT_EQ(messages.texts(),
                  QStringList{target + u" exists.  Are you sure you want to replace it?"_s});
        EXPECT_EQ(messages.shown().at(0).buttons, ui::MsgButtons::YesNo);
        EXPECT_EQ(messages.shown().at(0).title, u"Tessarine"_s);
        EXPECT_EQ(bytesOf(target),
                  answer == ui::MsgAnswer::Yes ? bytesOf(database()) : QByteArray("old"));
        // Even after No, the folder of the chosen file is remembered.
        EXPECT_EQ(closeAndReadIni().value(1), u"defBU="_s + m_dir.filePath(u"Old"_s));
        delete m_window;
    }
}

TEST_F(UtilitiesTest, ACancelledDialogChangesNothing)
{
    QPointer<QWidget> mainWindow = core::loadedMainWindow();
    const QByteArray before = bytesOf(database());
    open();
    // With no choices scripted, the backup and restore dialogs are both cancelled.
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        choose(index);
        EXPECT_EQ(m_messages.texts(), QStringList());
        EXPECT_EQ(core::loadedMainWindow(), mainWindow.data());
        EXPECT_EQ(bytesOf(database()), before);
        EXPECT_FALSE(ui::Pointer::isHourglass());
    }
    EXPECT_EQ(m_requests.size(), 2u);
    EXPECT_EQ(closeAndReadIni().value(1), u"defBU="_s + folder());
}

TEST_F(UtilitiesTest, ExportAndImportOpenTheirWindowInTheRememberedFolder)
{
    // Only the export folder is set; the backup value is empty.
    writeIni({u"[Paths]"_s, u"defBU="_s, u"defExp=/exports"_s});
    open();
    struct Shown {
        QString title, action, file, button, instruction;
    };
    std::vector<Shown> shown;
    for (int option : {3, 4}) {
        // The callback reads the window's captions and then closes it, so choose returns with the
        // window gone.
        tessarine::testing::whenShown(u"frmExpImp"_s, [&](QWidget* window) {
            const auto text = [&](const QString& name) {
                auto* label = window->findChild<QLabel*>(name);
                // Some of the names are labels and others are buttons, so the text comes from
                // whichever is found.
                return label ? label->text() : window->findChild<QAbstractButton*>(name)->text();
            };
            shown.push_back({window->windowTitle(), text(u"lblAction"_s), text(u"LblFile"_s),
                             text(u"Command1"_s), text(u"Label2"_s)});
            // The click on the file name box records the file dialog request that is checked
            // below, one per option.
            QTest::mouseClick(window->findChild<QWidget*>(u"txtFileName"_s), Qt::LeftButton);
            window->findChild<QAbstractButton*>(u"Command2"_s)->click();
        });
        choose(option);
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, u"Export Data"_s);
    EXPECT_EQ(shown[0].action, u"Data To Export:"_s);
    EXPECT_EQ(shown[0].file, u"Export Data To:"_s);
    EXPECT_EQ(shown[0].button, u"Export"_s);
    EXPECT_EQ(shown[0].instruction,
              u"Select type of Data to Export, Field Separator, and File to Export Data To then "
              "click Export button to begin process."_s);
    EXPECT_EQ(shown[1].title, u"Import Data"_s);
    EXPECT_EQ(shown[1].button, u"Import"_s);
    EXPECT_EQ(shown[1].file, u"Import Data From:"_s);
    ASSERT_EQ(m_requests.size(), 2u);
    EXPECT_EQ(m_requests[0].mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(m_requests[1].mode, FileDialogRequest::Mode::Open);
    for (const FileDialogRequest& request : m_requests) {
        EXPECT_EQ(request.initialFolder, u"/exports"_s);
        EXPECT_EQ(request.fileName, u"Appraiser.txt"_s);
        EXPECT_EQ(request.defaultExtension, u"txt"_s);
        EXPECT_EQ(request.filter, u"Text (*.txt)"_s);
    }
    // Closing from the callback left no export window loaded.
    EXPECT_FALSE(ui::WindowRegistry::isLoaded(u"frmExpImp"_s));
    EXPECT_EQ(closeAndReadIni().value(2), u"defExp=/exports"_s);
}

TEST_F(UtilitiesTest, BackupFailuresShowTheirBoxes)
{
    // The database in any letter case is refused as a file in use: a copy over it would
    // leave the open connection on the replaced file.
    for (const QString& target : QStringList{database(), folder() + u"/TARVEX.mdb"_s}) {
        SCOPED_TRACE(target.toStdString());
        ui::MessageRecorder messages;
        const QByteArray before = bytesOf(database());
        m_choices = {target};
        // Only the last message is checked, so a replace prompt answered Yes may come before the
        // refusal.
        messages.answerNext(ui::MsgAnswer::Yes);
        open();
        choose(1);
        EXPECT_EQ(messages.texts().constLast(), u"Permission Denied"_s);
        EXPECT_EQ(bytesOf(database()), before);
        EXPECT_FALSE(QFile::exists(folder() + u"/TARVEX.mdb"_s));
        delete m_window;
    }

    ui::MessageRecorder messages;
    // A folder that does not exist, so the copy itself fails.
    m_choices = {m_dir.filePath(u"no such folder/TARVEXBU.mdb"_s)};
    open();
    choose(1);
    const QStringList texts = messages.texts();
    // The error number, its description and the write error box, in that order.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0], u"Err.Number = 2"_s);
    EXPECT_TRUE(texts[1].startsWith(u"Err.Description = Could not copy "_s))
        << texts[1].toStdString();
    EXPECT_EQ(texts[2], errorWriting);
    EXPECT_FALSE(ui::Pointer::isHourglass());
}

TEST_F(UtilitiesTest, RestoreReplacesTheDatabaseAndBringsTheMainWindowBack)
{
    const QString backup = outside(u"Safe/TARVEXBU.mdb"_s);
    ASSERT_TRUE(QFile::copy(database(), backup));
    {
        db::Connection copy = db::Connection::open(backup);
        // The backup now differs from the database in its items and its stored default tab, so the
        // restored window shows which file it loaded.
        copy.execute(u"DELETE FROM Firearm; INSERT INTO Firearm (Manufacturer, SerialNo) VALUES "
                     u"('Colt', 'C1');"
                     "INSERT INTO Firearm (Manufacturer, SerialNo) VALUES ('Beretta', 'B1');"
                     "UPDATE System SET defaultTab = 'List Edits'"_s);
    }
    QPointer<QWidget> oldMainWindow = core::loadedMainWindow();
    ASSERT_EQ(manufacturersShown(), QStringList{u"Ruger"_s});
    m_choices = {backup};
    open();

    choose(2);

    EXPECT_EQ(m_messages.texts(),
              QStringList{
                  u"Recovering database from "_s + backup
                  + u".  Are you sure you want to replace your current database with this one?"_s});
    EXPECT_EQ(m_messages.shown().at(0).buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(bytesOf(database()), bytesOf(backup));
    QWidget* mainWindow = core::loadedMainWindow();
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_NE(mainWindow, oldMainWindow.data());
    EXPECT_TRUE(mainWindow->isVisible());
    // The new main window opens on the tab named by the restored default tab, 4 here.
    EXPECT_EQ(mainWindowTab(), 4);
    // The two items come back in an order other than the one they were inserted in.
    EXPECT_EQ(manufacturersShown(), (QStringList{u"Beretta"_s, u"Colt"_s}));
    // The utilities window stays open over the new main window.
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_FALSE(ui::Pointer::isHourglass());
    EXPECT_EQ(closeAndReadIni().value(1), u"defBU="_s + m_dir.filePath(u"Safe"_s));
}

TEST_F(UtilitiesTest, RestoreAnsweredNoChangesNothingButTheFolder)
{
    const QString backup = outside(u"Safe/TARVEXBU.mdb"_s);
    ASSERT_TRUE(QFile::copy(database(), backup));
    onMain(u"DELETE FROM Firearm"_s);
    const QByteArray before = bytesOf(database());
    QPointer<QWidget> mainWindow = core::loadedMainWindow();
    m_choices = {backup};
    // No is given to the replace prompt, so only the folder choice has an effect.
    m_messages.answerNext(ui::MsgAnswer::No);
    open();

    choose(2);

    EXPECT_EQ(bytesOf(database()), before);
    EXPECT_EQ(core::loadedMainWindow(), mainWindow.data());
    EXPECT_TRUE(m_session.isMainOpen());
    EXPECT_EQ(closeAndReadIni().value(1), u"defBU="_s + m_dir.filePath(u"Safe"_s));
}

TEST_F(UtilitiesTest, AFileThatIsNoDatabaseIsNotRestored)
{
    const QString notADatabase = outside(u"Safe/notes.mdb"_s);
    QFile notes(notADatabase);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly) && notes.write("just some notes\r\n") > 0);
    notes.close();
    m_choices = {notADatabase};
    open();

    choose(2);

    // The first box is the restore prompt, answered by the recorder's default, and the second is
    // the load error.
    ASSERT_EQ(m_messages.texts().size(), 2);
    EXPECT_EQ(m_messages.texts().at(1), u"Error loading data."_s);
    // The database still holds the original item, so the bad file was not copied over it.
    EXPECT_EQ(column(database(), u"Select Manufacturer from Firearm"_s), QStringList{u"Ruger"_s});
    ASSERT_NE(core::loadedMainWindow(), nullptr);
    EXPECT_TRUE(core::loadedMainWindow()->isVisible());
    EXPECT_EQ(manufacturersShown(), QStringList{u"Ruger"_s});
}

TEST_F(UtilitiesTest, CompactionChecksTheDatabaseAfterTheCloseDownAndReopens)
{
    QPointer<QWidget> oldMainWindow = core::loadedMainWindow();
    // Tab 2 on the old window is what its unload saves, and what the new window must come back to.
    oldMainWindow->findChild<QTabBar*>(u"SSTab1"_s)->setCurrentIndex(2);
    open();

    choose(5);

    EXPECT_EQ(m_messages.texts(), QStringList());
    // The good backup is taken after the compaction; it holds the tab that the main
    // window's unload saved, so the close-down ran first.
    EXPECT_EQ(column(folder() + u"/tarvexGoodBackup.mdb"_s, u"Select defaultTab from System"_s),
              QStringList{u"Receipt"_s});
    // The temporary files of the compaction are removed once it succeeds.
    EXPECT_FALSE(QFile::exists(folder() + u"/tarvexPreRCBackup.mdb"_s));
    EXPECT_FALSE(QFile::exists(folder() + u"/tarvexCompress.mdb"_s));
    QWidget* mainWindow = core::loadedMainWindow();
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_NE(mainWindow, oldMainWindow.data());
    EXPECT_TRUE(mainWindow->isVisible());
    EXPECT_EQ(mainWindowTab(), 2);
    EXPECT_EQ(manufacturersShown(), QStringList{u"Ruger"_s});
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_FALSE(ui::Pointer::isHourglass());
}

// The program folder on a disk of its own of 4 MB, with the good backup of an earlier start.
class UtilitiesOnASmallDiskTest : public UtilitiesTest {
protected:
    // Replaces the base SetUp, so the program folder is on the mounted disk and not in the
    // temporary folder.
    void SetUp() override
    {
        if (!m_disk.isMounted())
            GTEST_SKIP() << "no disk of its own can be mounted here";
        setUpIn(m_disk.path() + u"/program"_s);
        // Stands for a good backup left by an earlier start, so the tests can check that it is
        // kept.
        ASSERT_TRUE(QFile::copy(database(), goodBackup()));
    }

    static QString goodBackup() { return folder() + u"/tarvexGoodBackup.mdb"_s; }

    // The program's own files alone, the close-down's INI files among them.
    static void expectTheProgramsFilesOnly()
    {
        // Hidden files are listed too, so a leftover temporary file of any name fails the check.
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{u"FFL.ini"_s, u"Startup.ini"_s, u"security.mdb"_s, u"tarvex.mdb"_s,
                               u"tarvexGoodBackup.mdb"_s}));
    }

    // 4 * 1024 * 1024 is 4194304 bytes.
    tessarine::testing::SmallMount m_disk{4 * 1024 * 1024};
};

TEST_F(UtilitiesOnASmallDiskTest, CompactionWithoutTheRoomSaysSoAndBringsTheCollectionBack)
{
    const QByteArray earlierBackup = bytesOf(goodBackup());
    // 100 * 1024 is 102400 bytes.
    m_disk.leaveFree(100 * 1024);
    open();

    choose(5);

    ASSERT_EQ(m_messages.shown().size(), 1u);
    const QString& text = m_messages.shown()[0].text;
    EXPECT_EQ(m_messages.shown()[0].title,
              u"Error Encountered While Checking Database Integrity"_s);
    // The message starts with the error and the database path, goes on to a line about the disk's
    // room and ends by naming the kept backup.
    EXPECT_TRUE(text.startsWith(u"Error 28 occurred while attempting to compress database: "_s
                                + database()))
        << text.toStdString();
    EXPECT_TRUE(
        text.contains(u"\r\nThe disk of %1 (mounted at %2) has "_s.arg(folder(), m_disk.path())))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(u"  The good backup %1 was kept."_s.arg(goodBackup())))
        << text.toStdString();
    expectTheProgramsFilesOnly();
    // The earlier good backup is not replaced by a failed compaction.
    EXPECT_EQ(bytesOf(goodBackup()), earlierBackup);
    ASSERT_NE(core::loadedMainWindow(), nullptr);
    EXPECT_TRUE(core::loadedMainWindow()->isVisible());
    EXPECT_EQ(manufacturersShown(), QStringList{u"Ruger"_s});
    EXPECT_FALSE(ui::Pointer::isHourglass());
}

TEST_F(UtilitiesOnASmallDiskTest, ARestoreThatFindsTheDiskFullKeepsTheDatabaseAndNoPartialCopy)
{
    const QString backup = outside(u"Safe/TARVEXBU.mdb"_s);
    ASSERT_TRUE(QFile::copy(database(), backup));
    db::Connection::open(backup).execute(u"UPDATE Firearm SET Manufacturer = 'Colt'"_s);
    // Half the backup's size is free, so a full copy of it cannot fit.
    m_disk.leaveFree(QFileInfo(backup).size() / 2);
    m_choices = {backup};
    open();

    choose(2);

    ASSERT_EQ(m_messages.texts().size(), 2);
    EXPECT_EQ(m_messages.texts().at(1), u"Error loading data."_s);
    expectTheProgramsFilesOnly();
    // The backup's item was changed to Colt, so finding Ruger shows that the database was not
    // replaced.
    EXPECT_EQ(column(database(), u"Select Manufacturer from Firearm"_s), QStringList{u"Ruger"_s});
    ASSERT_NE(core::loadedMainWindow(), nullptr);
    EXPECT_EQ(manufacturersShown(), QStringList{u"Ruger"_s});
}

TEST_F(UtilitiesTest, TheDatabaseMenuItemOpensTheWindowModally)
{
    auto* item = core::loadedMainWindow()->findChild<QAction*>(u"mnuDBUtilities"_s);
    ASSERT_NE(item, nullptr);
    bool modal = false;
    // A compaction from the window replaces the main window whose menu opened it.
    tessarine::testing::whenShown(u"frmUtilities"_s, [&](QWidget* window) {
        modal = window->isModal();
        // Compaction is chosen and the window is then closed with Cancel from inside the callback,
        // while the window is shown modally.
        window->findChild<QRadioButton*>(u"OptSelUtilitie_5"_s)->click();
        window->findChild<QAbstractButton*>(u"Command1"_s)->click();
    });

    item->trigger();

    // The INI file appears when the window closes, which happens after the compaction has run.
    EXPECT_TRUE(QTest::qWaitFor([] { return QFile::exists(folder() + u"/TARVEX.ini"_s); }));
    EXPECT_TRUE(modal);
    EXPECT_TRUE(QTest::qWaitFor([] { return !ui::WindowRegistry::isLoaded(u"frmUtilities"_s); }));
    ASSERT_NE(core::loadedMainWindow(), nullptr);
    EXPECT_TRUE(core::loadedMainWindow()->isVisible());
    // The good backup exists only if the compaction ran to its end.
    EXPECT_TRUE(QFile::exists(folder() + u"/tarvexGoodBackup.mdb"_s));

    // A read-only user gets nothing from the item.
    m_session.setAccessLevel(data::AccessLevel::ReadOnly);
    // The menu item is looked up again because the compaction replaced the main window.
    core::loadedMainWindow()->findChild<QAction*>(u"mnuDBUtilities"_s)->trigger();
    // Waits 50 ms so that a window opened late would be loaded before the check.
    QTest::qWait(50);
    EXPECT_FALSE(ui::WindowRegistry::isLoaded(u"frmUtilities"_s));
}

}
}
