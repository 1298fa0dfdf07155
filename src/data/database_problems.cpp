/*
 * Works out why one of the program's database files cannot be used and puts it in words for the
 * user. findProblem checks the file on disk, then opens it and runs a require function that
 * inspects its tables. problemOf maps any DbError raised along the way to a DatabaseProblem, and
 * problemText turns that into a sentence. The note functions apply this to the fixed file names of
 * the program folder.
 */
#include "data/database_problems.h"

#include "data/databases.h"
#include "data/schema.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <span>

#include <sqlite3.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tessarine::data {

namespace {

// Reads the table names from sqlite_schema and compares them with the needed names, ignoring case.
// The checks run from the broadest case to the narrowest. For example, with needed {A, B, C} and
// only A present, the result is SQLITE_CORRUPT with "missing tables B, C: " and the path. The
// System row is queried only once every table is known to exist, so that query cannot fail for
// lack of the table.
void requireTables(db::Connection& database, std::span<const QStringView> needed)
{
    QStringList present;
    db::Statement tables =
        database.prepare(u"SELECT name FROM sqlite_schema WHERE type = 'table'"_s);
    while (tables.step())
        present << tables.column(0).toString();
    QStringList missing;
    for (const QStringView name : needed) {
        if (!present.contains(name, Qt::CaseInsensitive))
            missing << name.toString();
    }
    const QString where = u": "_s + database.path();
    // This test must come before the next one. A file with no tables would also lack every needed
    // name and would otherwise be reported as not the program's database.
    if (present.isEmpty())
        throw db::DbError(SQLITE_CORRUPT, u"no tables"_s + where);
    if (missing.size() == qsizetype(needed.size()))
        throw db::DbError(SQLITE_NOTADB, u"none of the program's tables"_s + where);
    if (!missing.isEmpty())
        throw db::DbError(SQLITE_CORRUPT,
                          (missing.size() == 1 ? u"missing table "_s : u"missing tables "_s)
                              + missing.join(u", "_s) + where);
    db::Statement settings = database.prepare(u"SELECT 1 FROM System LIMIT 1"_s);
    if (!settings.step())
        throw db::DbError(SQLITE_CORRUPT, u"no row in the System table"_s + where);
}

// Opens the file to read it and tells what keeps it from being used; nothing when it opens
// and holds what the program needs.
std::optional<DatabaseProblem> findProblem(const QString& path, void (*require)(db::Connection&))
{
    const QFileInfo file(path);
    if (!file.exists())
        return DatabaseProblem::Missing;
    // access() checks whether this process may actually read the file, which exists() does not. A
    // folder at the path also counts as unreadable.
    if (!file.isFile() || ::access(QFile::encodeName(path).constData(), R_OK) != 0)
        return DatabaseProblem::CannotBeRead;
    try {
        db::Connection database = db::Connection::open(path, true);
        require(database);
    } catch (const db::DbError& e) {
        // problemOf gives no value for errors it does not recognise, so such a failure reports no
        // problem. Exceptions other than DbError pass to the caller.
        return problemOf(e);
    }
    return std::nullopt;
}

QString note(QStringView name, void (*require)(db::Connection&))
{
    const QString path = programFile(name.toString());
    const std::optional<DatabaseProblem> problem = findProblem(path, require);
    // The leading blank line lets a caller append the note directly after its own message.
    return problem ? u"\r\n\r\n"_s + problemText(path, *problem) : QString();
}

}

void requireMainDatabase(db::Connection& database)
{
    requireTables(database, MainTableNames);
}

void requireSecurityDatabase(db::Connection& database)
{
    requireTables(database, SecurityTableNames);
}

std::optional<DatabaseProblem> problemOf(const db::DbError& error)
{
    // Masking keeps the primary result code, so extended codes such as SQLITE_IOERR_READ map by
    // their base code.
    switch (error.number() & 0xff) {
    case SQLITE_NOTADB:
        return DatabaseProblem::NotProgramDatabase;
    case SQLITE_CORRUPT:
        return DatabaseProblem::Damaged;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_IOERR:
        return DatabaseProblem::CannotBeRead;
    default:
        return std::nullopt;
    }
}

QString problemText(const QString& path, DatabaseProblem problem)
{
    switch (problem) {
    case DatabaseProblem::Missing:
        return u"The database %1 is missing."_s.arg(path);
    case DatabaseProblem::CannotBeRead:
        return u"The database %1 cannot be read."_s.arg(path);
    case DatabaseProblem::CanOnlyBeRead:
        return u"The database %1 can only be read."_s.arg(path);
    case DatabaseProblem::NotProgramDatabase:
        return u"The database %1 is not a Tessarine database."_s.arg(path);
    case DatabaseProblem::Damaged:
        // Damaged falls through to the return after the switch, which also covers any value
        // outside the enum.
        break;
    }
    return u"The database %1 is damaged."_s.arg(path);
}

QString securityDatabaseNote()
{
    return note(SecurityDatabaseName, &requireSecurityDatabase);
}

QString mainDatabaseNote()
{
    return note(MainDatabaseName, &requireMainDatabase);
}

}
