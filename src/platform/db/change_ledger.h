#pragma once

#include <QtGlobal>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace tessarine::db::detail {

// The tables of the main database a statement reads (lower-case names); nullopt when it also
// reads one whose changes are not counted per table (another database, SQLite's own tables).
using ReadTables = std::optional<std::vector<std::string>>;

// What the database held, as far as a query reads it, when the query read it. Every count
// only grows, so a version once passed never comes back.
struct DataVersion {
    qint64 generation = 0;
    // One count per table read, in the order of ReadTables; the connection's total changes
    // for a query whose tables are not all counted.
    std::vector<qint64> tableChanges;
    bool operator==(const DataVersion&) const = default;
};

// How a table's name is kept in the counts: SQLite's names ignore ASCII letter case.
std::string tableKey(const char* name);

// The one rule of whether a copy read from a connection is still what its query gives:
// this connection's changes are counted per table as SQLite reports each row; anything else
// that may have changed what a query reads bumps one generation that every version holds:
// another connection's commit, a schema change, and every statement whose reported rows
// differ from SQLite's own count of the rows it changed (a table emptied whole, a table
// without rowid, a statement that failed part way and took its rows back).
class ChangeLedger {
public:
    // Counts the rows of db's changes from now on; the ledger must outlive db's use.
    void attach(sqlite3* db);
    // After each statement on db ended, done or failed.
    void statementEnded(sqlite3* db);
    // The present version for a query reading those tables; none inside a transaction (a
    // rollback takes changes back without a count) or when it cannot be read.
    std::optional<DataVersion> version(sqlite3* db, const ReadTables& tables);
    // Whether a query reading those tables gives what it gave at that version.
    bool unchangedSince(sqlite3* db, const std::optional<DataVersion>& since,
                        const ReadTables& tables);
    // Whether, of what a query reading those tables reads, one row of that table changed
    // since that version and nothing else did.
    bool oneRowChangedSince(sqlite3* db, const DataVersion& since, const ReadTables& tables,
                            const std::string& table);

private:
    static void rowChanged(void* ledger, int, const char* database, const char* table, qint64);
    void bumpOnDifference(qint64& seen, qint64 now);

    std::unordered_map<std::string, qint64> m_tableChanges;
    qint64 m_reportedRows = 0;
    qint64 m_generation = 0;
    // SQLite's count less the reported rows, another connection's commit count and the
    // schema's version, as last seen: any move of one bumps the generation.
    qint64 m_unreported = 0;
    qint64 m_othersCommits = 0;
    qint64 m_schema = 0;
};

}
