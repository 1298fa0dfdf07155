#pragma once

#include "platform/db/statement.h"
#include "platform/db/value.h"

#include <QString>

#include <memory>
#include <vector>

struct sqlite3;

namespace tessarine::db {

namespace detail {
struct ConnectionState;
}

// An open SQLite database file; move-only, closed on destruction. Opens existing files
// only (creating is the first-run set-up's alone), journal mode DELETE so a plain file
// copy is a whole backup, synchronous FULL and a busy timeout. Closing finalises every
// statement made on it, so the file is really released.
class Connection {
public:
    Connection();  // not open
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // Throws DbError when the file is missing or cannot be opened.
    static Connection open(const QString& path, bool readOnly = false);
    // Creates a new database file, owner-only (0600); fails when the file exists.
    static Connection create(const QString& path);

    // Runs one or more statements without parameters.
    void execute(const QString& sql);
    // Runs one statement with bound parameters; returns the number of rows changed.
    int execute(const QString& sql, const std::vector<Value>& params);
    Statement prepare(const QString& sql);

    qint64 lastInsertRowId() const;
    int changes() const;

    void close();
    bool isOpen() const;
    QString path() const;
    bool isReadOnly() const;

    // Shared with the recordsets opened on this connection, which write through it.
    std::shared_ptr<detail::ConnectionState> state() const { return m_state; }

private:
    explicit Connection(std::shared_ptr<detail::ConnectionState> state);

    std::shared_ptr<detail::ConnectionState> m_state;
};

}
