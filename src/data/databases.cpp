/*
 * Resolves the paths of the program folder's fixed-name files and derives the database check's
 * copy names from a main database path.
 */
#include "data/databases.h"

#include "platform/files/file_lookup.h"
#include "platform/files/program_folder.h"

#include <QFileInfo>

namespace tessarine::data {

QString programFile(const QString& name)
{
    const QString found = files::findFileNoCase(files::ProgramFolder::path(), name);
    return found.isEmpty() ? files::ProgramFolder::file(name) : found;
}

CheckCopies checkCopies(const QString& database)
{
    const QFileInfo info(database);
    // completeBaseName drops only the last suffix, so "/p/a.b.mdb" gives the stem "/p/a.b" and the
    // extension ".mdb".
    const QString stem = info.absolutePath() + u'/' + info.completeBaseName();
    const QString extension = u'.' + info.suffix();
    return {stem + u"PreRCBackup" + extension, stem + u"Compress" + extension,
            stem + u"GoodBackup" + extension};
}

}
