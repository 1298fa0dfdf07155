/*
 * Reads and writes Windows-1252 text by lines. Reading loads the whole file, splits the bytes at
 * line ends into views, and decodes each view. Writing encodes each line, ends it with CRLF and
 * hands the whole buffer to writeOwnerOnly.
 */
#include "platform/files/line_file.h"

#include "platform/files/cp1252.h"
#include "platform/files/file_error.h"
#include "platform/files/owner_only_file.h"

#include <QFile>
#include <QFileInfo>

namespace tessarine::files {

QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(file.error(),
                        QStringLiteral("Could not read %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll gives no failure of its own, so the device's error is checked after it.
    if (file.error() != QFileDevice::NoError)
        throw FileError(file.error(),
                        QStringLiteral("Could not read %1: %2").arg(path, file.errorString()));
    return decodeLines(bytes);
}

QStringList readLinesIfPresent(const QString& path)
{
    return QFileInfo::exists(path) ? readLines(path) : QStringList();
}

QStringList decodeLines(QByteArrayView bytes)
{
    QStringList lines;
    for (const QByteArrayView line : splitLines(bytes))
        lines.append(fromCp1252(line));
    return lines;
}

std::vector<QByteArrayView> splitLines(QByteArrayView bytes)
{
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    qsizetype i = 0;
    // Each CR or LF ends a line: "a\r\nb\rc" gives "a", "b", "c", and "a\n\nb" gives "a", "", "b".
    // Empty bytes give no lines.
    while (i < bytes.size()) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(bytes.sliced(start, i - start));
        // Only CR followed by LF counts as one end; "\n\r" is two ends, so it gives two empty
        // lines.
        i += (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n') ? 2 : 1;
        start = i;
    }
    // Text after the last end is a line; a final end adds nothing.
    if (start < bytes.size())
        lines.push_back(bytes.sliced(start));
    return lines;
}

void writeLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes.append(toCp1252(line));
        // The last line is ended too; splitLines drops that end on reading. An empty list writes
        // an empty file.
        bytes.append("\r\n", 2);
    }
    // The settings and licence files hold the collector's personal data.
    writeOwnerOnly(path, bytes);
}

}
