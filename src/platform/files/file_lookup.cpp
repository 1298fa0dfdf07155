#include "platform/files/file_lookup.h"

#include <QDir>
#include <QFileInfo>

namespace tessarine::files {

QString findFileNoCase(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    const QFileInfo exact(dir.filePath(name));
    if (exact.isFile())
        return exact.absoluteFilePath();
    // Sorted, so the same spelling wins on every run when several differ only in case.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return entry.absoluteFilePath();
    }
    return {};
}

}
