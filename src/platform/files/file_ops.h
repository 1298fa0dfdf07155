#pragma once

#include <QString>

namespace tessarine::files {

// Copies src over dst (dst replaced whole or left untouched); the copy is owner-only
// whatever the source's permissions. It is written beside dst as dst.partial-XXXXXX and
// renamed into place. Throws FileError.
void copyReplacing(const QString& src, const QString& dst);
// Deletes the partial copies that copies cut short (a killed process) left in folder,
// and no other file.
void removePartialCopies(const QString& folder);
// Renames src over dst in one step (same file system). Throws FileError.
void renameReplacing(const QString& src, const QString& dst);
// Flushes a file's contents to disk. Throws FileError.
void syncFile(const QString& path);
// Deletes a file; a missing file is a failure. Throws FileError.
void removeFile(const QString& path);
// Creates a folder readable by its owner alone, with any missing parents; a folder that
// already exists keeps its permissions. Throws FileError.
void makeOwnerOnlyFolder(const QString& path);

}
