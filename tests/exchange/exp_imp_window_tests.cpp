/*
 * Drives the export and import window through its child widgets, found by object name, on the
 * program folder of the utilities' tests. window() builds a fresh window in one mode with the
 * export folder and a callback that counts rebuilds of the main window. run() picks the set, the
 * separator and the file, then clicks Command1. Tests check the bytes written, file permissions,
 * the recorded message texts, database rows and the rebuild count. Messages go to the fixture's
 * m_messages or to a local MessageRecorder, which can queue answers for question boxes.
 */
#include "exchange/exp_imp_window.h"
#include "utilities_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace tessarine::exchange {
namespace {

using testing::bytesOf;
using testing::column;
using testing::manufacturersShown;

// These texts must match word for word, including the two spaces after the exclamation mark.
const QString exportSuccess =
    u"Export Successful!  Select another file to Export or click Cancel to exit Export utility."_s;
const QString importSuccess =
    u"Import Successful!  Select another file to Import or click Cancel to exit Import utility."_s;

// The export and import window on the program folder of the utilities' tests, with the
// main window loaded; its rebuild of the main window is counted.
class ExpImpTest : public testing::UtilitiesTest {
protected:
    void SetUp() override
    {
        UtilitiesTest::SetUp();
        text::Regional::setLocaleForTesting(u"en_US"_s);
        // A relative file name given to the window lands in this folder; in the tests, "city.txt"
        // ends up under exports/.
        m_exportFolder = QFileInfo(outside(u"exports/file"_s)).absolutePath();
    }
    void TearDown() override
    {
        // Deleted before the locale is cleared. If another owner already destroyed the window, the
        // QPointer is null and nothing is deleted.
        delete m_expImp;
        text::Regional::setLocaleForTesting({});
        UtilitiesTest::TearDown();
    }

    // A new window in place of the last: one left shown could be taken for the window the
    // utilities open.
    ExpImpWindow* window(ExpImpWindow::Mode mode)
    {
        delete m_expImp;
        m_expImp = new ExpImpWindow(m_session, core::MainWindowHandle(m_session));
        // The callback runs when the window asks for the main window to be rebuilt; the tests
        // compare the count against each case's expected value.
        m_expImp->setMode(mode, m_exportFolder, [this] { ++m_rebuilds; });
        m_expImp->show();
        return m_expImp;
    }

    void run(const QString& set, const QString& file, const QString& separator = u";"_s)
    {
        // The set and separator are typed as combo edit text, so names that are not in the lists,
        // such as "city" or "Cities", can be given.
        m_expImp->findChild<QComboBox*>(u"cmbData"_s)->setEditText(set);
        m_expImp->findChild<QComboBox*>(u"cmbSeparator"_s)->setEditText(separator);
        m_expImp->findChild<QLineEdit*>(u"txtFileName"_s)->setText(file);
        m_expImp->findChild<QAbstractButton*>(u"Command1"_s)->click();
    }

    QString exported(const QString& name) const { return m_dir.filePath(u"exports/"_s + name); }

    QString m_exportFolder;
    // A QPointer, so it turns null when the window is destroyed by another owner.
    QPointer<ExpImpWindow> m_expImp;
    int m_rebuilds = 0;
};

TEST_F(ExpImpTest, AnEmptyFileBoxAsksForAFileName)
{
    window(ExpImpWindow::Mode::Export);
    // Both modes refuse an empty file name, each with its own message, and nothing is written to
    // the exports folder.
    run(u"City"_s, QString());
    window(ExpImpWindow::Mode::Import);
    run(u"City"_s, QString());
    EXPECT_EQ(m_messages.texts(),
              (QStringList{u"Please enter a file name to export to."_s,
                           u"Please enter a file name to import from."_s}));
    EXPECT_TRUE(QDir(m_dir.filePath(u"exports"_s)).isEmpty());
}

TEST_F(ExpImpTest, AnExportWritesTheSetAndAnnouncesSuccess)
{
    onMain(u"INSERT INTO Person (SeqKey, lastName, firstName) VALUES (1, 'Adams', 'Ann')"_s);
    // The export reads the main window's copy of the persons, so that copy is requeried to see the
    // row just inserted.
    testing::mainWindowCopies()->persons->requery();
    window(ExpImpWindow::Mode::Export);
    // City is empty: the file still gets its headings line, and the "No City records" notice comes
    // before the success message. The persons line holds thirteen separators for fourteen
    // empty-or-filled fields.
    run(u"City"_s, u"city.txt"_s);
    run(u"BoundBookPerson"_s, exported(u"persons.txt"_s), u"|"_s);
    EXPECT_EQ(bytesOf(exported(u"city.txt"_s)), QByteArray("City\r\n"));
    EXPECT_EQ(
        bytesOf(exported(u"persons.txt"_s)),
        QByteArray(
            "Last Name|First Name|Middle Initial|Business "
            "Name|Street1|Street2|City|State|Zip|Country|"
            "License Number|Non Licensee ID|Non Licensee DOB|Alien Residency Documentation\r\n"
            "Adams|Ann||||||||||||\r\n"));
    EXPECT_EQ(m_messages.texts(),
              (QStringList{u"No City records to Export"_s, exportSuccess, exportSuccess}));
    // An export never asks for a rebuild, and the hourglass and the animation are gone once it
    // ends.
    EXPECT_EQ(m_rebuilds, 0);
    EXPECT_FALSE(ui::Pointer::isHourglass());
    EXPECT_FALSE(m_expImp->findChild<QWidget*>(u"anmAVI"_s)->isVisible());
}

TEST_F(ExpImpTest, AnExportUnderAnUnknownNameEmptiesTheFile)
{
    QFile old(exported(u"old.txt"_s));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("kept?");
    old.close();
    window(ExpImpWindow::Mode::Export);
    // Set names are compared with case: "city" is unknown, yet the old file is emptied and success
    // is still reported.
    run(u"city"_s, exported(u"old.txt"_s));
    EXPECT_EQ(bytesOf(exported(u"old.txt"_s)), QByteArray());
    EXPECT_EQ(m_messages.texts(),
              (QStringList{u"city Export not implemented yet."_s, exportSuccess}));
}

TEST_F(ExpImpTest, AnExportThatCannotWriteSaysSo)
{
    window(ExpImpWindow::Mode::Export);
    run(u"City"_s, m_dir.filePath(u"no such folder/city.txt"_s));
    EXPECT_EQ(m_messages.texts(), QStringList{u"Error during Export"_s});
}

// An export holds the collector's records: it is the owner's alone, also in place of a file
// others could read.
TEST_F(ExpImpTest, AnExportIsReadableByItsOwnerAlone)
{
    QFile old(exported(u"persons.txt"_s));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    // The old file starts out readable by group and others; after the export it must be the
    // owner's alone.
    ASSERT_TRUE(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                   | QFile::ReadOther));
    window(ExpImpWindow::Mode::Export);
    run(u"Person"_s, exported(u"persons.txt"_s));
    run(u"Firearms"_s, exported(u"items.txt"_s));
    // ReadUser and WriteUser show up too, because Qt reports them for the current user, who owns
    // the file here.
    const auto ownerOnly =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    EXPECT_EQ(QFile::permissions(exported(u"persons.txt"_s)), ownerOnly);
    EXPECT_EQ(QFile::permissions(exported(u"items.txt"_s)), ownerOnly);
    // Only the two exports are in the folder, so no side file is left next to them.
    EXPECT_EQ(QDir(m_exportFolder).entryList(QDir::Files),
              (QStringList{u"items.txt"_s, u"persons.txt"_s}));
}

// The headings box, ticked as the window opens, writes the headings line on export and
// leaves it out on import, so the program's own file comes back as it was.
TEST_F(ExpImpTest, TheProgramsOwnExportImportsAgain)
{
    onMain(u"INSERT INTO Appraiser VALUES ('Joe')"_s);
    testing::mainWindowCopies()->appraisers->requery();
    window(ExpImpWindow::Mode::Export);
    // The headings box is ticked when the window opens, so the export writes "Appraiser" first and
    // the import skips that line; the table ends with just one Joe.
    run(u"Appraiser"_s, exported(u"appraisers.txt"_s));
    window(ExpImpWindow::Mode::Import);
    run(u"Appraiser"_s, exported(u"appraisers.txt"_s));
    EXPECT_EQ(bytesOf(exported(u"appraisers.txt"_s)), QByteArray("Appraiser\r\nJoe\r\n"));
    EXPECT_EQ(column(database(), u"SELECT appraiser FROM Appraiser"_s), QStringList{u"Joe"_s});
    EXPECT_EQ(m_messages.texts(), (QStringList{exportSuccess, importSuccess}));
}

TEST_F(ExpImpTest, AFullDiskSaysHowManyLinesWereStored)
{
    QFile file(exported(u"cities.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Short names fill a first batch or more; the long ones after them fill the disk.
    for (int i = 0; i < 12000; ++i)
        file.write("C" + QByteArray::number(i) + QByteArray(i < 9000 ? 0 : 3000, 'x') + "\r\n");
    file.close();
    db::Connection& main = m_session.main();
    db::Statement pages = main.prepare(u"PRAGMA page_count"_s);
    ASSERT_TRUE(pages.step());
    // Caps the database at 1,000 pages beyond its current size; inserts past that cap fail as a
    // full disk.
    main.execute(u"PRAGMA max_page_count = %1"_s.arg(pages.column(0).toInt64() + 1000));
    window(ExpImpWindow::Mode::Import);
    run(u"City"_s, exported(u"cities.txt"_s));
    const QString stored = column(database(), u"SELECT count(*) FROM City"_s).value(0);
    EXPECT_GT(stored.toInt(), 0);
    ASSERT_EQ(m_messages.texts().size(), 1);
    EXPECT_TRUE(m_messages.texts().front().startsWith(
        u"Error during Import.  The disk is full.  The import stopped at line "_s));
    // The count given in the message is the one found in the table, and a partial import still
    // asks for one rebuild.
    EXPECT_TRUE(m_messages.texts().front().endsWith(u" of "_s + exported(u"cities.txt"_s) + u": "_s
                                                    + stored + u" lines were stored."_s));
    EXPECT_EQ(m_rebuilds, 1);
}

TEST_F(ExpImpTest, ImportMessagesByWhatHappened)
{
    QFile file(exported(u"items.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Colt;;;C1;;;;;;;;False;\r\nManufacturer;x;;;;;;;;Current Value;;;\r\n");
    file.close();
    struct Case {
        const char* name;
        QString set;
        QString file;
        QString separator;
        std::vector<ui::MsgAnswer> answers;
        QStringList messages;
        int rebuilds;
    };
    const QString question =
        u"This action may result in duplicate firearm entries.  Do you want to continue?"_s;
    // Builds the message's tail, with the full path of the file put in for %1.
    const auto stopped = [this](const QString& name, const QString& where) -> QString {
        return u"  The import stopped "_s + where.arg(exported(name));
    };
    // A missing file or a bad separator stops before anything is stored, and neither asks for a
    // rebuild. An unknown set, a declined question and a failure after a stored line each ask for
    // one.
    const Case cases[] = {
        {"missing file",
         u"City"_s,
         u"missing.txt"_s,
         u";"_s,
         {},
         {u"Error during Import"_s
          + stopped(u"missing.txt"_s, u"before line 1 of %1: no lines were stored."_s)},
         0},
        {"unknown set",
         u"Cities"_s,
         u"items.txt"_s,
         u";"_s,
         {},
         {u"Cities Import not implemented yet."_s, importSuccess},
         1},
        {"question declined",
         u"Firearms"_s,
         u"items.txt"_s,
         u";"_s,
         {ui::MsgAnswer::No},
         {question, importSuccess},
         1},
        {"empty separator",
         u"Person"_s,
         u"items.txt"_s,
         QString(),
         {},
         {u"Import Error.  Ensure the Field Separator that you specified matches the separator in the import file."_s
          + stopped(u"items.txt"_s, u"before line 1 of %1: no lines were stored."_s)},
         0},
        {"bad second line",
         u"Firearms"_s,
         u"items.txt"_s,
         u";"_s,
         {ui::MsgAnswer::Yes},
         {question,
          u"Invalid data type encountered during import.  Please make sure numeric fields are "
          u"numeric and "
          "date fields are date in import file.  Perhaps you were trying to import header "
          "information.  "
          "If so, delete the header information from the text file."_s
              + stopped(u"items.txt"_s, u"at line 2 of %1: 1 line was stored."_s)},
         1},
    };
    // One window serves every case. Each case gets a recorder of its own, which answers the
    // duplicates question from its queue.
    window(ExpImpWindow::Mode::Import);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::MessageRecorder messages;
        for (ui::MsgAnswer answer : c.answers)
            messages.answerNext(answer);
        m_rebuilds = 0;
        run(c.set, c.file, c.separator);
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_EQ(m_rebuilds, c.rebuilds);
    }
    // Ruger is the item already in the table, and there is only one Colt: the declined case stored
    // nothing and the failing case kept its first line.
    EXPECT_EQ(column(database(), u"SELECT Manufacturer FROM Firearm ORDER BY SeqKey"_s),
              (QStringList{u"Ruger"_s, u"Colt"_s}));
}

// What was committed before a bad line is said, with the line and the file, so the mended
// file can be imported from that line on; the lines commit in batches of 8,192.
TEST_F(ExpImpTest, AFailedImportSaysWhatItStoredAndWhereItStopped)
{
    struct Case {
        const char* name;
        int lines;
        int bad;
        QString said;
    };
    const Case cases[] = {
        {"at the start", 60, 1, u"at line 1 of %1: no lines were stored."_s},
        {"after one line", 60, 2, u"at line 2 of %1: 1 line was stored."_s},
        {"in the middle", 60, 40, u"at line 40 of %1: 39 lines were stored."_s},
        {"the last of a batch", 8200, 8192, u"at line 8192 of %1: 8191 lines were stored."_s},
        {"after a full batch", 8200, 8193, u"at line 8193 of %1: 8192 lines were stored."_s},
    };
    const QString separatorMessage =
        u"Import Error.  Ensure the Field Separator that you specified matches the separator in the import file."_s;
    window(ExpImpWindow::Mode::Import);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Firearm is emptied before each case so the count read afterwards is this import's alone.
        onMain(u"DELETE FROM Firearm"_s);
        QFile file(exported(u"items.txt"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int line = 1; line <= c.lines; ++line)
            file.write(line == c.bad
                           ? QByteArray("Colt C" + QByteArray::number(line) + "\r\n")
                           : "Colt;;;C" + QByteArray::number(line) + ";;;;;;;;False;\r\n");
        file.close();
        ui::MessageRecorder messages;
        messages.answerNext(ui::MsgAnswer::Yes);
        run(u"Firearms"_s, u"items.txt"_s);
        // Message 0 is the duplicates question, answered Yes; message 1 is the error.
        EXPECT_EQ(messages.texts().value(1),
                  separatorMessage + u"  The import stopped "_s
                      + c.said.arg(exported(u"items.txt"_s)));
        EXPECT_EQ(column(database(), u"SELECT count(*) FROM Firearm"_s),
                  QStringList{QString::number(c.bad - 1)});
    }
}

// A text that would not read back, one holding the separator or a line break, is refused before
// any file is kept: the box names its row and field, a file of that name stays as it was and
// nothing partial is left; once the text no longer breaks its line, the file is written.
TEST_F(ExpImpTest, AnExportOfATextThatWouldNotReadBackIsRefused)
{
    // One text for each refusal: a ";" in Street1, a CR in Street2, a CR LF in the comments of
    // item R1, and an LF in a City entry. The main window's copies are then requeried so the
    // export sees them.
    onMain(u"INSERT INTO Person (SeqKey, lastName, firstName, Street1) VALUES (1, 'Smith', 'John', "
           u"'Apt 4; 12 Main');"
           "INSERT INTO Person (SeqKey, lastName, firstName, Street2) VALUES (2, 'Young', 'Al', "
           "'Rear' || char(13));"
           "UPDATE Firearm SET Comments = 'Bought' || char(13, 10) || 'sold' WHERE SerialNo = 'R1';"
           "INSERT INTO City VALUES ('Waco' || char(10) || 'Texas')"_s);
    testing::mainWindowCopies()->persons->requery();
    testing::mainWindowCopies()->items->requery();
    testing::mainWindowCopies()->cities->requery();
    struct Case {
        const char* name;
        QString set;
        QString separator;
        QString said;
    };
    const QString chooseAnother = u", so no file was written.  Choose another field separator."_s;
    const QString removeIt =
        u", so no file was written.  Remove the line break from that field before the export."_s;
    // With ";" the first problem is Smith's Street1. With "|" that text is fine, and Young's CR is
    // the next problem. The item is named as the lists show it.
    const Case cases[] = {
        {"the separator", u"BoundBookPerson"_s, u";"_s,
         u"The field \"Street1\" of the person \"Smith, John\" holds the field separator \";\""_s
             + chooseAnother},
        {"a CR", u"BoundBookPerson"_s, u"|"_s,
         u"The field \"Street2\" of the person \"Young, Al\" holds a line break"_s + removeIt},
        {"a CR LF from the comments box", u"Firearms"_s, u";"_s,
         u"The field \"Comments\" of the item \"Ruger     R1 (1)\" holds a line break"_s
             + removeIt},
        {"an LF in a list of one column", u"City"_s, u";"_s,
         u"The field \"City\" of the City entry \"Waco\nTexas\" holds a line break"_s + removeIt},
        {"an LF in the separator", u"Type"_s, u"|\n"_s,
         u"The field separator holds a line break"_s + chooseAnother},
    };
    QFile old(exported(u"kept.txt"_s));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("kept");
    old.close();
    window(ExpImpWindow::Mode::Export);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::MessageRecorder messages;
        run(c.set, u"kept.txt"_s, c.separator);
        EXPECT_EQ(messages.texts(), QStringList{c.said});
        EXPECT_EQ(bytesOf(exported(u"kept.txt"_s)), QByteArray("kept"));
        // Hidden files are listed too, so a leftover temporary file would also be caught.
        EXPECT_EQ(QDir(m_exportFolder).entryList(QDir::Files | QDir::Hidden),
                  QStringList{u"kept.txt"_s});
        EXPECT_FALSE(ui::Pointer::isHourglass());
    }

    onMain(u"UPDATE Person SET Street2 = 'Rear' WHERE SeqKey = 2"_s);
    testing::mainWindowCopies()->persons->requery();
    ui::MessageRecorder messages;
    run(u"BoundBookPerson"_s, u"kept.txt"_s, u"|"_s);
    EXPECT_EQ(messages.texts(), QStringList{exportSuccess});
    EXPECT_EQ(
        bytesOf(exported(u"kept.txt"_s)).split('\n').mid(1, 2),
        (QByteArrayList{"Smith|John|||Apt 4; 12 Main|||||||||\r", "Young|Al||||Rear||||||||\r"}));
}

TEST_F(ExpImpTest, AnImportFromTheUtilitiesShowsTheNewRowsInARebuiltMainWindow)
{
    QFile file(exported(u"items.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Colt;;;C1;;;;;;12.5;;True;\r\n");
    file.close();
    // The main window loaded before the import, used to check below that it was replaced.
    QWidget* before = core::loadedMainWindow();
    auto* utilities = open();
    m_messages.answerNext(ui::MsgAnswer::Yes);
    // Runs when the utilities show frmExpImp. It imports and then closes with Command2. m_expImp
    // is cleared afterward so TearDown does not delete the window the utilities own.
    tessarine::testing::whenShown(u"frmExpImp"_s, [&](QWidget* shown) {
        m_expImp = qobject_cast<ExpImpWindow*>(shown);
        run(u"Firearms"_s, exported(u"items.txt"_s));
        m_expImp->findChild<QAbstractButton*>(u"Command2"_s)->click();
        m_expImp = nullptr;
    });
    utilities->findChild<QRadioButton*>(u"OptSelUtilitie_4"_s)->click();
    // Carries out the pending deleteLater deletions before the loaded main window is compared with
    // the one from before.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(core::loadedMainWindow(), before);
    // The rebuilt main window shows the imported Colt beside the existing Ruger, and the utilities
    // window stays open.
    EXPECT_EQ(manufacturersShown(), (QStringList{u"Colt"_s, u"Ruger"_s}));
    EXPECT_EQ(m_messages.texts().value(1), importSuccess);
    EXPECT_TRUE(utilities->isVisible());
}

}
}
