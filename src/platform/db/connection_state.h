#pragma once

#include "platform/db/change_ledger.h"
#include "platform/db/db_error.h"

#include <QString>

#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace tessarine::db::detail {

// A statement's handle, registered with its connection so that closing the connection
// can finalise it; stmt is null once finalised.
struct StatementSlot {
    sqlite3_stmt* stmt = nullptr;
};

// The open database shared by a Connection, its statements and its recordsets. Only the
// Connection closes it; the others find it closed and fail.
struct ConnectionState {
    sqlite3* db = nullptr;
    QString path;
    bool readOnly = false;
    std::unordered_set<StatementSlot*> statements;
    // Whether what a query read is still what it gives.
    ChangeLedger changes;

    ~ConnectionState();
    // Finalises every registered statement, then closes; throws DbError on failure.
    void close();
    sqlite3* checkedDb() const;
};

// A DbError for an SQLite result code: the extended code as number, SQLite's message and
// the file path as description.
DbError sqliteError(sqlite3* db, int rc, const QString& path);
// The same for a statement's step, telling whether the file, its folder or its disk refused
// a write. A connection opened to read only refuses writes by itself, which is no refusal of
// the file's.
DbError stepError(const ConnectionState& connection, sqlite3_stmt* stmt, int rc);

}
