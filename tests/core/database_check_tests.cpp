/*
 * Tests core::checkAndCompactDatabase against real SQLite files in a temporary program folder or
 * on a small disk of its own. Each test builds tarvex.mdb directly with SQLite, sometimes damages
 * it or puts a directory where one of the copies goes, runs the check, then compares its result,
 * the one recorded message box, the folder listing and the files' bytes. The check's files are the
 * first copy tarvexPreRCBackup.mdb, the compacted copy tarvexCompress.mdb and the kept copy
 * tarvexGoodBackup.mdb, and its error boxes name a stage: 2 for the compaction, 3 for putting the
 * copy back, 4 for the good backup. The hourglass pointer stays on after success and is off after
 * failure.
 */
#include "core/database_check.h"
#include "data/schema.h"
#include "exchange/small_disk.h"
#include "support/small_mount.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/files/program_folder.h"
#include "platform/ui/message_service.h"
#include "platform/ui/pointer.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <ostream>

#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace tessarine;

namespace {

// Title of the boxes the check raises for a failed stage.
const QString kErrorTitle = u"Error Encountered While Checking Database Integrity"_s;

class DatabaseCheckTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        useFolder(m_dir.path());
    }

    void useFolder(const QString& folder)
    {
        // mkpath also creates the program subfolder on the mounted disk; the pointer is reset so
        // each test starts without the hourglass it later checks for.
        ASSERT_TRUE(QDir().mkpath(folder));
        m_folder = folder;
        files::ProgramFolder::set(folder);
        ui::Pointer::normal();
    }

    void TearDown() override
    {
        ui::Pointer::normal();
        // Clears the program folder so no later test uses a folder that has been deleted.
        files::ProgramFolder::set({});
    }

    QString path(const QString& name) const { return QDir(m_folder).filePath(name); }

    // A collection of 100 items left after deleting as many, so the file has free pages to
    // compact away.
    void makeDatabase(const QString& name) const
    {
        // Each serial is padded with 200 x's so the deleted rows free whole pages; user_version 7
        // shows that the compacted copy keeps the header's user version.
        db::Connection database = db::Connection::create(path(name));
        data::createMainSchema(database);
        db::Transaction transaction(database);
        database.execute(u"PRAGMA user_version = 7"_s);
        for (int i = 0; i < 200; ++i)
            database.execute(u"INSERT INTO Firearm (SerialNo) VALUES (?)"_s,
                             {db::Value(u"SN-%1-"_s.arg(i) + QString(200, u'x'))});
        database.execute(u"DELETE FROM Firearm WHERE SeqKey % 2 = 0"_s);
        transaction.commit();
    }

    void onDatabase(const QString& sql) const
    {
        // Runs one statement on tarvex.mdb through a connection that is closed at once.
        db::Connection::open(path(u"tarvex.mdb"_s)).execute(sql);
    }

    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void makeDirectory(const QString& name) const { ASSERT_TRUE(QDir(m_folder).mkdir(name)); }

    QByteArray contents(const QString& name) const
    {
        // A file that cannot be opened reads as empty, so a missing file and an empty one compare
        // equal.
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList entries() const
    {
        // Hidden files are included so journals and leftover copies show up; sorting by name gives
        // the order the expected lists use.
        return QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                        QDir::Name);
    }

    qint64 scalar(const QString& name, const QString& sql) const
    {
        db::Connection database = db::Connection::open(path(name), true);
        db::Statement statement = database.prepare(sql);
        // Gives -1 when the statement returns no row.
        return statement.step() ? statement.column(0).toInt64() : -1;
    }

    QString errorHead(int number, const QString& stage, int location) const
    {
        // For example errorHead(11, u"occurred while ...", 2) gives "Error 11 occurred while
        // ...\r\nERROR LOCATION: 2\r\nDESCRIPTION: ".
        return u"Error %1 %2\r\nERROR LOCATION: %3\r\nDESCRIPTION: "_s.arg(number).arg(stage).arg(
            location);
    }

    // The one box of a check that the disk's room stopped: the compaction's stage and the
    // failure, then the room on which disk, and the collection's copies as they stand.
    void expectNoRoomBox(int number, const QString& failure, const QString& mount) const
    {
        ASSERT_EQ(m_messages.shown().size(), 1u);
        const QString& text = m_messages.shown()[0].text;
        EXPECT_EQ(m_messages.shown()[0].title, kErrorTitle);
        const QString head =
            errorHead(number,
                      u"occurred while attempting to compress database: "_s + path(u"tarvex.mdb"_s)
                          + u" into database: "_s + path(u"tarvexCompress.mdb"_s) + u'.',
                      2)
            + failure;
        EXPECT_EQ(text.left(head.size()), head) << text.toStdString();
        // Free and needed sizes vary between runs, so they are matched as numbers with a unit,
        // while the paths and sentences around them are escaped and must match exactly; the
        // anchored pattern has to cover the whole rest of the text.
        const QString room = QRegularExpression::escape(u"\r\nThe disk of "_s + m_folder
                                                        + u" (mounted at "_s + mount + u") has "_s)
            + u"[0-9.]+ (bytes|kB|MB|GB|TB) free, and the check needs [0-9.]+ (kB|MB)\\."_s
            + QRegularExpression::escape(u"  The database "_s + path(u"tarvex.mdb"_s)
                                         + u" was not changed.  The good backup "_s
                                         + path(u"tarvexGoodBackup.mdb"_s) + u" was kept."_s);
        EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(room))
                        .match(text.mid(head.size()))
                        .hasMatch())
            << text.toStdString();
    }

protected:
    QTemporaryDir m_dir;
    QString m_folder;
    ui::MessageRecorder m_messages;
};

// One healthy folder: the database's spelling on disk, leftover files from an earlier run, and the
// good backup's name expected in that spelling.
struct HealthyCase {
    const char* label;
    QString database;
    QStringList staleFiles;
    QString goodBackup;
};

// Lets gtest print the case's label instead of its raw bytes.
void PrintTo(const HealthyCase& c, std::ostream* os)
{
    *os << c.label;
}

class HealthyFolderTest : public DatabaseCheckTest,
                          public ::testing::WithParamInterface<HealthyCase> { };

TEST_P(HealthyFolderTest, LeavesTheCompactedDatabaseAndItsGoodBackupOnly)
{
    const HealthyCase& c = GetParam();
    makeDatabase(c.database);
    for (const QString& stale : c.staleFiles)
        write(stale, "left from an earlier run");
    // Free pages before the check and none after show that the compaction ran.
    ASSERT_GT(scalar(c.database, u"PRAGMA freelist_count"_s), 0);

    EXPECT_TRUE(core::checkAndCompactDatabase());

    EXPECT_TRUE(m_messages.shown().empty());
    // The leftover files, the old good backup among them, are gone or replaced; only the database
    // and its fresh backup remain.
    EXPECT_EQ(entries(), QStringList({c.database, c.goodBackup}));
    EXPECT_EQ(scalar(c.database, u"PRAGMA freelist_count"_s), 0);
    EXPECT_EQ(scalar(c.database, u"PRAGMA user_version"_s), 7);
    EXPECT_EQ(scalar(c.database, u"SELECT count(*) FROM Firearm"_s), 100);
    // The good backup is taken from the compacted database, byte for byte.
    EXPECT_EQ(contents(c.goodBackup), contents(c.database));
    const auto ownerOnly =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    // Both files end up readable and writable by their owner alone.
    EXPECT_EQ(QFile::permissions(path(c.database)), ownerOnly);
    EXPECT_EQ(QFile::permissions(path(c.goodBackup)), ownerOnly);
    // The caller restores the pointer after a successful check.
    EXPECT_TRUE(ui::Pointer::isHourglass());
}

// In the second case the database is in capitals: the check finds it, names the other files in the
// same spelling and removes leftovers in that spelling too.
INSTANTIATE_TEST_SUITE_P(
    Spellings, HealthyFolderTest,
    ::testing::Values(HealthyCase{"lower_case",
                                  u"tarvex.mdb"_s,
                                  {u"tarvexPreRCBackup.mdb"_s, u"tarvexCompress.mdb"_s,
                                   u"tarvexCompress.ldb"_s, u"tarvexGoodBackup.mdb"_s},
                                  u"tarvexGoodBackup.mdb"_s},
                      HealthyCase{"capitals_on_disk",
                                  u"TARVEX.mdb"_s,
                                  {u"TARVEXCompress.mdb"_s, u"TARVEXGoodBackup.mdb"_s},
                                  u"TARVEXGoodBackup.mdb"_s}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

struct KilledWriter {
    const char* label;
    int cachePages;  // a cache of one page writes the changed pages to the file at once
    bool hot;  // whether the journal must be played back to make the file whole again
};

void PrintTo(const KilledWriter& c, std::ostream* os)
{
    *os << c.label;
}

class KilledWriterTest : public DatabaseCheckTest,
                         public ::testing::WithParamInterface<KilledWriter> { };

// A writer killed inside a transaction leaves its journal: hot once changed pages reached the
// file, ignored by SQLite before that (its header is still zero).
TEST_P(KilledWriterTest, TheJournalIsSettledAndTheCheckKeepsTheCommittedCollection)
{
    const KilledWriter& c = GetParam();
    makeDatabase(u"tarvex.mdb"_s);
    // Forked after makeDatabase has closed its connection, so the child opens its own and shares
    // no open SQLite connection with the parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The transaction is never committed: deleting every row and adding 500 rows of 400 characters
    // changes enough pages that a one-page cache must write some to the file. SIGKILL then ends
    // the child with no destructor and no rollback, so the journal stays as the transaction left
    // it.
    if (child == 0) {
        db::Connection writer = db::Connection::open(path(u"tarvex.mdb"_s));
        writer.execute(u"PRAGMA cache_size = %1; BEGIN; DELETE FROM Firearm;"_s.arg(c.cachePages));
        for (int i = 0; i < 500; ++i)
            writer.execute(u"INSERT INTO Firearm (SerialNo) VALUES (?)"_s,
                           {db::Value(QString(400, u'y'))});
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const QByteArray journal = contents(u"tarvex.mdb-journal"_s);
    ASSERT_FALSE(journal.isEmpty());
    // A nonzero first byte marks a journal that SQLite will play back; the two cases produce one
    // of each.
    ASSERT_EQ(journal.at(0) != 0, c.hot);

    EXPECT_TRUE(core::checkAndCompactDatabase());

    EXPECT_TRUE(m_messages.shown().empty());
    EXPECT_EQ(entries(), QStringList({u"tarvex.mdb"_s, u"tarvexGoodBackup.mdb"_s}));
    // The count is the committed 100 rows, not the child's 500.
    EXPECT_EQ(scalar(u"tarvex.mdb"_s, u"SELECT count(*) FROM Firearm"_s), 100);
    // The settled file must also pass SQLite's own integrity check.
    db::Connection check = db::Connection::open(path(u"tarvex.mdb"_s), true);
    db::Statement integrity = check.prepare(u"PRAGMA integrity_check"_s);
    ASSERT_TRUE(integrity.step());
    EXPECT_EQ(integrity.column(0).toString(), u"ok"_s);
}

// A one-page cache spills changed pages into the file early; 2000 pages hold the whole transaction
// in memory, so the file is untouched and the journal's first byte stays zero.
INSTANTIATE_TEST_SUITE_P(Journals, KilledWriterTest,
                         ::testing::Values(KilledWriter{"hot", 1, true},
                                           KilledWriter{"never_made_valid", 2000, false}),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

// The journal of a writer still at work is not taken for a killed one's, and the compacted
// copy is not put in the database's place beside it, where it would be played back into it.
TEST_F(DatabaseCheckTest, ALiveWritersJournalStaysAndTheDatabaseIsNotReplaced)
{
    makeDatabase(u"tarvex.mdb"_s);
    db::Connection writer = db::Connection::open(path(u"tarvex.mdb"_s));
    // The open transaction keeps the journal and its lock while the check runs.
    writer.execute(u"BEGIN; DELETE FROM Firearm WHERE SeqKey < 50;"_s);
    ASSERT_TRUE(QFile::exists(path(u"tarvex.mdb-journal"_s)));

    EXPECT_FALSE(core::checkAndCompactDatabase());

    ASSERT_EQ(m_messages.shown().size(), 1u);
    const QString head =
        errorHead(EBUSY,
                  u"occurred while copying compressed database: "_s + path(u"tarvexCompress.mdb"_s)
                      + u" to original database: "_s + path(u"tarvex.mdb"_s) + u'.',
                  3);
    EXPECT_EQ(m_messages.shown()[0].text.left(head.size()), head);
    EXPECT_TRUE(m_messages.shown()[0].text.contains(path(u"tarvex.mdb-journal"_s)));
    // The first copy is kept, and neither the compacted copy nor a good backup is left.
    EXPECT_EQ(entries(),
              QStringList({u"tarvex.mdb"_s, u"tarvex.mdb-journal"_s, u"tarvexPreRCBackup.mdb"_s}));
    writer.execute(u"COMMIT"_s);
    writer.close();
    // Once the writer commits, its delete takes effect: of the 100 rows makeDatabase left, the 25
    // with keys below 50 go, leaving 75.
    EXPECT_EQ(scalar(u"tarvex.mdb"_s, u"SELECT count(*) FROM Firearm"_s), 75);
}

TEST_F(DatabaseCheckTest, MissingDatabaseShowsItsNoticeAndLeavesTheCompactedCopyAlone)
{
    // Only a compacted copy, with no database beside it.
    makeDatabase(u"tarvexCompress.mdb"_s);
    const QByteArray compacted = contents(u"tarvexCompress.mdb"_s);

    EXPECT_FALSE(core::checkAndCompactDatabase());

    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].text,
              u"File '"_s + path(u"tarvex.mdb"_s) + u"' does not exist."_s);
    EXPECT_EQ(m_messages.shown()[0].title, u"TARVEX DB Error"_s);
    EXPECT_EQ(m_messages.shown()[0].buttons, ui::MsgButtons::Ok);
    EXPECT_EQ(entries(), QStringList({u"tarvexCompress.mdb"_s}));
    // The check leaves the stale copy as it is when there is no database.
    EXPECT_EQ(contents(u"tarvexCompress.mdb"_s), compacted);
}

// Tests run as root, so a directory standing where the first copy goes stands in for a
// folder the program may not write to.
TEST_F(DatabaseCheckTest, FirstCopyThatCannotBeWrittenEndsTheCheckQuietly)
{
    makeDatabase(u"tarvex.mdb"_s);
    write(u"tarvexGoodBackup.mdb"_s, "earlier backup");
    // A directory in the first copy's place makes that copy fail.
    makeDirectory(u"tarvexPreRCBackup.mdb"_s);
    const QByteArray before = contents(u"tarvex.mdb"_s);

    EXPECT_FALSE(core::checkAndCompactDatabase());

    EXPECT_TRUE(m_messages.shown().empty());
    EXPECT_EQ(contents(u"tarvex.mdb"_s), before);
    EXPECT_EQ(contents(u"tarvexGoodBackup.mdb"_s), "earlier backup");
    EXPECT_EQ(
        entries(),
        QStringList({u"tarvex.mdb"_s, u"tarvexGoodBackup.mdb"_s, u"tarvexPreRCBackup.mdb"_s}));
}

// A way to break the compaction, the error number and description text expected in its box, and
// the note expected on the database.
struct CompactionFailure {
    const char* label;
    std::function<void(DatabaseCheckTest&)> prepare;
    int number;
    QString descriptionPart;
    QString problem;  // what the report says of the database; empty when it is not the file's fault
};

void PrintTo(const CompactionFailure& c, std::ostream* os)
{
    *os << c.label;
}

class CompactionFailureTest : public DatabaseCheckTest,
                              public ::testing::WithParamInterface<CompactionFailure> { };

TEST_P(CompactionFailureTest, ReportsStageTwoAndKeepsTheDatabaseAndTheOldBackup)
{
    const CompactionFailure& c = GetParam();
    // prepare builds or damages tarvex.mdb and may block the compacted copy; the earlier backup is
    // written afterwards so every case has one to keep.
    c.prepare(*this);
    write(u"tarvexGoodBackup.mdb"_s, "earlier backup");
    const QByteArray before = contents(u"tarvex.mdb"_s);

    EXPECT_FALSE(core::checkAndCompactDatabase());

    ASSERT_EQ(m_messages.shown().size(), 1u);
    const ui::ShownMessage& shown = m_messages.shown()[0];
    EXPECT_EQ(shown.title, kErrorTitle);
    EXPECT_EQ(shown.buttons, ui::MsgButtons::Ok);
    const QString head =
        errorHead(c.number,
                  u"occurred while attempting to compress database: "_s + path(u"tarvex.mdb"_s)
                      + u" into database: "_s + path(u"tarvexCompress.mdb"_s) + u'.',
                  2);
    EXPECT_EQ(shown.text.left(head.size()), head);
    EXPECT_TRUE(shown.text.mid(head.size()).contains(c.descriptionPart))
        << shown.text.toStdString();
    // For a damaged database the text ends, for example, "\r\nThe database <folder>/tarvex.mdb is
    // damaged.  The good backup <folder>/tarvexGoodBackup.mdb was kept."; when problem is empty no
    // such note may end it.
    const QString note = u"\r\nThe database "_s + path(u"tarvex.mdb"_s) + u' ' + c.problem
        + u"  The good backup "_s + path(u"tarvexGoodBackup.mdb"_s) + u" was kept."_s;
    EXPECT_EQ(shown.text.endsWith(note), !c.problem.isEmpty()) << shown.text.toStdString();
    EXPECT_EQ(contents(u"tarvex.mdb"_s), before);
    // The first copy is made before the compaction fails, so it holds the untouched database.
    EXPECT_EQ(contents(u"tarvexPreRCBackup.mdb"_s), before);
    EXPECT_EQ(contents(u"tarvexGoodBackup.mdb"_s), "earlier backup");
    // The copy built beside the check of a damaged database does not stay.
    if (!c.problem.isEmpty()) {
        EXPECT_FALSE(QFileInfo::exists(path(u"tarvexCompress.mdb"_s)));
    }
    // A failed check turns the hourglass off itself, unlike a successful one.
    EXPECT_FALSE(ui::Pointer::isHourglass());
}

// A key changed in the manufacturer index's page makes the index disagree with its table,
// which a plain compaction would copy on without complaint.
void makeDamagedIndex(DatabaseCheckTest& test)
{
    qint64 pageSize = 0;
    qint64 indexPage = 0;
    {
        // The scope closes the connection before the file's bytes are edited.
        db::Connection database = db::Connection::create(test.path(u"tarvex.mdb"_s));
        data::createMainSchema(database);
        database.execute(u"INSERT INTO Firearm (Manufacturer) VALUES ('aaa'), ('bbb')"_s);
        db::Statement size = database.prepare(u"PRAGMA page_size"_s);
        ASSERT_TRUE(size.step());
        pageSize = size.column(0).toInt64();
        db::Statement root = database.prepare(
            u"SELECT rootpage FROM sqlite_schema WHERE name = 'FirearmManufacturer'"_s);
        ASSERT_TRUE(root.step());
        indexPage = root.column(0).toInt64();
    }
    QFile file(test.path(u"tarvex.mdb"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Pages are numbered from 1, so page p spans bytes (p-1)*pageSize up to p*pageSize; with
    // 4096-byte pages and root page 3 the search starts at 8192 and the hit must lie below 12288.
    // indexOf gives -1 when nothing is found, which fails the first check.
    const qsizetype at = bytes.indexOf("bbb", (indexPage - 1) * pageSize);
    ASSERT_GE(at, (indexPage - 1) * pageSize);
    ASSERT_LT(at, indexPage * pageSize);
    // Only the index entry changes; the table row still says bbb, so table and index disagree.
    bytes.replace(at, 3, "bbc");
    // The length is unchanged, so writing the whole array back from the start overwrites the file
    // in place.
    file.seek(0);
    file.write(bytes);
}

void makeRandomBytes(DatabaseCheckTest& test)
{
    // 8192 bytes filled as 2048 32-bit words from a fixed seed, so every run writes the same
    // bytes.
    QByteArray bytes(8192, Qt::Uninitialized);
    QRandomGenerator generator(1103);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    test.write(u"tarvex.mdb"_s, bytes);
}

// The directory case reports EEXIST with the compacted copy's name in its description and adds no
// note on the database.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompactionFailureTest,
    ::testing::Values(
        CompactionFailure{"random_bytes", makeRandomBytes, 26, u"file is not a database"_s,
                          u"is not a Tessarine database."_s},
        CompactionFailure{"damaged_index", makeDamagedIndex, 11,
                          u"missing from index FirearmManufacturer"_s, u"is damaged."_s},
        CompactionFailure{"zero_bytes",
                          [](DatabaseCheckTest& test) { test.write(u"tarvex.mdb"_s, {}); }, 11,
                          u"no tables"_s, u"is damaged."_s},
        CompactionFailure{"Firearm_dropped",
                          [](DatabaseCheckTest& test) {
                              test.makeDatabase(u"tarvex.mdb"_s);
                              test.onDatabase(u"DROP TABLE Firearm"_s);
                          },
                          11, u"missing table Firearm"_s, u"is damaged."_s},
        CompactionFailure{"System_empty",
                          [](DatabaseCheckTest& test) {
                              test.makeDatabase(u"tarvex.mdb"_s);
                              test.onDatabase(u"DELETE FROM System"_s);
                          },
                          11, u"no row in the System table"_s, u"is damaged."_s},
        CompactionFailure{"directory_in_the_compacted_copys_place",
                          [](DatabaseCheckTest& test) {
                              test.makeDatabase(u"tarvex.mdb"_s);
                              test.makeDirectory(u"tarvexCompress.mdb"_s);
                          },
                          EEXIST,
                          u"tarvexCompress.mdb"_s,
                          {}}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

TEST_F(DatabaseCheckTest, GoodBackupThatCannotBeWrittenReportsStageFourAfterTheCompaction)
{
    makeDatabase(u"tarvex.mdb"_s);
    // A directory where the good backup goes fails only the last stage, after the database has
    // already been replaced by its compacted copy.
    makeDirectory(u"tarvexGoodBackup.mdb"_s);

    EXPECT_FALSE(core::checkAndCompactDatabase());

    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].title, kErrorTitle);
    const QString head =
        errorHead(EISDIR,
                  u"occurred while copying validated database: "_s + path(u"tarvex.mdb"_s)
                      + u" to good backup database: "_s + path(u"tarvexGoodBackup.mdb"_s) + u'.',
                  4);
    EXPECT_EQ(m_messages.shown()[0].text.left(head.size()), head);
    EXPECT_GT(m_messages.shown()[0].text.size(), head.size());
    // The directory still stands as tarvexGoodBackup.mdb, and neither the first copy nor the
    // compacted copy is left.
    EXPECT_EQ(entries(), QStringList({u"tarvex.mdb"_s, u"tarvexGoodBackup.mdb"_s}));
    EXPECT_EQ(scalar(u"tarvex.mdb"_s, u"PRAGMA freelist_count"_s), 0);
    EXPECT_EQ(scalar(u"tarvex.mdb"_s, u"SELECT count(*) FROM Firearm"_s), 100);
    EXPECT_FALSE(ui::Pointer::isHourglass());
}

// The disk fills while the compacted copy is written (a file on the small disk cannot grow
// past 16 KB): the partial copy and the first copy go, so the room comes back.
TEST_F(DatabaseCheckTest, ADiskThatFillsDuringTheCompactionLeavesNoCopyBehind)
{
    makeDatabase(u"tarvex.mdb"_s);
    write(u"tarvexGoodBackup.mdb"_s, "earlier backup");
    const QByteArray before = contents(u"tarvex.mdb"_s);
    {
        // The SmallDisk object lives only for the check; the results are read after it is
        // destroyed.
        const exchange::testing::SmallDisk disk(16 * 1024);
        EXPECT_FALSE(core::checkAndCompactDatabase());
    }

    // The failure is SQLite's disk-full code, and the mount named is the root of the storage that
    // holds the folder.
    expectNoRoomBox(SQLITE_FULL, u"database or disk is full: "_s + path(u"tarvex.mdb"_s),
                    QStorageInfo(m_folder).rootPath());
    EXPECT_EQ(entries(), QStringList({u"tarvex.mdb"_s, u"tarvexGoodBackup.mdb"_s}));
    EXPECT_EQ(contents(u"tarvex.mdb"_s), before);
    EXPECT_EQ(contents(u"tarvexGoodBackup.mdb"_s), "earlier backup");
}

// databaseSizesFree is the free room to leave, in multiples of the database's size.
struct RoomCase {
    const char* label;
    double databaseSizesFree;
    bool enough;
};

void PrintTo(const RoomCase& c, std::ostream* os)
{
    *os << c.label;
}

// The program folder on a disk of its own, of 8 MB.
class DiskRoomTest : public DatabaseCheckTest, public ::testing::WithParamInterface<RoomCase> {
public:
    // Replaces the base SetUp: the folder is a subfolder on the mounted disk instead of the
    // temporary directory, and the test is skipped where no disk can be mounted.
    void SetUp() override
    {
        if (!m_disk.isMounted())
            GTEST_SKIP() << "no disk of its own can be mounted here";
        useFolder(m_disk.path() + u"/program"_s);
    }

protected:
    tessarine::testing::SmallMount m_disk{8 * 1024 * 1024};
};

// Before anything is written the check makes sure of the room for every copy it takes, and
// where it is missing it says so and leaves the folder and the free room as they were.
TEST_P(DiskRoomTest, TheCheckRunsOnlyWithTheRoomForEveryCopy)
{
    const RoomCase& c = GetParam();
    makeDatabase(u"tarvex.mdb"_s);
    write(u"tarvexGoodBackup.mdb"_s, "earlier backup");
    const QByteArray before = contents(u"tarvex.mdb"_s);
    // For the 1.5 case with a database of B bytes, 1.5 times B bytes are left free: enough for one
    // copy but not for two.
    m_disk.leaveFree(qint64(c.databaseSizesFree * double(before.size())));
    const qint64 free = m_disk.freeBytes();

    EXPECT_EQ(core::checkAndCompactDatabase(), c.enough);

    EXPECT_EQ(entries(), QStringList({u"tarvex.mdb"_s, u"tarvexGoodBackup.mdb"_s}));
    EXPECT_EQ(scalar(u"tarvex.mdb"_s, u"SELECT count(*) FROM Firearm"_s), 100);
    if (c.enough) {
        EXPECT_TRUE(m_messages.shown().empty());
        EXPECT_EQ(contents(u"tarvexGoodBackup.mdb"_s), contents(u"tarvex.mdb"_s));
        return;
    }
    expectNoRoomBox(ENOSPC, u"No space left on device"_s, m_disk.path());
    EXPECT_EQ(contents(u"tarvex.mdb"_s), before);
    EXPECT_EQ(contents(u"tarvexGoodBackup.mdb"_s), "earlier backup");
    // Nothing was written, so the free room is exactly what it was before the check.
    EXPECT_EQ(m_disk.freeBytes(), free);
}

// The check passes with 3 database sizes free and refuses with 1.5, so it asks for more than one
// and a half sizes before it starts.
INSTANTIATE_TEST_SUITE_P(FreeRoom, DiskRoomTest,
                         ::testing::Values(RoomCase{"less_than_one_copy", 0.5, false},
                                           RoomCase{"one_copy_but_not_two", 1.5, false},
                                           RoomCase{"every_copy", 3, true}),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

}
