/*
 * Tests how the session opens and closes the main and security databases of a laid-out program
 * folder. It covers the recordsets kept on each database and what is left when the security file
 * is missing. It also checks that the main file is found by name whatever its letter case, and
 * that a second open replaces everything. Further tests show that opening brings the rptCandR1
 * view of older databases up to date, and that closing frees both files.
 */
#include "data_fixture.h"

#include "data/databases.h"
#include "platform/db/db_error.h"

#include <QFile>
#include <QRegularExpression>

namespace tessarine::data {
namespace {

using db::Value;

// Adds nothing to the fixture, so each test calls layOut itself before opening.
class DatabasesTest : public testing::ProgramFolderFixture { };

TEST_F(DatabasesTest, OpensBothConnectionsWithTheirSystemRows)
{
    layOut();
    m_session.openDatabases();
    ASSERT_NE(m_session.securitySettings(), nullptr);
    ASSERT_TRUE(m_session.isMainOpen());
    // A freshly laid-out security database has security turned off.
    EXPECT_EQ(m_session.securitySettings()->field(QStringLiteral("Enabled")), Value(false));
    ASSERT_NE(m_session.settings(), nullptr);
    // The main System table holds exactly one row, and its defaultTab is empty.
    EXPECT_EQ(m_session.settings()->recordCount(), 1);
    EXPECT_EQ(m_session.settings()->field(QStringLiteral("defaultTab")), Value(QString()));
    EXPECT_EQ(m_session.mainPath(), file(QStringLiteral("tarvex.mdb")));
}

TEST_F(DatabasesTest, WithoutTheSecurityDatabaseTheMainOneStaysUnopened)
{
    layOut();
    QFile::remove(file(QStringLiteral("security.mdb")));
    // With security.mdb gone the open throws DbError before the main file is touched. No security
    // recordset is kept, there is no main connection, main() itself throws, and no path is
    // recorded.
    EXPECT_THROW(m_session.openDatabases(), db::DbError);
    EXPECT_EQ(m_session.securitySettings(), nullptr);
    EXPECT_FALSE(m_session.isMainOpen());
    EXPECT_THROW(m_session.main(), db::DbError);
    EXPECT_TRUE(m_session.mainPath().isEmpty());
    // The failed open must not create the missing security file again.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("security.mdb"))));
}

TEST_F(DatabasesTest, TheMainDatabaseIsFoundWhateverTheLetterCase)
{
    layOut();
    // After the rename, the session still finds the file, and mainPath reports the name as it now
    // stands on disk.
    ASSERT_TRUE(
        QFile::rename(file(QStringLiteral("tarvex.mdb")), file(QStringLiteral("TARVEX.mdb"))));
    m_session.openDatabases();
    EXPECT_EQ(m_session.mainPath(), file(QStringLiteral("TARVEX.mdb")));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("tarvex.mdb"))));
}

TEST_F(DatabasesTest, ASecondOpenReplacesBothConnectionsAndRecordsets)
{
    layOut();
    m_session.openDatabases();
    // The connection state and the two recordset pointers are kept only to compare identity after
    // the second open.
    const auto oldMain = m_session.main().state();
    const db::Recordset* oldSecurity = m_session.securitySettings();
    const db::Recordset* oldSystem = m_session.settings();
    m_session.openDatabases();
    EXPECT_NE(m_session.main().state(), oldMain);
    EXPECT_NE(m_session.securitySettings(), oldSecurity);
    EXPECT_NE(m_session.settings(), oldSystem);
    EXPECT_TRUE(m_session.isMainOpen());
    EXPECT_EQ(m_session.settings()->recordCount(), 1);
}

TEST_F(DatabasesTest, ADatabaseOfAnEarlierVersionOpensWithTodaysBoundBookView)
{
    layOut();
    {
        // The scoped connection ends before openDatabases, so the session opens a file this test
        // no longer holds.
        db::Connection main = openMain();
        // Replaces rptCandR1 with an older form that joins names with bare commas and has no
        // DispName column. It then adds one firearm received from a business.
        main.execute(QStringLiteral(
            "DROP VIEW rptCandR1;"
            "CREATE VIEW rptCandR1 AS SELECT Firearm.Manufacturer AS Manufacturer, "
            "ifnull(Person.lastName, '') || ',' || ifnull(Person.firstName, '') || ',' "
            "|| ifnull(Person.BusName, '') AS RecName FROM Firearm "
            "LEFT JOIN Receipt ON Receipt.ItemSeqKey = Firearm.SeqKey "
            "LEFT JOIN Person ON Person.SeqKey = Receipt.PersonSeqKey;"
            "INSERT INTO Firearm (SeqKey, Manufacturer) VALUES (1, 'Colt');"
            "INSERT INTO Person (SeqKey, BusName, Street2, City) VALUES (1, "
            "'Keystone Militaria LLC', 'Suite 2', 'Lancaster');"
            "INSERT INTO Receipt (ItemSeqKey, PersonSeqKey) VALUES (1, 1);"));
    }
    m_session.openDatabases();
    db::Connection& main = m_session.main();
    // After the open the view is today's. RecName joins the business name, second street line and
    // city with a comma and a space, DispName exists and gives seven commas, and the firearm row
    // survives.
    EXPECT_EQ(scalar(main, QStringLiteral("SELECT RecName FROM rptCandR1")),
              Value(QStringLiteral("Keystone Militaria LLC, Suite 2, Lancaster")));
    EXPECT_EQ(scalar(main, QStringLiteral("SELECT DispName FROM rptCandR1")),
              Value(QStringLiteral(",,,,,,,")));
    EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM Firearm")), Value(1));
}

// The bound book of the version before this one left out the second street line; the
// database it made prints it once opened.
TEST_F(DatabasesTest, TheBookOfTheVersionBeforePrintsTheSecondStreetLineOnceOpened)
{
    layOut();
    {
        db::Connection main = openMain();
        // The current view text is read back from sqlite_master to serve as the base for the
        // previous version's view.
        QString earlier =
            scalar(main, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'rptCandR1'"))
                .toString();
        // Each match is a line break plus the rest of a line that holds Street2, so whole lines
        // are removed and their neighbours join.
        earlier.remove(QRegularExpression(QStringLiteral("\\n[^\\n]*Street2[^\\n]*")));
        ASSERT_FALSE(earlier.contains(QStringLiteral("Street2")));
        main.execute(
            QStringLiteral("DROP VIEW rptCandR1;") + earlier
            + QStringLiteral(";INSERT INTO Firearm (SeqKey, Manufacturer) VALUES (1, 'Colt');"
                             "INSERT INTO Person (SeqKey, lastName, Street1, Street2) "
                             "VALUES (1, 'Doe', '12 Main St', 'Apt 4');"
                             "INSERT INTO Receipt (ItemSeqKey, PersonSeqKey) VALUES (1, 1);"));
        // Before the open, the older view gives only the last name and the first street line.
        EXPECT_EQ(scalar(main, QStringLiteral("SELECT RecName FROM rptCandR1")),
                  Value(QStringLiteral("Doe, 12 Main St")));
    }
    m_session.openDatabases();
    // Opening replaces the view, so the same row now also shows the second street line.
    EXPECT_EQ(scalar(m_session.main(), QStringLiteral("SELECT RecName FROM rptCandR1")),
              Value(QStringLiteral("Doe, 12 Main St, Apt 4")));
}

TEST_F(DatabasesTest, CloseReleasesBothFilesEvenWithStatementsOpen)
{
    layOut();
    m_session.openDatabases();
    // A statement stepped onto a row keeps a read open on the main file; closing must still
    // release the file and make the statement invalid.
    db::Statement reading = m_session.main().prepare(QStringLiteral("SELECT * FROM System"));
    ASSERT_TRUE(reading.step());
    m_session.closeDatabases();
    EXPECT_FALSE(m_session.isMainOpen());
    EXPECT_EQ(m_session.securitySettings(), nullptr);
    EXPECT_EQ(m_session.settings(), nullptr);
    EXPECT_FALSE(reading.isValid());
    // Nothing holds either file: a writer gets its exclusive lock at once.
    db::Connection writer = openMain();
    writer.execute(
        QStringLiteral("BEGIN EXCLUSIVE; UPDATE System SET defaultTab = 'Receipt'; COMMIT;"));
    // The security file gets the same check, with its own exclusive write.
    db::Connection security = db::Connection::open(file(QStringLiteral("security.mdb")));
    security.execute(QStringLiteral("BEGIN EXCLUSIVE; UPDATE System SET enabled = 1; COMMIT;"));
    // A second close, with nothing left open, does not throw.
    EXPECT_NO_THROW(m_session.closeDatabases());
}

}
}
