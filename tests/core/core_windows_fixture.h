/*
 * Test fixture for core windows: SetUp lays out the program folder and then sets the session's
 * access level to Administrator, and the helpers open security.mdb afresh on each call to add
 * Users rows and read them back.
 */
#pragma once

#include "data/data_fixture.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <QStringList>

namespace tessarine::core::testing {

// A laid-out program folder with an administrator logged in and helpers over the Users rows.
class CoreWindowsTest : public data::testing::ProgramFolderFixture {
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        layOut();
        m_session.setAccessLevel(data::AccessLevel::Administrator);
    }

    db::Connection openSecurity()
    {
        // A new connection on each call, so the helpers see what the windows have written to the
        // file.
        return db::Connection::open(file(QStringLiteral("security.mdb")));
    }

    // The password is a db::Value, so a test can store a value that is not a string.
    void addUser(const QString& userID, const db::Value& password, int level)
    {
        openSecurity().execute(
            QStringLiteral("INSERT INTO Users (userID, password, accessLevel) VALUES (?, ?, ?)"),
            {db::Value(userID), password, db::Value(level)});
    }

    // "userID:accessLevel" per row, in the table's order of insertion.
    QStringList users()
    {
        db::Connection security = openSecurity();
        db::Statement query = security.prepare(
            QStringLiteral("SELECT userID, accessLevel FROM Users ORDER BY rowid"));
        QStringList rows;
        while (query.step())
            rows.append(query.column(0).toString() + QLatin1Char(':') + query.column(1).toString());
        return rows;
    }

    QString storedPassword(const QString& userID)
    {
        db::Connection security = openSecurity();
        // scalar comes from the base fixture and reads the first column of the first row.
        return scalar(security, QStringLiteral("SELECT password FROM Users WHERE userID = ?"),
                      {db::Value(userID)})
            .toString();
    }
};

}
