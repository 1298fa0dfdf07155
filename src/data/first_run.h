#pragma once

#include <QString>

namespace tessarine::data {

// Lays out a program folder that has neither a main nor a security database, as an
// installer would: an empty main database with its schema and System row, a security
// database with security off and no accounts (both owner-only), and the files of
// assetsDir when that folder exists. Any other folder is left alone. Returns whether it
// laid the folder out; throws DbError or files::FileError when that fails.
bool prepareProgramFolder(const QString& folder, const QString& assetsDir);

}
