#pragma once

#include "data/first_run.h"
#include "data/session.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/files/program_folder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tessarine::data::testing {

// A program folder laid out by the first-run set-up in a temporary folder, the program
// folder for the test's duration, with the shared run-time state emptied around it, and the
// test's own session.
class ProgramFolderFixture : public ::testing::Test {
protected:
    void SetUp() override { files::ProgramFolder::set(m_dir.path()); }
    void TearDown() override { files::ProgramFolder::set({}); }

    QString folder() const { return m_dir.path(); }
    QString file(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
    void layOut() { ASSERT_TRUE(prepareProgramFolder(folder(), {})); }

    db::Connection openMain() { return db::Connection::open(file(QStringLiteral("tarvex.mdb"))); }

    static db::Value scalar(db::Connection& connection, const QString& sql,
                            const std::vector<db::Value>& params = {})
    {
        db::Statement statement = connection.prepare(sql);
        statement.bindAll(params);
        EXPECT_TRUE(statement.step()) << sql.toStdString();
        return statement.column(0);
    }

private:
    QTemporaryDir m_dir;

protected:
    // After the folder, so its connections close before the folder goes.
    Session m_session;
};

}
