/*
 * Each launcher action first checks its input, then either hands it to the system (a detached
 * process, or the desktop's URL opener) or, while a LaunchRecorder exists, appends it to that
 * recorder's list and returns the recorder's answer. The recorder is found through one file-level
 * pointer. The check comes before the recorder test, so a refused input is never recorded.
 */
#include "platform/files/launcher.h"

#include "platform/files/file_error.h"
#include "platform/files/line_file.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace tessarine::files {

namespace {

LaunchRecorder* s_recorder = nullptr;

// An unreadable file, or one without the key, gives an empty string; its empty scheme makes
// openInternetShortcut refuse it.
QString shortcutAddress(const QString& path)
{
    QStringList lines;
    try {
        lines = readLines(path);
    } catch (const FileError&) {
        return {};
    }
    bool inSection = false;
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            // Any other header ends the section, so a URL= under it is skipped; the first match in
            // the section wins.
            inSection =
                trimmed.compare(QLatin1String("[InternetShortcut]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inSection && trimmed.startsWith(QLatin1String("URL="), Qt::CaseInsensitive))
            return trimmed.mid(4);
    }
    return {};
}

}

bool Launcher::startCommand(const QString& commandLine)
{
    const QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        return false;
    if (s_recorder) {
        s_recorder->m_commands.append(commandLine);
        return s_recorder->m_succeeds;
    }
    return QProcess::startDetached(parts.constFirst(), parts.mid(1));
}

bool Launcher::openInternetShortcut(const QString& path)
{
    const QUrl address(shortcutAddress(path), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    if (s_recorder) {
        s_recorder->m_addresses.append(address.toString());
        return s_recorder->m_succeeds;
    }
    return QDesktopServices::openUrl(address);
}

bool Launcher::openFile(const QString& path)
{
    const QUrl address = QUrl::fromLocalFile(path);
    if (s_recorder) {
        s_recorder->m_addresses.append(address.toString());
        return s_recorder->m_succeeds;
    }
    return QDesktopServices::openUrl(address);
}

LaunchRecorder::LaunchRecorder()
{
    s_recorder = this;
}

// Cleared only if still this one, so destroying an older recorder leaves a newer one in place.
LaunchRecorder::~LaunchRecorder()
{
    if (s_recorder == this)
        s_recorder = nullptr;
}

}
