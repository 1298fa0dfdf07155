#pragma once

#include <QString>

namespace tessarine::data {

// Lays out a program folder that holds none of the program's databases or the backups it
// names, as an installer would: a main database with its schema, System row and first pick
// lists, a security database with security off and no accounts (both owner-only), and the
// files of assetsDir when that folder exists. Any other folder is left alone. Returns
// whether it laid the folder out; throws DbError or files::FileError when that fails.
bool prepareProgramFolder(const QString& folder, const QString& assetsDir);

}
