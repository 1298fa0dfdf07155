#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tessarine::files {

// A file the program writes whole, readable and writable by its owner alone (0600) from the
// moment it exists, whatever the umask and whatever mode a file it replaces had: the bytes
// go to a new file beside it, which commit() puts in its place in one step. Without a
// commit that file is removed and the destination stays as it was. Throws FileError.
class OwnerOnlyFile {
public:
    explicit OwnerOnlyFile(const QString& path);
    ~OwnerOnlyFile();
    OwnerOnlyFile(const OwnerOnlyFile&) = delete;
    OwnerOnlyFile& operator=(const OwnerOnlyFile&) = delete;

    // Creates the file the bytes are written to, open for writing.
    QIODevice& open();
    // Writes the bytes out to the disk and puts the file in place of the destination.
    void commit();

private:
    [[noreturn]] void fail(int number) const;

    QString m_path;
    QByteArray m_temporary;
    QFile m_file;
};

// Writes the bytes to the file at path, replacing it, through an OwnerOnlyFile.
void writeOwnerOnly(const QString& path, const QByteArray& bytes);

}
