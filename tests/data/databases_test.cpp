#include "data_fixture.h"

#include "data/databases.h"
#include "platform/db/db_error.h"

#include <QFile>

namespace tessarine::data {
namespace {

using db::Value;

class DatabasesTest : public testing::ProgramFolderFixture {};

TEST_F(DatabasesTest, OpensBothConnectionsWithTheirSystemRows)
{
    layOut();
    OpenDatabases();
    RunState& s = runState();
    ASSERT_TRUE(s.gdbSecurity && s.gdbSecurity->isOpen());
    ASSERT_TRUE(s.gdbMain && s.gdbMain->isOpen());
    EXPECT_EQ(s.adoSecuritySystemRS->field(QStringLiteral("Enabled")), Value(false));
    EXPECT_EQ(s.adoSystemRS->recordCount(), 1);
    EXPECT_EQ(s.adoSystemRS->field(QStringLiteral("defaultTab")), Value(QString()));
    EXPECT_EQ(s.gstrConnectString, file(QStringLiteral("tarvex.mdb")));
    EXPECT_EQ(s.gstrSQL, QStringLiteral("Select * from System"));
}

TEST_F(DatabasesTest, WithoutTheSecurityDatabaseTheMainOneStaysUnopened)
{
    layOut();
    QFile::remove(file(QStringLiteral("security.mdb")));
    EXPECT_THROW(OpenDatabases(), db::DbError);
    RunState& s = runState();
    EXPECT_FALSE(s.gdbSecurity.has_value());
    EXPECT_FALSE(s.gdbMain.has_value());
    EXPECT_TRUE(s.gstrConnectString.isEmpty());
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("security.mdb"))));
}

TEST_F(DatabasesTest, TheMainDatabaseIsFoundWhateverTheLetterCase)
{
    layOut();
    ASSERT_TRUE(QFile::rename(file(QStringLiteral("tarvex.mdb")), file(QStringLiteral("TARVEX.mdb"))));
    OpenDatabases();
    EXPECT_EQ(runState().gstrConnectString, file(QStringLiteral("TARVEX.mdb")));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("tarvex.mdb"))));
}

TEST_F(DatabasesTest, ASecondOpenReplacesBothConnectionsAndRecordsets)
{
    layOut();
    OpenDatabases();
    RunState& s = runState();
    const auto oldMain = s.gdbMain->state();
    const auto oldSecurity = s.gdbSecurity->state();
    const db::Recordset* oldSystem = s.adoSystemRS.get();
    OpenDatabases();
    EXPECT_NE(s.gdbMain->state(), oldMain);
    EXPECT_NE(s.gdbSecurity->state(), oldSecurity);
    EXPECT_NE(s.adoSystemRS.get(), oldSystem);
    EXPECT_TRUE(s.gdbMain->isOpen());
    EXPECT_EQ(s.adoSystemRS->recordCount(), 1);
}

TEST_F(DatabasesTest, ADatabaseOfAnEarlierVersionOpensWithTodaysBoundBookView)
{
    layOut();
    {
        db::Connection main = openMain();
        main.execute(QStringLiteral(
            "DROP VIEW rptCandR1;"
            "CREATE VIEW rptCandR1 AS SELECT Firearm.Manufacturer AS Manufacturer, "
            "ifnull(Person.lastName, '') || ',' || ifnull(Person.firstName, '') || ',' "
            "|| ifnull(Person.BusName, '') AS RecName FROM Firearm "
            "LEFT JOIN Receipt ON Receipt.ItemSeqKey = Firearm.SeqKey "
            "LEFT JOIN Person ON Person.SeqKey = Receipt.PersonSeqKey;"
            "INSERT INTO Firearm (SeqKey, Manufacturer) VALUES (1, 'Colt');"
            "INSERT INTO Person (SeqKey, BusName, City) VALUES (1, 'Keystone Militaria LLC', "
            "'Lancaster');"
            "INSERT INTO Receipt (ItemSeqKey, PersonSeqKey) VALUES (1, 1);"));
    }
    OpenDatabases();
    db::Connection& main = *runState().gdbMain;
    EXPECT_EQ(scalar(main, QStringLiteral("SELECT RecName FROM rptCandR1")),
              Value(QStringLiteral("Keystone Militaria LLC, Lancaster")));
    EXPECT_EQ(scalar(main, QStringLiteral("SELECT DispName FROM rptCandR1")),
              Value(QStringLiteral(",,,,,,,")));
    EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM Firearm")), Value(1));
}

TEST_F(DatabasesTest, CloseReleasesBothFilesEvenWithStatementsOpen)
{
    layOut();
    OpenDatabases();
    RunState& s = runState();
    db::Statement reading = s.gdbMain->prepare(QStringLiteral("SELECT * FROM System"));
    ASSERT_TRUE(reading.step());
    CloseDatabases();
    EXPECT_FALSE(s.gdbMain.has_value());
    EXPECT_FALSE(s.gdbSecurity.has_value());
    EXPECT_FALSE(reading.isValid());
    // Nothing holds the file: a writer gets its exclusive lock at once.
    db::Connection writer = openMain();
    writer.execute(QStringLiteral("BEGIN EXCLUSIVE; UPDATE System SET defaultTab = 'Receipt'; COMMIT;"));
    EXPECT_NO_THROW(CloseDatabases());
}

}
}
