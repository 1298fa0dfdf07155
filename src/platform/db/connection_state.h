#pragma once

#include "platform/db/db_error.h"

#include <QString>

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
    // The rows this connection changed since it opened, per table of the main database
    // (lower-case name) and in all, as SQLite reports each changed row.
    std::unordered_map<std::string, qint64> tableChanges;
    qint64 reportedChanges = 0;

    ~ConnectionState();
    // Finalises every registered statement, then closes; throws DbError on failure.
    void close();
    sqlite3* checkedDb() const;
};

// The tables of the main database a statement reads (lower-case names); nullopt when it also
// reads one whose changes are not counted per table (another database, SQLite's own tables).
using ReadTables = std::optional<std::vector<std::string>>;

// What the database held, as far as a query reads it, when the query read it: while it stays
// the same, the query reads the same rows again. Other connections' commits and the schema
// count for every query; this connection's changes count per table the query reads, and
// changes SQLite reported for no table count for every query.
struct DataVersion {
    qint64 othersCommits = 0;
    qint64 schema = 0;
    qint64 unreportedChanges = 0;
    // One count per table read, in the order of ReadTables; the connection's total changes
    // for a query whose tables are not all counted.
    std::vector<qint64> tableChanges;
    bool operator==(const DataVersion&) const = default;
};

// How a table's name is kept in the counts: SQLite's names ignore ASCII letter case.
std::string tableKey(const char* name);

// The present version for a query reading those tables; none inside a transaction (a
// rollback takes changes back without a count) or when it cannot be read.
std::optional<DataVersion> dataVersion(const ConnectionState& state, const ReadTables& tables);

// A DbError for an SQLite result code: the extended code as number, SQLite's message and
// the file path as description.
DbError sqliteError(sqlite3* db, int rc, const QString& path);

}
