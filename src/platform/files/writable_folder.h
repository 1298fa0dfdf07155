#pragma once

#include <QString>

namespace tessarine::files {

// Whether a new file can be made in the folder, found by making one and removing it again:
// the permission bits do not tell it for root, a read-only mount or an access list. SQLite
// writes a database only beside the journal it makes there.
bool folderTakesNewFiles(const QString& folder);

}
