#include "core/database_check.h"
#include "data/schema.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/files/program_folder.h"
#include "platform/ui/message_service.h"
#include "platform/ui/pointer.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <ostream>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace tessarine;

namespace {

const QString kErrorTitle = u"Error Encountered While Checking Database Integrity"_s;

class DatabaseCheckTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        files::ProgramFolder::set(m_dir.path());
        ui::Pointer::normal();
    }

    void TearDown() override
    {
        ui::Pointer::normal();
        files::ProgramFolder::set({});
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A collection of 100 items left after deleting as many, so the file has free pages to
    // compact away.
    void makeDatabase(const QString& name) const
    {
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
        db::Connection::open(path(u"tarvex.mdb"_s)).execute(sql);
    }

    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void makeDirectory(const QString& name) const { ASSERT_TRUE(QDir(m_dir.path()).mkdir(name)); }

    QByteArray contents(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList entries() const
    {
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    qint64 scalar(const QString& name, const QString& sql) const
    {
        db::Connection database = db::Connection::open(path(name), true);
        db::Statement statement = database.prepare(sql);
        return statement.step() ? statement.column(0).toInt64() : -1;
    }

    QString errorHead(int number, const QString& stage, int location) const
    {
        return u"Error %1 %2\r\nERROR LOCATION: %3\r\nDESCRIPTION: "_s.arg(number).arg(stage).arg(
            location);
    }

protected:
    QTemporaryDir m_dir;
    ui::MessageRecorder m_messages;
};

struct HealthyCase {
    const char* label;
    QString database;
    QStringList staleFiles;
    QString goodBackup;
};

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
    ASSERT_GT(scalar(c.database, u"PRAGMA freelist_count"_s), 0);

    EXPECT_TRUE(core::CheckDatabaseIntegrity());

    EXPECT_TRUE(m_messages.shown().empty());
    EXPECT_EQ(entries(), QStringList({c.database, c.goodBackup}));
    EXPECT_EQ(scalar(c.database, u"PRAGMA freelist_count"_s), 0);
    EXPECT_EQ(scalar(c.database, u"PRAGMA user_version"_s), 7);
    EXPECT_EQ(scalar(c.database, u"SELECT count(*) FROM Firearm"_s), 100);
    EXPECT_EQ(contents(c.goodBackup), contents(c.database));
    const auto ownerOnly =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    EXPECT_EQ(QFile::permissions(path(c.database)), ownerOnly);
    EXPECT_EQ(QFile::permissions(path(c.goodBackup)), ownerOnly);
    // The caller restores the pointer after a successful check.
    EXPECT_TRUE(ui::Pointer::isHourglass());
}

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
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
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
    ASSERT_EQ(journal.at(0) != 0, c.hot);

    EXPECT_TRUE(core::CheckDatabaseIntegrity());

    EXPECT_TRUE(m_messages.shown().empty());
    EXPECT_EQ(entries(), QStringList({u"tarvex.mdb"_s, u"tarvexGoodBackup.mdb"_s}));
    EXPECT_EQ(scalar(u"tarvex.mdb"_s, u"SELECT count(*) FROM Firearm"_s), 100);
    db::Connection check = db::Connection::open(path(u"tarvex.mdb"_s), true);
    db::Statement integrity = check.prepare(u"PRAGMA integrity_check"_s);
    ASSERT_TRUE(integrity.step());
    EXPECT_EQ(integrity.column(0).toString(), u"ok"_s);
}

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
    writer.execute(u"BEGIN; DELETE FROM Firearm WHERE SeqKey < 50;"_s);
    ASSERT_TRUE(QFile::exists(path(u"tarvex.mdb-journal"_s)));

    EXPECT_FALSE(core::CheckDatabaseIntegrity());

    ASSERT_EQ(m_messages.shown().size(), 1u);
    const QString head =
        errorHead(EBUSY,
                  u"occurred while copying compressed database: "_s + path(u"tarvexCompress.mdb"_s)
                      + u" to original database: "_s + path(u"tarvex.mdb"_s) + u'.',
                  3);
    EXPECT_EQ(m_messages.shown()[0].text.left(head.size()), head);
    EXPECT_TRUE(m_messages.shown()[0].text.contains(path(u"tarvex.mdb-journal"_s)));
    EXPECT_EQ(entries(),
              QStringList({u"tarvex.mdb"_s, u"tarvex.mdb-journal"_s, u"tarvexCompress.mdb"_s,
                           u"tarvexPreRCBackup.mdb"_s}));
    writer.execute(u"COMMIT"_s);
    writer.close();
    EXPECT_EQ(scalar(u"tarvex.mdb"_s, u"SELECT count(*) FROM Firearm"_s), 75);
}

TEST_F(DatabaseCheckTest, MissingDatabaseShowsItsNoticeAndLeavesTheCompactedCopyAlone)
{
    makeDatabase(u"tarvexCompress.mdb"_s);
    const QByteArray compacted = contents(u"tarvexCompress.mdb"_s);

    EXPECT_FALSE(core::CheckDatabaseIntegrity());

    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].text,
              u"File '"_s + path(u"tarvex.mdb"_s) + u"' does not exist."_s);
    EXPECT_EQ(m_messages.shown()[0].title, u"TARVEX DB Error"_s);
    EXPECT_EQ(m_messages.shown()[0].buttons, ui::MsgButtons::Ok);
    EXPECT_EQ(entries(), QStringList({u"tarvexCompress.mdb"_s}));
    EXPECT_EQ(contents(u"tarvexCompress.mdb"_s), compacted);
}

// Tests run as root, so a directory standing where the first copy goes stands in for a
// folder the program may not write to.
TEST_F(DatabaseCheckTest, FirstCopyThatCannotBeWrittenEndsTheCheckQuietly)
{
    makeDatabase(u"tarvex.mdb"_s);
    write(u"tarvexGoodBackup.mdb"_s, "earlier backup");
    makeDirectory(u"tarvexPreRCBackup.mdb"_s);
    const QByteArray before = contents(u"tarvex.mdb"_s);

    EXPECT_FALSE(core::CheckDatabaseIntegrity());

    EXPECT_TRUE(m_messages.shown().empty());
    EXPECT_EQ(contents(u"tarvex.mdb"_s), before);
    EXPECT_EQ(contents(u"tarvexGoodBackup.mdb"_s), "earlier backup");
    EXPECT_EQ(
        entries(),
        QStringList({u"tarvex.mdb"_s, u"tarvexGoodBackup.mdb"_s, u"tarvexPreRCBackup.mdb"_s}));
}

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
    c.prepare(*this);
    write(u"tarvexGoodBackup.mdb"_s, "earlier backup");
    const QByteArray before = contents(u"tarvex.mdb"_s);

    EXPECT_FALSE(core::CheckDatabaseIntegrity());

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
    const QString note = u"\r\nThe database "_s + path(u"tarvex.mdb"_s) + u' ' + c.problem
        + u"  The good backup "_s + path(u"tarvexGoodBackup.mdb"_s) + u" was kept."_s;
    EXPECT_EQ(shown.text.endsWith(note), !c.problem.isEmpty()) << shown.text.toStdString();
    EXPECT_EQ(contents(u"tarvex.mdb"_s), before);
    EXPECT_EQ(contents(u"tarvexPreRCBackup.mdb"_s), before);
    EXPECT_EQ(contents(u"tarvexGoodBackup.mdb"_s), "earlier backup");
    EXPECT_FALSE(ui::Pointer::isHourglass());
}

// A key changed in the manufacturer index's page makes the index disagree with its table,
// which a plain compaction would copy on without complaint.
void makeDamagedIndex(DatabaseCheckTest& test)
{
    qint64 pageSize = 0;
    qint64 indexPage = 0;
    {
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
    const qsizetype at = bytes.indexOf("bbb", (indexPage - 1) * pageSize);
    ASSERT_GE(at, (indexPage - 1) * pageSize);
    ASSERT_LT(at, indexPage * pageSize);
    bytes.replace(at, 3, "bbc");
    file.seek(0);
    file.write(bytes);
}

void makeRandomBytes(DatabaseCheckTest& test)
{
    QByteArray bytes(8192, Qt::Uninitialized);
    QRandomGenerator generator(1103);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    test.write(u"tarvex.mdb"_s, bytes);
}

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
    makeDirectory(u"tarvexGoodBackup.mdb"_s);

    EXPECT_FALSE(core::CheckDatabaseIntegrity());

    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].title, kErrorTitle);
    const QString head =
        errorHead(EISDIR,
                  u"occurred while copying validated database: "_s + path(u"tarvex.mdb"_s)
                      + u" to good backup database: "_s + path(u"tarvexGoodBackup.mdb"_s) + u'.',
                  4);
    EXPECT_EQ(m_messages.shown()[0].text.left(head.size()), head);
    EXPECT_GT(m_messages.shown()[0].text.size(), head.size());
    EXPECT_EQ(entries(), QStringList({u"tarvex.mdb"_s, u"tarvexGoodBackup.mdb"_s}));
    EXPECT_EQ(scalar(u"tarvex.mdb"_s, u"PRAGMA freelist_count"_s), 0);
    EXPECT_EQ(scalar(u"tarvex.mdb"_s, u"SELECT count(*) FROM Firearm"_s), 100);
    EXPECT_FALSE(ui::Pointer::isHourglass());
}

}
