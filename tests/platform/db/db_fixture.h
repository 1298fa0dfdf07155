#pragma once

#include "platform/db/connection.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tessarine::db::testing {

// A database file in its own temporary folder, built from a few statements.
class DbFixture {
public:
    explicit DbFixture(const QString& schema = {})
    {
        m_connection = Connection::create(path());
        if (!schema.isEmpty())
            m_connection.execute(schema);
    }

    QString folder() const { return m_dir.path(); }
    QString path() const { return QDir(m_dir.path()).filePath(QStringLiteral("test.db")); }
    Connection& connection() { return m_connection; }
    Connection openSecond() const { return Connection::open(path()); }

    // The single value a query gives, as stored.
    Value scalar(const QString& sql)
    {
        Statement statement = m_connection.prepare(sql);
        EXPECT_TRUE(statement.step()) << sql.toStdString();
        return statement.column(0);
    }

private:
    QTemporaryDir m_dir;
    Connection m_connection;
};

}
