#include "data/first_run.h"

#include "data/databases.h"
#include "data/new_pick_lists.h"
#include "data/schema.h"
#include "platform/db/connection.h"
#include "platform/files/file_error.h"
#include "platform/files/file_lookup.h"
#include "platform/files/file_ops.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace tessarine::data {

namespace {

QString temporaryName(const QString& path)
{
    return path + u".new";
}

// Built under its temporary name, from which layOutDatabases renames it into place.
void createTemporaryDatabase(const QString& path, void (*schema)(db::Connection&))
{
    const QString temporary = temporaryName(path);
    QFile::remove(temporary);
    try {
        db::Connection connection = db::Connection::create(temporary);
        schema(connection);
        connection.close();
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

void createNewMainDatabase(db::Connection& connection)
{
    createMainSchema(connection);
    fillNewPickLists(connection);
}

// Both databases are made under temporary names and renamed with the main one last, so
// that a failure leaves no main database and the next start lays the folder out again.
void layOutDatabases(const QString& security, const QString& main)
{
    try {
        createTemporaryDatabase(security, &createSecuritySchema);
        createTemporaryDatabase(main, &createNewMainDatabase);
        files::renameReplacing(temporaryName(security), security);
        files::renameReplacing(temporaryName(main), main);
    } catch (...) {
        QFile::remove(temporaryName(security));
        QFile::remove(temporaryName(main));
        if (!QFileInfo::exists(main))
            QFile::remove(security);
        throw;
    }
}

void copyAssets(const QString& assetsDir, const QString& folder)
{
    const QDir source(assetsDir);
    QDirIterator it(assetsDir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = QDir(folder).filePath(source.relativeFilePath(from));
        if (QFileInfo::exists(to))
            continue;
        if (!QDir().mkpath(QFileInfo(to).absolutePath()))
            throw files::FileError(EACCES, u"Cannot create the folder of " + to);
        files::copyReplacing(from, to);
    }
}

// The program's databases and the backups it names that lie in the folder, in any letter case.
QStringList programDatabasesIn(const QString& folder, const QString& main)
{
    const CheckCopies copies = checkCopies(main);
    QStringList found;
    for (const QString& name :
         {MainDatabaseName.toString(), SecurityDatabaseName.toString(),
          QFileInfo(copies.preCompaction).fileName(), QFileInfo(copies.compacted).fileName(),
          QFileInfo(copies.goodBackup).fileName(), BackupDatabaseName.toString()}) {
        const QString existing = files::findFileNoCase(folder, name);
        if (!existing.isEmpty())
            found << existing;
    }
    return found;
}

}

bool prepareProgramFolder(const QString& folder, const QString& assetsDir)
{
    const QDir dir(folder);
    const QString main = dir.filePath(MainDatabaseName.toString());
    const QString security = dir.filePath(SecurityDatabaseName.toString());
    const QStringList found = programDatabasesIn(folder, main);
    const QString foundSecurity = files::findFileNoCase(folder, SecurityDatabaseName.toString());
    // A main database still under its temporary name beside the security database alone is a
    // layout cut short between the renames. Any other database or backup of the program
    // makes the folder an existing one, which is never laid out over: the next check
    // would replace its good backup with the new empty database.
    const bool interrupted =
        found == QStringList{foundSecurity} && QFileInfo::exists(temporaryName(main));
    if (!found.isEmpty() && !interrupted)
        return false;
    files::makeOwnerOnlyFolder(folder);
    // The assets first: they are copied only where missing, so a second run completes them.
    if (!assetsDir.isEmpty() && QFileInfo(assetsDir).isDir())
        copyAssets(assetsDir, folder);
    if (interrupted)
        files::removeFile(foundSecurity);
    layOutDatabases(security, main);
    return true;
}

}
