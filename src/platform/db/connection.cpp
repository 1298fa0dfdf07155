#include "platform/db/connection.h"

#include "platform/db/connection_state.h"
#include "platform/db/db_error.h"

#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarine::db {

namespace detail {

ConnectionState::~ConnectionState()
{
    try {
        close();
    } catch (...) {
        // Nothing more can be done for a handle going away.
    }
}

void ConnectionState::close()
{
    if (!db)
        return;
    for (StatementSlot* slot : statements) {
        sqlite3_finalize(slot->stmt);
        slot->stmt = nullptr;
    }
    statements.clear();
    const int rc = sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw sqliteError(db, rc, path);
    db = nullptr;
}

sqlite3* ConnectionState::checkedDb() const
{
    if (!db)
        throw DbError::objectClosed();
    return db;
}

DbError sqliteError(sqlite3* db, int rc, const QString& path)
{
    const int primary = rc & 0xff;
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int sysErrno = db ? sqlite3_system_errno(db) : 0;
    bool denied = primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_AUTH;
    if (primary == SQLITE_CANTOPEN && sysErrno == EACCES)
        denied = true;
    QString description = QString::fromUtf8(message);
    if (!path.isEmpty())
        description += u": " + path;
    return DbError(rc, description,
                   denied ? DbError::Category::PermissionDenied : DbError::Category::General);
}

DbError stepError(const ConnectionState& connection, sqlite3_stmt* stmt, int rc)
{
    const DbError error = sqliteError(connection.db, rc, connection.path);
    if (connection.readOnly)
        return error;
    DbError::WriteRefusal refusal = DbError::WriteRefusal::None;
    switch (rc & 0xff) {
    case SQLITE_FULL:
        refusal = DbError::WriteRefusal::DiskFull;
        break;
    case SQLITE_READONLY:
        refusal = DbError::WriteRefusal::CannotWrite;
        break;
    case SQLITE_CANTOPEN:  // the journal, in a folder on a read-only file system
    case SQLITE_PERM:
    case SQLITE_IOERR:
        if (!sqlite3_stmt_readonly(stmt))
            refusal = DbError::WriteRefusal::CannotWrite;
        break;
    default:
        break;
    }
    if (refusal == DbError::WriteRefusal::None)
        return error;
    return DbError(error.number(), error.description(), error.category(), refusal, connection.path);
}

}

namespace {

using detail::ConnectionState;

void configure(ConnectionState& state)
{
    sqlite3_extended_result_codes(state.db, 1);
    int rc = sqlite3_busy_timeout(state.db, 5000);
    if (rc != SQLITE_OK)
        throw detail::sqliteError(state.db, rc, state.path);
    // DELETE, not WAL: a plain copy of the open file must be a whole backup. Pages are read
    // through a mapping of the file, straight from the system's cache of it, so a recordset
    // reading a whole collection copies no page into memory of its own; the larger page
    // cache holds the pages a long transaction changes.
    const char* pragmas = state.readOnly
        ? "PRAGMA synchronous=FULL; PRAGMA cache_size=-32768; PRAGMA mmap_size=268435456;"
        : "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-32768; "
          "PRAGMA mmap_size=268435456;";
    rc = sqlite3_exec(state.db, pragmas, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw detail::sqliteError(state.db, rc, state.path);
}

// The owner's end closes the database even while recordsets still share its state; they
// then find it closed. A failure cannot be reported here.
void closeQuietly(ConnectionState* state) noexcept
{
    if (!state)
        return;
    try {
        state->close();
    } catch (...) {
        // The handle is released with the state.
    }
}

std::shared_ptr<ConnectionState> openState(const QString& path, int flags, bool readOnly)
{
    auto state = std::make_shared<ConnectionState>();
    state->path = path;
    state->readOnly = readOnly;
    const QByteArray name = QFile::encodeName(path);
    // One user-interface thread uses a connection, so SQLite need not lock on every call.
    const int rc = sqlite3_open_v2(name.constData(), &state->db,
                                   flags | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const DbError error = detail::sqliteError(state->db, rc, path);
        sqlite3_close(state->db);
        state->db = nullptr;
        throw error;
    }
    configure(*state);
    state->changes.attach(state->db);
    return state;
}

}

Connection::Connection() = default;
Connection::Connection(std::shared_ptr<detail::ConnectionState> state)
    : m_state(std::move(state))
{
}
Connection::Connection(Connection&& other) noexcept = default;

Connection& Connection::operator=(Connection&& other) noexcept
{
    if (this != &other) {
        closeQuietly(m_state.get());
        m_state = std::move(other.m_state);
    }
    return *this;
}

Connection::~Connection()
{
    closeQuietly(m_state.get());
}

Connection Connection::open(const QString& path, bool readOnly)
{
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    return Connection(openState(path, flags, readOnly));
}

Connection Connection::create(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int err = errno;
        throw DbError(err, QString::fromLocal8Bit(strerror(err)) + u": " + path,
                      err == EACCES ? DbError::Category::PermissionDenied
                                    : DbError::Category::General);
    }
    ::fchmod(fd, 0600);
    ::close(fd);
    return Connection(openState(path, SQLITE_OPEN_READWRITE, false));
}

void Connection::execute(const QString& sql)
{
    if (!m_state)
        throw DbError::objectClosed();
    // One statement at a time, so the ledger sees where each one ends.
    const QByteArray text = sql.toUtf8();
    const char* at = text.constData();
    const char* end = at + text.size();
    while (std::optional<Statement> statement = detail::prepareFirst(m_state, at, end)) {
        while (statement->step()) { }
    }
}

int Connection::execute(const QString& sql, const std::vector<Value>& params)
{
    Statement statement = prepare(sql);
    statement.bindAll(params);
    while (statement.step()) { }
    return changes();
}

Statement Connection::prepare(const QString& sql)
{
    if (!m_state)
        throw DbError::objectClosed();
    return detail::prepareStatement(m_state, sql);
}

qint64 Connection::lastInsertRowId() const
{
    if (!m_state)
        throw DbError::objectClosed();
    return sqlite3_last_insert_rowid(m_state->checkedDb());
}

int Connection::changes() const
{
    if (!m_state)
        throw DbError::objectClosed();
    return sqlite3_changes(m_state->checkedDb());
}

void Connection::close()
{
    if (!m_state || !m_state->db)
        throw DbError::objectClosed();
    m_state->close();
}

bool Connection::isOpen() const
{
    return m_state && m_state->db;
}

QString Connection::path() const
{
    return m_state ? m_state->path : QString();
}

bool Connection::isReadOnly() const
{
    return isOpen() && (m_state->readOnly || sqlite3_db_readonly(m_state->db, "main") == 1);
}

}
