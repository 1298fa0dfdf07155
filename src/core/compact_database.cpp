#include "core/compact_database.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/files/file_error.h"

#include <QFile>

#include <cerrno>
#include <exception>
#include <thread>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tessarine::core {

namespace {

[[noreturn]] void failOn(const QString& path, const QString& what)
{
    const int number = errno;
    throw files::FileError(number,
                           u"Could not %1 %2: %3"_s.arg(what, path, qt_error_string(number)));
}

// Owner-only and writable while the compaction fills it, whatever the database's mode.
void createEmptyCopy(const QString& destination)
{
    const int fd = ::open(QFile::encodeName(destination).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0 || ::close(fd) != 0)
        failOn(destination, u"create"_s);
}

// The copy replaces the database, so it takes the database's permissions once written: a
// database the collector made read-only stays so.
void takeModeOf(const QString& source, const QString& destination)
{
    struct stat info { };
    if (::stat(QFile::encodeName(source).constData(), &info) != 0)
        failOn(source, u"read the permissions of"_s);
    if (::chmod(QFile::encodeName(destination).constData(), info.st_mode & 07777) != 0)
        failOn(destination, u"set the permissions of"_s);
}

// Mapped, the file's pages are read straight from the system's cache of it, not copied into
// the connection's own cache first.
db::Connection openForReading(const QString& source)
{
    db::Connection database = db::Connection::open(source, true);
    database.execute(u"PRAGMA mmap_size = 1073741824"_s);
    return database;
}

void checkIntegrity(db::Connection& database)
{
    db::Statement check = database.prepare(u"PRAGMA integrity_check"_s);
    const QString firstProblem = check.step() ? check.column(0).toString() : QString();
    if (firstProblem != u"ok"_s)
        throw db::DbError(SQLITE_CORRUPT, firstProblem);
}

}

void compactDatabase(const QString& source, const QString& destination)
{
    // The check and the compaction each read the whole file, side by side on connections of
    // their own, so the wait is for the longer of the two.
    std::exception_ptr damage;
    std::thread check([&] {
        try {
            db::Connection database = openForReading(source);
            checkIntegrity(database);
        } catch (...) {
            damage = std::current_exception();
        }
    });
    std::exception_ptr compactionFailure;
    try {
        db::Connection database = openForReading(source);
        // The compacted copy is written as it is built, so its pages need no cache of the
        // size the program's copies are read with.
        database.execute(u"PRAGMA cache_size = -2048"_s);
        createEmptyCopy(destination);
        database.execute(u"VACUUM INTO ?"_s, {db::Value(destination)});
        database.close();
    } catch (...) {
        compactionFailure = std::current_exception();
    }
    check.join();
    // A damaged database is told as damaged, whatever became of its copy.
    if (damage)
        std::rethrow_exception(damage);
    if (compactionFailure)
        std::rethrow_exception(compactionFailure);
    takeModeOf(source, destination);
}

}
