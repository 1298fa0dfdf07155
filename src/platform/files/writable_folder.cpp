#include "platform/files/writable_folder.h"

#include <QDir>
#include <QTemporaryFile>

namespace tessarine::files {

bool folderTakesNewFiles(const QString& folder)
{
    // QTemporaryFile removes the probe when it goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-test-XXXXXX")));
    return probe.open();
}

}
