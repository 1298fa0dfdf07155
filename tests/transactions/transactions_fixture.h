#pragma once

#include "data/databases.h"
#include "data/first_run.h"
#include "data/run_state.h"
#include "data/session.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/files/program_folder.h"
#include "platform/ui/step.h"
#include "transactions/disposition_page.h"
#include "transactions/receipt_page.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tessarine::transactions::testing {

// A laid-out program folder with both databases open, adoPersonRS open as the main
// window's set-up opens it, new views, and a Receipt and a Disposition tab of their own.
class TransactionsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        data::runState() = data::RunState{};
        files::ProgramFolder::set(m_dir.path());
        ASSERT_TRUE(data::prepareProgramFolder(m_dir.path(), {}));
        m_session.openDatabases();
        m_session.setAccessLevel(data::AccessLevel::Administrator);
        auto& state = data::runState();
        state.adoPersonRS = std::make_unique<db::Recordset>();
        state.adoReceiptViewRS = std::make_unique<db::Recordset>();
        state.adoDispositionViewRS = std::make_unique<db::Recordset>();
        reopenPersons();
        m_receipt = std::make_unique<ReceiptPage>(nullptr, m_session);
        m_disposition = std::make_unique<DispositionPage>(nullptr, m_session);
    }

    void TearDown() override
    {
        m_receipt.reset();
        m_disposition.reset();
        data::runState() = data::RunState{};
        ui::step([this] { m_session.closeDatabases(); });
        data::runState() = data::RunState{};
        files::ProgramFolder::set({});
    }

    db::Connection& main() { return m_session.main(); }
    void run(const QString& sql) { main().execute(sql); }
    db::Value scalar(const QString& sql)
    {
        db::Statement statement = main().prepare(sql);
        EXPECT_TRUE(statement.step()) << sql.toStdString();
        return statement.column(0);
    }

    void reopenPersons()
    {
        db::Recordset& persons = *data::runState().adoPersonRS;
        if (persons.isOpen())
            persons.close();
        persons.open(main(), QStringLiteral(
                                 "Select * from Person Order By lastName, firstName, BusName, SeqKey"));
    }

    // The SeqKey of adoPersonRS's current row, or -1 when it stands on no row.
    static qint64 currentPersonKey()
    {
        db::Recordset& persons = *data::runState().adoPersonRS;
        if (persons.bof() || persons.eof())
            return -1;
        return persons.field(QStringLiteral("SeqKey")).toInt64();
    }

    QTemporaryDir m_dir;
    data::Session m_session;
    std::unique_ptr<ReceiptPage> m_receipt;
    std::unique_ptr<DispositionPage> m_disposition;
};

}
