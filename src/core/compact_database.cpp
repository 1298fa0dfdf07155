#include "core/compact_database.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/files/file_error.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tessarine::core {

namespace {

// The copy replaces the database, so it is created with the database's (owner-only)
// permissions before any data goes into it.
void createEmptyLike(const QString& source, const QString& destination)
{
    struct stat info {};
    int fd = -1;
    if (::stat(QFile::encodeName(source).constData(), &info) == 0)
        fd = ::open(QFile::encodeName(destination).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    info.st_mode & 07777);
    if (fd < 0 || ::close(fd) != 0) {
        const int number = errno;
        throw files::FileError(number, u"Could not create %1: %2"_s.arg(destination, qt_error_string(number)));
    }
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
    db::Connection database = db::Connection::open(source, true);
    // The check and the compaction each read the whole file; mapping it spares copying
    // every page into the cache twice.
    database.execute(u"PRAGMA mmap_size = 1073741824"_s);
    checkIntegrity(database);
    createEmptyLike(source, destination);
    database.execute(u"VACUUM INTO ?"_s, {db::Value(destination)});
    database.close();
}

}
