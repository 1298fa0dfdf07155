#pragma once

#include <QString>

namespace tessarine::core {

// Writes a compacted copy of a database file to a new file with the same schema, user
// version and permissions. The source is checked while the copy is built: a damaged database
// throws its damage, never passing for sound, and the copy it leaves is the caller's to
// remove. Throws DbError, or FileError when the new file cannot be created (it must not
// exist yet).
void compactDatabase(const QString& source, const QString& destination);

}
