#include "platform/db/change_ledger.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace tessarine::db::detail {

namespace {

std::optional<qint64> pragmaNumber(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    std::optional<qint64> number;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        number = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return number;
}

}

// Lowers only ASCII A to Z, so "Items" and "ITEMS" share the key "items"; other bytes stay as they
// are.
std::string tableKey(const char* name)
{
    std::string key(name);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return key;
}

void ChangeLedger::attach(sqlite3* db)
{
    // The difference at this moment becomes the baseline. With 10 total changes and none reported,
    // m_unreported is 10, so earlier changes bump nothing.
    m_unreported = sqlite3_total_changes64(db) - m_reportedRows;
    sqlite3_update_hook(db, &ChangeLedger::rowChanged, this);
}

// SQLite reports each row it changes in a table with rowid, also rows a failing statement
// then takes back; rows it does not report (a table emptied whole, a table without rowid)
// still count in its total changes.
void ChangeLedger::rowChanged(void* ledger, int, const char* database, const char* table, qint64)
{
    auto* self = static_cast<ChangeLedger*>(ledger);
    ++self->m_reportedRows;
    // Rows of other databases still raise m_reportedRows, which keeps the difference steady, but
    // get no per-table count.
    if (database && table && std::strcmp(database, "main") == 0)
        ++self->m_tableChanges[tableKey(table)];
}

void ChangeLedger::bumpOnDifference(qint64& seen, qint64 now)
{
    if (now != seen) {
        seen = now;
        ++m_generation;
    }
}

void ChangeLedger::statementEnded(sqlite3* db)
{
    // A DELETE emptying a 5-row table may report no row while the total rises by 5; the difference
    // moves and the generation bumps.
    bumpOnDifference(m_unreported, sqlite3_total_changes64(db) - m_reportedRows);
}

std::optional<DataVersion> ChangeLedger::version(sqlite3* db, const ReadTables& tables)
{
    // Also what ran on the handle without a statement of this layer counts.
    statementEnded(db);
    if (!sqlite3_get_autocommit(db))
        return std::nullopt;
    const std::optional<qint64> othersCommits = pragmaNumber(db, "PRAGMA data_version");
    const std::optional<qint64> schema = pragmaNumber(db, "PRAGMA schema_version");
    if (!othersCommits || !schema)
        return std::nullopt;
    // data_version moves when another connection commits.
    bumpOnDifference(m_othersCommits, *othersCommits);
    bumpOnDifference(m_schema, *schema);
    DataVersion version{m_generation, {}};
    // A query with uncounted tables gets the connection's total changes as its only count.
    if (!tables) {
        version.tableChanges.push_back(sqlite3_total_changes64(db));
        return version;
    }
    version.tableChanges.reserve(tables->size());
    for (const std::string& table : *tables) {
        const auto counted = m_tableChanges.find(table);
        version.tableChanges.push_back(counted == m_tableChanges.end() ? 0 : counted->second);
    }
    return version;
}

bool ChangeLedger::unchangedSince(sqlite3* db, const std::optional<DataVersion>& since,
                                  const ReadTables& tables)
{
    // A nullopt since, or a present version that cannot be read, never counts as unchanged.
    return since && version(db, tables) == since;
}

bool ChangeLedger::oneRowChangedSince(sqlite3* db, const DataVersion& since,
                                      const ReadTables& tables, const std::string& table)
{
    if (!tables)
        return false;
    const auto read = std::find(tables->begin(), tables->end(), table);
    if (read == tables->end())
        return false;
    DataVersion expected = since;
    // The expected version is since with that table's count raised by one. Since {3, [4, 7]} with
    // the table second gives {3, [4, 8]}; any generation bump makes the match fail.
    ++expected.tableChanges[size_t(read - tables->begin())];
    return version(db, tables) == expected;
}

}
