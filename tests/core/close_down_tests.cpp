/*
 * Tests closeDown, which writes FFL.ini, stores the security flag in the System row of
 * security.mdb, closes the session's databases and releases the collection's recordsets, and which
 * reports when the flag cannot be stored. The fixture lays out a program folder in a temporary
 * directory, opens the databases, licences the session and turns security on, so a stored flag
 * reads "1".
 */
#include "core/close_down.h"
#include "core/ffl_data.h"
#include "data/collection_data.h"
#include "data/databases.h"
#include "data/first_run.h"
#include "data/session.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/files/program_folder.h"
#include "platform/ui/message_service.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace tessarine::core {
namespace {

class CloseDownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        files::ProgramFolder::set(m_dir.path());
        data::prepareProgramFolder(m_dir.path(), QString());
        m_session.openDatabases();
        m_session.licence();
        m_session.setSecurityEnabled(true);
    }

    void TearDown() override { m_session = data::Session(); }

    // Reads the flag through a connection of its own and gives "<no row>" when the System table is
    // empty, so a missing row is told apart from any stored value.
    QString securityFlag() const
    {
        db::Connection security =
            db::Connection::open(m_dir.filePath(QStringLiteral("security.mdb")));
        db::Statement query = security.prepare(QStringLiteral("SELECT enabled FROM System"));
        return query.step() ? query.column(0).toString() : QStringLiteral("<no row>");
    }

    // The write version of the security database's file header: above 2 SQLite only reads
    // the file, whoever runs the program.
    void setSecurityWriteVersion(char version)
    {
        QFile security(m_dir.filePath(QStringLiteral("security.mdb")));
        ASSERT_TRUE(security.open(QIODevice::ReadWrite));
        ASSERT_TRUE(security.seek(18));
        ASSERT_EQ(security.write(&version, 1), 1);
    }

    QTemporaryDir m_dir;
    data::Session m_session;
};

TEST_F(CloseDownTest, WritesTheLicenceDataAndTheFlagAndClosesEverything)
{
    ui::MessageRecorder messages;
    data::CollectionData copies;
    copies.items = std::make_unique<db::Recordset>();  // never opened: its close fails

    closeDown(m_session, copies);

    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("FFL.ini"))));
    EXPECT_EQ(securityFlag(), QStringLiteral("1"));
    EXPECT_FALSE(m_session.isMainOpen());
    EXPECT_EQ(m_session.securitySettings(), nullptr);
    // The recordset is released even though closing it failed.
    EXPECT_EQ(copies.items, nullptr);
}

TEST_F(CloseDownTest, AFlagThatCannotBeWrittenIsReported)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString text;
    };
    const std::vector<Case> cases = {
        {"read-only security database",
         [this] {
             // The session is closed before the header is edited and reopened after, so its
             // connection opens a file it can only read.
             m_session.closeDatabases();
             setSecurityWriteVersion(3);
             m_session.openDatabases();
         },
         QStringLiteral("Permission Denied.\r\n\r\nThe database ")
             + m_dir.filePath(QStringLiteral("security.mdb"))
             + QStringLiteral(" can only be read.")},
        {"no System row",
         [this] {
             // Emptied through a separate connection; requery makes the session's recordset see
             // the empty table.
             db::Connection(db::Connection::open(m_dir.filePath(QStringLiteral("security.mdb"))))
                 .execute(QStringLiteral("DELETE FROM System"));
             m_session.securitySettings()->requery();
         },
         QStringLiteral("The security setting could not be saved.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::MessageRecorder messages;
        c.arrange();

        data::CollectionData copies;
        closeDown(m_session, copies);

        EXPECT_EQ(messages.texts(), QStringList{c.text});
        EXPECT_EQ(messages.shown().front().title, QStringLiteral("Tessarine"));
        // FFL.ini is still written when the flag cannot be.
        EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("FFL.ini"))));
        // TearDown closes the session before the header is set back to a writable version, and
        // SetUp reopens everything, so the next case starts from the fixture's normal state.
        TearDown();
        setSecurityWriteVersion(1);
        SetUp();
    }
}

}
}
