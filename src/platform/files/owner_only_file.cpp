/*
 * Writes a file whole through a temporary beside it. open creates the temporary with mode 0600 and
 * hands back a device for the bytes. commit flushes and syncs it and renames it over the
 * destination. Until commit succeeds, the destructor closes and unlinks the temporary. Every
 * failure goes through fail, which throws FileError.
 */
#include "platform/files/owner_only_file.h"

#include "platform/files/file_error.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarine::files {

OwnerOnlyFile::OwnerOnlyFile(const QString& path)
    : m_path(path)
{
}

OwnerOnlyFile::~OwnerOnlyFile()
{
    // Empty before open creates the temporary and after commit renames it, so there is nothing to
    // remove.
    if (m_temporary.isEmpty())
        return;
    m_file.close();
    ::unlink(m_temporary.constData());
}

QIODevice& OwnerOnlyFile::open()
{
    // Named as the partial copies are: a start removes what a killed write left in the
    // program folder.
    QByteArray name = QFile::encodeName(m_path) + ".partial-XXXXXX";
    // mkostemp creates the file 0600 less the umask; the mode is set so the owner keeps both.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        fail(errno);
    // Recorded as soon as it exists, so a later failure still leaves the destructor a file to
    // unlink.
    m_temporary = name;
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        const int number = errno;
        ::close(fd);
        fail(number);
    }
    // The device owns the descriptor from here on, so closing m_file closes it; before that it is
    // closed by hand.
    if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fail(EIO);
    }
    return m_file;
}

void OwnerOnlyFile::commit()
{
    if (!m_file.isOpen() || !m_file.flush())
        fail(EIO);
    // The bytes reach the disk before the rename, so a crash cannot leave the destination renamed
    // but empty.
    if (::fsync(m_file.handle()) != 0)
        fail(errno);
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        fail(EIO);
    if (::rename(m_temporary.constData(), QFile::encodeName(m_path).constData()) != 0)
        fail(errno);
    // Cleared so the destructor does not unlink the name again after the rename.
    m_temporary.clear();
}

void OwnerOnlyFile::fail(int number) const
{
    // The device's message is used when it has one; otherwise the system's message for the errno.
    const QString reason =
        m_file.error() != QFileDevice::NoError ? m_file.errorString() : qt_error_string(number);
    throw FileError(number, QStringLiteral("Could not write %1: %2").arg(m_path, reason));
}

void writeOwnerOnly(const QString& path, const QByteArray& bytes)
{
    OwnerOnlyFile file(path);
    QIODevice& device = file.open();
    if (device.write(bytes) != bytes.size())
        throw FileError(EIO,
                        QStringLiteral("Could not write %1: %2").arg(path, device.errorString()));
    file.commit();
}

}
