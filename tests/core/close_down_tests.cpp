#include "core/close_down.h"
#include "core/ffl_data.h"
#include "data/databases.h"
#include "data/first_run.h"
#include "data/run_state.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/files/program_folder.h"
#include "platform/ui/message_service.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tessarine::core {
namespace {

class CloseDownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        files::ProgramFolder::set(m_dir.path());
        data::prepareProgramFolder(m_dir.path(), QString());
        data::runState() = data::RunState{};
        data::OpenDatabases();
        FFL();
        data::runState().gblnSecurityEnabled = true;
    }

    void TearDown() override { data::runState() = data::RunState{}; }

    QString securityFlag() const
    {
        db::Connection security = db::Connection::open(m_dir.filePath(QStringLiteral("security.mdb")));
        db::Statement query = security.prepare(QStringLiteral("SELECT enabled FROM System"));
        return query.step() ? query.column(0).toString() : QStringLiteral("<no row>");
    }

    QTemporaryDir m_dir;
};

TEST_F(CloseDownTest, WritesTheLicenceDataAndTheFlagAndClosesEverything)
{
    ui::MessageRecorder messages;
    auto& state = data::runState();
    state.adoFirearmRS = std::make_unique<db::Recordset>();  // never opened: its close fails

    CloseDown();

    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("FFL.ini"))));
    EXPECT_EQ(securityFlag(), QStringLiteral("1"));
    EXPECT_FALSE(state.gdbMain.has_value() && state.gdbMain->isOpen());
    EXPECT_FALSE(state.gdbSecurity.has_value() && state.gdbSecurity->isOpen());
    EXPECT_EQ(state.adoSecuritySystemRS, nullptr);
    EXPECT_EQ(state.adoFirearmRS, nullptr);
}

TEST_F(CloseDownTest, AFlagThatCannotBeWrittenIsReported)
{
    struct Case {
        const char* name;
        void (*arrange)(const QString& folder);
        QString text;
    };
    const std::vector<Case> cases = {
        {"read-only security database",
         [](const QString& folder) {
             auto& state = data::runState();
             state.adoSecuritySystemRS.reset();
             state.gdbSecurity = db::Connection::open(folder + QStringLiteral("/security.mdb"), true);
             state.adoSecuritySystemRS = std::make_unique<db::Recordset>();
             state.adoSecuritySystemRS->open(*state.gdbSecurity, QStringLiteral("select enabled from System"));
         },
         QStringLiteral("Permission Denied.\r\n\r\nThe database ")
             + m_dir.filePath(QStringLiteral("security.mdb"))
             + QStringLiteral(" can only be read.")},
        {"no System row",
         [](const QString& folder) {
             auto& state = data::runState();
             db::Connection(db::Connection::open(folder + QStringLiteral("/security.mdb")))
                 .execute(QStringLiteral("DELETE FROM System"));
             state.adoSecuritySystemRS->requery();
         },
         QStringLiteral("The security setting could not be saved.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::MessageRecorder messages;
        c.arrange(m_dir.path());

        CloseDown();

        EXPECT_EQ(messages.texts(), QStringList{c.text});
        EXPECT_EQ(messages.shown().front().title, QStringLiteral("Tessarine"));
        EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("FFL.ini"))));
        TearDown();
        SetUp();
    }
}

}
}
