#include "data/first_run.h"

#include "data/databases.h"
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

// Built under a temporary name and renamed into place, so an interrupted set-up never
// leaves a half-made database under the real name.
void createDatabase(const QString& path, void (*schema)(db::Connection&))
{
    const QString temporary = path + u".new";
    QFile::remove(temporary);
    try {
        db::Connection connection = db::Connection::create(temporary);
        schema(connection);
        connection.close();
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    files::renameReplacing(temporary, path);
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

}

bool prepareProgramFolder(const QString& folder, const QString& assetsDir)
{
    if (!files::findFileNoCase(folder, MainDatabaseName.toString()).isEmpty()
        || !files::findFileNoCase(folder, SecurityDatabaseName.toString()).isEmpty())
        return false;
    if (!QDir().mkpath(folder))
        throw files::FileError(EACCES, u"Cannot create the folder " + folder);
    const QDir dir(folder);
    createDatabase(dir.filePath(SecurityDatabaseName.toString()), &createSecuritySchema);
    createDatabase(dir.filePath(MainDatabaseName.toString()), &createMainSchema);
    if (!assetsDir.isEmpty() && QFileInfo(assetsDir).isDir())
        copyAssets(assetsDir, folder);
    return true;
}

}
