#pragma once

#include <QString>

#include <optional>

namespace tessarine::db {
class Connection;
class DbError;
}

namespace tessarine::data {

// What keeps one of the program's database files from being used, as the user is told it.
enum class DatabaseProblem { Missing, CannotBeRead, CanOnlyBeRead, NotProgramDatabase, Damaged };

// Throw DbError unless the open database holds every table the program needs and its
// System row: SQLITE_NOTADB when it holds tables but none of the program's, else
// SQLITE_CORRUPT.
void requireMainDatabase(db::Connection& database);
void requireSecurityDatabase(db::Connection& database);

// The problem that a failure to open or read a database shows, if it is one of the file's.
std::optional<DatabaseProblem> problemOf(const db::DbError& error);

// "The database PATH is damaged." and the like.
QString problemText(const QString& path, DatabaseProblem problem);

// A blank line and the problem text of the program folder's security or main database, or
// nothing when it has none: added to a message that names no file of its own.
QString securityDatabaseNote();
QString mainDatabaseNote();

}
