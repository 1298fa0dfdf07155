#pragma once

#include "platform/db/connection_state.h"
#include "platform/db/value.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace tessarine::db {

class Statement;

namespace detail {
struct StatementSlot;
Statement prepareStatement(const std::shared_ptr<ConnectionState>& state, const QString& sql);
// Prepares the first statement of the UTF-8 text from at to end and moves at past it; none
// when only blanks and comments are left.
std::optional<Statement> prepareFirst(const std::shared_ptr<ConnectionState>& state,
                                      const char*& at, const char* end);
// Prepares sql as above and names in `reads` the tables it reads, views seen through to
// the tables behind them.
Statement prepareStatement(const std::shared_ptr<ConnectionState>& state, const QString& sql,
                           ReadTables& reads);
// The columns of that table of the main database (lower-case names, as tableKey gives) that
// sql reads; nullopt when it does not prepare.
std::optional<std::vector<std::string>> columnsRead(const std::shared_ptr<ConnectionState>& state,
                                                    const QString& sql, const std::string& table);
}

// One prepared SQL statement of a Connection; move-only. Every SQLite return code is
// checked and turned into a DbError. The connection finalises it when it closes first.
class Statement {
public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Parameters count from 1, as in SQL.
    void bind(int index, const Value& value);
    void bindAll(const std::vector<Value>& values);
    // Binds UTF-8 text without copying it: the bytes must stay as they are until the
    // statement has been stepped and reset.
    void bindText(int index, std::string_view utf8);

    // Runs to the next row; false when done.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int index) const;
    QString columnDeclaredType(int index) const;
    ColumnKind columnKind(int index) const;
    // The table and column a result column comes from; empty for computed columns.
    QString columnTable(int index) const;
    QString columnOrigin(int index) const;
    // The value as stored (integer, double, text or Null).
    Value column(int index) const;

    bool isValid() const;
    sqlite3_stmt* handle() const;

private:
    friend std::optional<Statement>
    detail::prepareFirst(const std::shared_ptr<detail::ConnectionState>&, const char*&,
                         const char*);
    Statement(std::shared_ptr<detail::ConnectionState> connection, sqlite3_stmt* statement);
    sqlite3_stmt* checked() const;
    void check(int rc) const;

    std::shared_ptr<detail::ConnectionState> m_connection;
    std::unique_ptr<detail::StatementSlot> m_slot;
};

}
