#include "core/database_journal.h"

#include "platform/db/connection.h"
#include "platform/files/file_error.h"
#include "platform/files/file_ops.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace tessarine::core {

namespace {

// SQLite plays a journal back only when its first byte is not zero: the header that makes it
// so is written just before the first changed page reaches the database file.
bool headerWritten(const QString& journal)
{
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly))
        throw files::FileError(EACCES, u"Could not read the journal %1"_s.arg(journal));
    char first = 0;
    return file.read(&first, 1) == 1 && first != 0;
}

}

QString journalOf(const QString& database)
{
    return database + u"-journal"_s;
}

void settleJournal(const QString& database)
{
    const QString journal = journalOf(database);
    if (!QFileInfo::exists(journal))
        return;
    db::Connection connection = db::Connection::open(database);
    // Taking the write lock first rolls a hot journal back; while it is held no other
    // connection is writing, so a journal still there is no live writer's.
    connection.execute(u"BEGIN IMMEDIATE"_s);
    if (QFileInfo::exists(journal) && !headerWritten(journal))
        files::removeFile(journal);
    connection.execute(u"ROLLBACK"_s);
}

}
