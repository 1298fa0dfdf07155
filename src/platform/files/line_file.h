#pragma once

#include <QString>
#include <QStringList>

namespace tessarine::files {

// Windows-1252 text files by lines. Reading takes CRLF, CR or LF as a line end; writing
// ends every line with CRLF and replaces the file whole (temporary file + rename).
// Both throw FileError.
QStringList readLines(const QString& path);
void writeLines(const QString& path, const QStringList& lines);

}
