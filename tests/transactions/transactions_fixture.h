/*
 * Base fixture for the transaction tab tests. SetUp points the program folder at a temporary
 * directory, prepares it, opens both databases as administrator, creates the persons and view
 * recordsets, and opens the persons. It then builds a ReceiptPage and a DispositionPage, which
 * share the session, the collection data and the shown item. TearDown reverses this: pages first,
 * then every recordset in the collection data, then the databases, and finally the folder path is
 * cleared.
 */
#pragma once

#include "data/collection_data.h"
#include "data/databases.h"
#include "data/first_run.h"
#include "data/session.h"
#include "data/shown_item.h"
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

// A laid-out program folder with both databases open, the persons open as the main
// window's set-up opens them, new views, and a Receipt and a Disposition tab of their own.
class TransactionsFixture : public ::testing::Test {
protected:
    // The recordsets are created before the pages because both pages are constructed over m_data.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        files::ProgramFolder::set(m_dir.path());
        ASSERT_TRUE(data::prepareProgramFolder(m_dir.path(), {}));
        m_session.openDatabases();
        m_session.setAccessLevel(data::AccessLevel::Administrator);
        m_data.persons = std::make_unique<db::Recordset>();
        m_data.receiptView = std::make_unique<db::Recordset>();
        m_data.dispositionView = std::make_unique<db::Recordset>();
        reopenPersons();
        m_receipt = std::make_unique<ReceiptPage>(nullptr, m_session, m_data, m_shownItem);
        m_disposition = std::make_unique<DispositionPage>(nullptr, m_session, m_data, m_shownItem);
    }

    // The pages go first, then the recordsets they were given; the databases close last, inside
    // ui::step.
    void TearDown() override
    {
        m_receipt.reset();
        m_disposition.reset();
        for (data::RecordsetPtr* copy : m_data.all())
            copy->reset();
        ui::step([this] { m_session.closeDatabases(); });
        files::ProgramFolder::set({});
    }

    db::Connection& main() { return m_session.main(); }
    void run(const QString& sql) { main().execute(sql); }
    // The query must return a row. If it returns none, the test records a failure naming the SQL,
    // and column 0 is still read.
    db::Value scalar(const QString& sql)
    {
        db::Statement statement = main().prepare(sql);
        EXPECT_TRUE(statement.step()) << sql.toStdString();
        return statement.column(0);
    }

    // Closing first lets this be called again after persons change. The order is lastName,
    // firstName, BusName, then SeqKey to break ties.
    void reopenPersons()
    {
        db::Recordset& persons = *m_data.persons;
        if (persons.isOpen())
            persons.close();
        persons.open(
            main(),
            QStringLiteral("Select * from Person Order By lastName, firstName, BusName, SeqKey"));
    }

    // The SeqKey of the persons' current row, or -1 when they stand on no row.
    qint64 currentPersonKey()
    {
        db::Recordset& persons = *m_data.persons;
        if (persons.bof() || persons.eof())
            return -1;
        return persons.field(QStringLiteral("SeqKey")).toInt64();
    }

    QTemporaryDir m_dir;
    data::Session m_session;
    data::CollectionData m_data;
    data::ShownItem m_shownItem;
    std::unique_ptr<ReceiptPage> m_receipt;
    std::unique_ptr<DispositionPage> m_disposition;
};

}
