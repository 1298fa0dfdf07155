#pragma once

#include "platform/db/db_error.h"

#include <QString>

#include <optional>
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

    ~ConnectionState();
    // Finalises every registered statement, then closes; throws DbError on failure.
    void close();
    sqlite3* checkedDb() const;
};

// What the database held when a query read it: while it stays the same, the query reads the
// same rows again. It counts this connection's row changes and the commits of every other
// connection, and the schema.
struct DataVersion {
    qint64 ownChanges = 0;
    qint64 othersCommits = 0;
    qint64 schema = 0;
    bool operator==(const DataVersion&) const = default;
};

// The present version, none inside a transaction (a rollback takes changes back without a
// count) or when it cannot be read.
std::optional<DataVersion> dataVersion(const ConnectionState& state);

// A DbError for an SQLite result code: the extended code as number, SQLite's message and
// the file path as description.
DbError sqliteError(sqlite3* db, int rc, const QString& path);

}
