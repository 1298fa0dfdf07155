#pragma once

#include <QString>

namespace tessarine::core {

// Writes a compacted copy of a database file to a new file with the same schema, user
// version and permissions. The source is checked first, so a damaged database is never
// copied on as if it were sound. Throws DbError, or FileError when the new file cannot
// be created (it must not exist yet).
void compactDatabase(const QString& source, const QString& destination);

}
