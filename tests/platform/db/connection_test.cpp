/*
 * Tests db::Connection, Statement, Transaction and DbError against database files made by
 * DbFixture. They cover opening and creating files, the journal and sync modes a connection sets,
 * closing with statements still open, how write and permission errors are classified and which
 * file they name, transactions that roll back unless committed, and the storage forms of bound
 * values.
 */
#include "db_fixture.h"

#include "platform/db/db_error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/read_only_folder.h"

#include <QFile>
#include <QFileInfo>

#include <string>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace tessarine::db {
namespace {

using testing::DbFixture;

TEST(ConnectionTest, OpeningAMissingFileFailsAndCreatesNothing)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("tarvex.mdb"));
    try {
        // Opening never creates a file, and a missing file is not reported as a permission error.
        Connection::open(path);
        ADD_FAILURE() << "opened a missing file";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().contains(path));
        EXPECT_FALSE(e.isPermissionDenied());
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(ConnectionTest, CreateIsOwnerOnlyAndRefusesAnExistingFile)
{
    DbFixture db;
    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(db.path()).constData(), &info), 0);
    // The mask drops the file type bits, so only read, write and execute bits for owner, group and
    // others are compared.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_THROW(Connection::create(db.path()), DbError);
}

TEST(ConnectionTest, OpensWithDeleteJournalAndFullSync)
{
    DbFixture db(QStringLiteral("CREATE TABLE t (a INTEGER);"));
    Connection second = db.openSecond();
    Statement journal = second.prepare(QStringLiteral("PRAGMA journal_mode"));
    ASSERT_TRUE(journal.step());
    EXPECT_EQ(journal.column(0).toString(), QStringLiteral("delete"));
    Statement sync = second.prepare(QStringLiteral("PRAGMA synchronous"));
    ASSERT_TRUE(sync.step());
    // 2 is SQLite's FULL synchronous setting.
    EXPECT_EQ(sync.column(0).toInt(), 2);
}

TEST(ConnectionTest, CloseFinalisesStatementsStillReading)
{
    DbFixture db(QStringLiteral("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1), (2);"));
    Statement reading = db.connection().prepare(QStringLiteral("SELECT a FROM t"));
    ASSERT_TRUE(reading.step());
    db.connection().close();
    EXPECT_FALSE(db.connection().isOpen());
    EXPECT_FALSE(reading.isValid());
    // Closing finalises the statement, so a later step throws instead of reaching a freed handle.
    EXPECT_THROW(reading.step(), DbError);
    // The file is released: another connection can take a write lock at once.
    Connection other = db.openSecond();
    // BEGIN EXCLUSIVE would fail if the closed connection still held a lock on the file.
    other.execute(QStringLiteral("BEGIN EXCLUSIVE; INSERT INTO t VALUES (3); COMMIT;"));
}

TEST(ConnectionTest, WritesThroughAReadOnlyConnectionArePermissionDenied)
{
    DbFixture db(QStringLiteral("CREATE TABLE t (a INTEGER);"));
    // The true argument opens the connection read-only.
    Connection readOnly = Connection::open(db.path(), true);
    try {
        readOnly.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {Value(1)});
        ADD_FAILURE() << "wrote through a read-only connection";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isPermissionDenied());
        EXPECT_TRUE(e.description().contains(db.path()));
    }
}

// A write that the file, its folder or its disk refused says so and names the file; a
// connection opened to read only, or a statement the data refuses, is no such refusal.
TEST(ConnectionTest, AWriteTheFileItsFolderOrItsDiskRefusedSaysSoAndNamesTheFile)
{
    using enum DbError::WriteRefusal;
    // Gives the refusal kind and the path from the thrown error; if nothing throws, it records a
    // failure and returns None with an empty path.
    const auto refusalOf = [](Connection& connection, const QString& sql) {
        try {
            connection.execute(sql);
        } catch (const DbError& e) {
            return std::pair(e.writeRefusal(), e.path());
        }
        ADD_FAILURE() << "wrote " << sql.toStdString();
        return std::pair(None, QString());
    };
    const QString schema = QStringLiteral("CREATE TABLE t (a NOT NULL);");
    const QString bigRow = QStringLiteral("INSERT INTO t VALUES (randomblob(100000))");
    {
        DbFixture db(schema);
        // Capping the page count at its current value stops the file from growing, so the
        // 100000-byte blob cannot be stored and counts as a full disk.
        db.connection().execute(QStringLiteral("PRAGMA max_page_count = ")
                                + db.scalar(QStringLiteral("PRAGMA page_count")).toString());
        EXPECT_EQ(refusalOf(db.connection(), bigRow), std::pair(DiskFull, db.path()));
        // A NOT NULL violation is an error in the data, not a refusal to write.
        EXPECT_EQ(refusalOf(db.connection(), QStringLiteral("INSERT INTO t VALUES (NULL)")).first,
                  None);
    }
    {
        DbFixture db(schema);
        Connection readOnly = Connection::open(db.path(), true);
        // A read-only connection refuses the write itself, which is not counted as a refusal of
        // the file.
        EXPECT_EQ(refusalOf(readOnly, bigRow).first, None);
        const tessarine::testing::ReadOnlyFolder folder(db.folder());
        if (!folder.made())
            GTEST_SKIP() << "no folder can be made read-only here";
        // In delete journal mode a write makes a journal file beside the database, which a
        // read-only folder refuses.
        EXPECT_EQ(refusalOf(db.connection(), bigRow), std::pair(CannotWrite, db.path()));
    }
}

TEST(ConnectionTest, AnUnreadableFileIsPermissionDenied)
{
    // Root reads files whatever their mode, so the test would not fail to open.
    if (::geteuid() == 0)
        GTEST_SKIP() << "file modes do not bind root";
    DbFixture db(QStringLiteral("CREATE TABLE t (a INTEGER);"));
    db.connection().close();
    ::chmod(QFile::encodeName(db.path()).constData(), 0);
    try {
        Connection::open(db.path());
        ADD_FAILURE() << "opened an unreadable file";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isPermissionDenied());
    }
}

TEST(ConnectionTest, PrepareAndStepReportErrorsWithNumberAndMessage)
{
    DbFixture db(QStringLiteral("CREATE TABLE t (a INTEGER NOT NULL);"));
    try {
        db.connection().prepare(QStringLiteral("SELECT missing FROM nowhere"));
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_NE(e.number(), 0) << e.what();
        EXPECT_TRUE(e.description().contains(QStringLiteral("no such"))) << e.what();
    }
    // An empty Value binds NULL, which the NOT NULL column refuses when the statement runs.
    EXPECT_THROW(db.connection().execute(QStringLiteral("INSERT INTO t VALUES (?)"), {Value()}),
                 DbError);
}

TEST(ConnectionTest, TransactionRollsBackUnlessCommitted)
{
    DbFixture db(QStringLiteral("CREATE TABLE t (a INTEGER);"));
    {
        // Leaving the scope without commit rolls the insert back.
        Transaction t(db.connection());
        db.connection().execute(QStringLiteral("INSERT INTO t VALUES (?)"), {Value(1)});
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM t")), Value(0));
    {
        Transaction t(db.connection());
        db.connection().execute(QStringLiteral("INSERT INTO t VALUES (?)"), {Value(2)});
        t.commit();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT a FROM t")), Value(2));
}

TEST(ConnectionTest, BoundValuesAreStoredInTheirStorageForms)
{
    DbFixture db(QStringLiteral("CREATE TABLE t (d DATETIME, f BOOLEAN, s TEXT);"));
    // The date is stored as text, the boolean as 1 and the quoted string verbatim, because it is
    // bound and never spliced into the SQL.
    db.connection().execute(QStringLiteral("INSERT INTO t VALUES (?, ?, ?)"),
                            {Value(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6))), Value(true),
                             Value(QStringLiteral("x'); DROP TABLE t; --"))});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT d FROM t")),
              Value(QStringLiteral("2001-02-03 04:05:06")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT f FROM t")), Value(1));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT s FROM t")),
              Value(QStringLiteral("x'); DROP TABLE t; --")));
}

TEST(ConnectionTest, BoundUtf8TextIsStoredAsTextEvenWhenEmpty)
{
    DbFixture db(QStringLiteral("CREATE TABLE t (k INTEGER, s TEXT);"));
    Statement insert = db.connection().prepare(QStringLiteral("INSERT INTO t VALUES (?, ?)"));
    for (const auto& [key, text] :
         {std::pair{1, std::string()}, std::pair{2, std::string("Caf\xc3\xa9 \xe2\x82\xac")}}) {
        insert.bind(1, Value(key));
        // The empty string must be stored as empty text, not NULL, and typeof shows text for both
        // rows.
        insert.bindText(2, text);
        insert.step();
        // Reset lets the same statement run again with new bindings.
        insert.reset();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(typeof(s) || ':' || s, '|') FROM t")),
              Value(QStringLiteral("text:|text:Café €")));
}

}
}
