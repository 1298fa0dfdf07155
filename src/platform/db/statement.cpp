/*
 * Wraps SQLite prepared statements and uses SQLite's authorizer hook to learn, during preparation,
 * which tables or columns a statement reads. prepareFirst is the friend through which the private
 * constructor is reached. prepareStatement builds on prepareFirst and requires the text to hold
 * exactly one statement. The two collecting variants install an authorizer callback only around
 * that one prepare. Each Statement registers a heap slot holding its handle in its connection's
 * statements set and unregisters it when finalised, and its methods go through checked(), which
 * throws once the statement or connection is closed.
 */
#include "platform/db/statement.h"

#include "platform/db/connection_state.h"
#include "platform/db/db_error.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace tessarine::db {

namespace detail {

namespace {

// tables holds each table key once, in first-read order; uncounted marks a read the list cannot
// stand for.
struct ReadCollector {
    std::vector<std::string> tables;
    bool uncounted = false;
};

// SQLite reports every table a statement reads while preparing it, the tables behind a view
// too, and a table read for no column (count(*)) with an empty column name.
int collectRead(void* collector, int action, const char* table, const char*, const char* database,
                const char*)
{
    // Returning SQLITE_OK on every path means the hook only watches and never denies an action.
    if (action != SQLITE_READ)
        return SQLITE_OK;
    auto* reads = static_cast<ReadCollector*>(collector);
    // SQLite's own tables change with no row reported (a new key's sequence, the statistics).
    if (!table || !database || std::strcmp(database, "main") != 0
        || strncasecmp(table, "sqlite_", 7) == 0) {
        // When this is set, prepareStatement discards the whole list.
        reads->uncounted = true;
        return SQLITE_OK;
    }
    std::string key = tableKey(table);
    // The linear search keeps keys unique, so a table read twice, directly or through a view, is
    // listed once.
    if (std::find(reads->tables.begin(), reads->tables.end(), key) == reads->tables.end())
        reads->tables.push_back(std::move(key));
    return SQLITE_OK;
}

// The collector is in place for one prepare only, also when it fails.
struct AuthorizerRemoval {
    sqlite3* db;
    // Clearing the hook in a destructor runs on both return and exception, so later prepares on
    // the connection are not watched.
    ~AuthorizerRemoval() { sqlite3_set_authorizer(db, nullptr, nullptr); }
};

struct ColumnCollector {
    std::string table;
    std::vector<std::string> columns;
};

int collectColumn(void* collector, int action, const char* table, const char* column,
                  const char* database, const char*)
{
    auto* reads = static_cast<ColumnCollector*>(collector);
    // Only reads of the requested table in main are kept, with names passed through tableKey to
    // match table, and a column read twice is listed twice.
    if (action == SQLITE_READ && table && column && database && std::strcmp(database, "main") == 0
        && tableKey(table) == reads->table)
        reads->columns.push_back(tableKey(column));
    return SQLITE_OK;
}

}

std::optional<std::vector<std::string>> columnsRead(const std::shared_ptr<ConnectionState>& state,
                                                    const QString& sql, const std::string& table)
{
    sqlite3* db = state->checkedDb();
    ColumnCollector collector{table, {}};
    try {
        // The hook is set before removal exists, so removal always undoes it.
        sqlite3_set_authorizer(db, &collectColumn, &collector);
        const AuthorizerRemoval removal{db};
        // The statement is wanted only for the callbacks it triggers and is finalised at once.
        prepareStatement(state, sql);
    } catch (const DbError&) {
        // Any prepare failure becomes nullopt here, while the exception propagates in the
        // ReadTables overload.
        return std::nullopt;
    }
    return std::move(collector.columns);
}

Statement prepareStatement(const std::shared_ptr<ConnectionState>& state, const QString& sql,
                           ReadTables& reads)
{
    sqlite3* db = state->checkedDb();
    ReadCollector collector;
    // The lambda ends the removal's scope right after the prepare; if the prepare throws, reads is
    // left untouched.
    Statement statement = [&] {
        sqlite3_set_authorizer(db, &collectRead, &collector);
        const AuthorizerRemoval removal{db};
        return prepareStatement(state, sql);
    }();
    // A read of another database or of an internal table resets reads instead of leaving a partial
    // list.
    if (collector.uncounted)
        reads.reset();
    else
        reads = std::move(collector.tables);
    return statement;
}

std::optional<Statement> prepareFirst(const std::shared_ptr<ConnectionState>& state,
                                      const char*& at, const char* end)
{
    sqlite3* db = state->checkedDb();
    while (at < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        // SQLite prepares up to the end of the first statement and sets tail past it; text holding
        // only blanks, comments or a lone ; gives a null stmt, so the loop goes on with the rest.
        const int rc = sqlite3_prepare_v2(db, at, int(end - at), &stmt, &tail);
        if (rc != SQLITE_OK)
            throw sqliteError(db, rc, state->path);
        at = tail;
        if (stmt)
            return Statement(state, stmt);
    }
    return std::nullopt;
}

Statement prepareStatement(const std::shared_ptr<ConnectionState>& state, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    const char* at = text.constData();
    const char* end = at + text.size();
    std::optional<Statement> statement = prepareFirst(state, at, end);
    if (!statement)
        throw DbError(SQLITE_MISUSE, QStringLiteral("The statement text holds no statement."));
    // Only semicolons and whitespace may follow the first statement, so even a comment after its
    // closing ; is refused.
    for (const char* p = at; p < end; ++p) {
        if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
            throw DbError(SQLITE_MISUSE,
                          QStringLiteral("The statement text holds more than one statement."));
    }
    return std::move(*statement);
}

}

// The slot lives on the heap, so the pointer kept in the connection's set stays the same when the
// Statement is moved.
Statement::Statement(std::shared_ptr<detail::ConnectionState> connection, sqlite3_stmt* statement)
    : m_connection(std::move(connection))
    , m_slot(std::make_unique<detail::StatementSlot>())
{
    m_slot->stmt = statement;
    m_connection->statements.insert(m_slot.get());
}

Statement::Statement(Statement&& other) noexcept = default;

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        // Moving the current state into old means it is finalised and unregistered when old goes
        // out of scope, after other's members are taken over.
        Statement old(std::move(*this));
        m_connection = std::move(other.m_connection);
        m_slot = std::move(other.m_slot);
    }
    return *this;
}

Statement::~Statement()
{
    // A moved-from Statement has no slot and a slot with a null handle has nothing to finalise, so
    // neither touches the connection.
    if (m_slot && m_slot->stmt) {
        sqlite3_finalize(m_slot->stmt);
        m_connection->statements.erase(m_slot.get());
    }
}

bool Statement::isValid() const
{
    // This also turns false once the connection's db is null, which makes checked() throw
    // objectClosed.
    return m_slot && m_slot->stmt && m_connection && m_connection->db;
}

sqlite3_stmt* Statement::handle() const
{
    return m_slot ? m_slot->stmt : nullptr;
}

sqlite3_stmt* Statement::checked() const
{
    if (!isValid())
        throw DbError::objectClosed();
    return m_slot->stmt;
}

void Statement::check(int rc) const
{
    if (rc != SQLITE_OK)
        throw detail::sqliteError(m_connection->db, rc, m_connection->path);
}

void Statement::bind(int index, const Value& value)
{
    sqlite3_stmt* stmt = checked();
    // Binding follows the storage form's type; Text, DateTime and Bool values all go in as their
    // UTF-8 text.
    const Value stored = value.storageForm();
    int rc = SQLITE_OK;
    switch (stored.type()) {
    case Value::Type::Null:
        rc = sqlite3_bind_null(stmt, index);
        break;
    case Value::Type::Integer:
        rc = sqlite3_bind_int64(stmt, index, stored.toInt64());
        break;
    case Value::Type::Double:
        rc = sqlite3_bind_double(stmt, index, stored.toDouble());
        break;
    case Value::Type::Text:
    case Value::Type::DateTime:
    case Value::Type::Bool: {
        const QByteArray text = stored.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because text is destroyed
        // at the end of this case.
        rc = sqlite3_bind_text64(stmt, index, text.constData(), sqlite3_uint64(text.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    }
    check(rc);
}

void Statement::bindAll(const std::vector<Value>& values)
{
    for (size_t i = 0; i < values.size(); ++i)
        bind(int(i) + 1, values[i]);
}

void Statement::bindText(int index, std::string_view utf8)
{
    // A null pointer would bind Null; an empty text stays an empty text.
    const char* bytes = utf8.empty() ? "" : utf8.data();
    check(sqlite3_bind_text64(checked(), index, bytes, sqlite3_uint64(utf8.size()), SQLITE_STATIC,
                              SQLITE_UTF8));
}

bool Statement::step()
{
    sqlite3_stmt* stmt = checked();
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    // This runs whenever stepping stops yielding rows, both on completion and on error, before the
    // outcome is reported.
    m_connection->changes.statementEnded(m_connection->db);
    if (rc == SQLITE_DONE)
        return false;
    throw detail::stepError(*m_connection, stmt, rc);
}

void Statement::reset()
{
    sqlite3_stmt* stmt = checked();
    // Clearing the bindings after the reset leaves every parameter Null until it is bound again.
    sqlite3_reset(stmt);
    check(sqlite3_clear_bindings(stmt));
}

int Statement::columnCount() const
{
    return sqlite3_column_count(checked());
}

QString Statement::columnName(int index) const
{
    return QString::fromUtf8(sqlite3_column_name(checked(), index));
}

QString Statement::columnDeclaredType(int index) const
{
    return QString::fromUtf8(sqlite3_column_decltype(checked(), index));
}

ColumnKind Statement::columnKind(int index) const
{
    return kindFromDeclaredType(columnDeclaredType(index));
}

QString Statement::columnTable(int index) const
{
    return QString::fromUtf8(sqlite3_column_table_name(checked(), index));
}

QString Statement::columnOrigin(int index) const
{
    return QString::fromUtf8(sqlite3_column_origin_name(checked(), index));
}

Value Statement::column(int index) const
{
    sqlite3_stmt* stmt = checked();
    // The switch follows the stored type, not the declared one; SQLITE_TEXT and SQLITE_BLOB both
    // reach the default case.
    switch (sqlite3_column_type(stmt, index)) {
    case SQLITE_INTEGER:
        return Value(qint64(sqlite3_column_int64(stmt, index)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(stmt, index));
    case SQLITE_NULL:
        return {};
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
        // sqlite3_column_text comes before sqlite3_column_bytes so the count is for the UTF-8 text
        // just produced, and the explicit length keeps embedded NUL bytes.
        return Value(QString::fromUtf8(text, sqlite3_column_bytes(stmt, index)));
    }
    }
}

}
