#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

namespace tessarine::files {

// Windows-1252 text files by lines. Reading takes CRLF, CR or LF as a line end; writing
// ends every line with CRLF and replaces the file whole, owner-only (OwnerOnlyFile).
// Both throw FileError.
QStringList readLines(const QString& path);
// As readLines, but a file that does not exist reads as no lines: a settings file is
// missing until its first use.
QStringList readLinesIfPresent(const QString& path);
// The lines of Windows-1252 bytes, ends taken as readLines takes them: a final line end
// gives no empty line after it.
QStringList decodeLines(QByteArrayView bytes);
// The same lines as the bytes they hold, ends left out.
std::vector<QByteArrayView> splitLines(QByteArrayView bytes);
void writeLines(const QString& path, const QStringList& lines);

}
