/*
 * Holds the chosen folder in one function-local static; an empty choice falls back to the default.
 */
#include "platform/files/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace tessarine::files {

namespace {

QString& chosenFolder()
{
    static QString folder;
    return folder;
}

}

void ProgramFolder::set(const QString& path)
{
    // Stored absolute and cleaned, so later relative paths do not depend on the working directory.
    chosenFolder() =
        path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString ProgramFolder::path()
{
    const QString& folder = chosenFolder();
    return folder.isEmpty() ? defaultPath() : folder;
}

QString ProgramFolder::defaultPath()
{
    return QDir::homePath() + QLatin1String("/.local/share/Tessarine");
}

QString ProgramFolder::file(const QString& name)
{
    return QDir(path()).filePath(name);
}

}
