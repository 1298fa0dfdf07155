/*
 * Wraps POSIX file calls so each failure becomes a FileError carrying errno. copyReplacing writes
 * an owner-only temporary beside the target and renames it over, and removePartialCopies matches
 * the same name mark to clear temporaries a killed copy left behind; the other functions wrap one
 * call each. Descriptor closes every descriptor on the way out, including when fail throws.
 */
#include "platform/files/file_ops.h"

#include "platform/files/file_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarine::files {

namespace {

// Marks a copy's temporary name, so a start finds the ones a killed copy left and takes no
// file of the collector's for one.
constexpr QStringView PartialCopyMark = u".partial-";

// Closes a descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    // Closes now, so a failing close (a delayed write error) is seen.
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

[[noreturn]] void fail(const QString& what)
{
    // errno is read first, before building the message can change it.
    const int number = errno;
    throw FileError(number, what + QLatin1String(": ") + qt_error_string(number));
}

// False with errno set when a write fails.
bool writeAll(int fd, const char* data, ssize_t size)
{
    // A write may take fewer bytes than asked or be interrupted, so the loop advances past what
    // was written and retries on EINTR.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

}

void copyReplacing(const QString& src, const QString& dst)
{
    const auto what = [&] { return QStringLiteral("Could not copy %1 to %2").arg(src, dst); };
    Descriptor in(::open(QFile::encodeName(src).constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        fail(what());

    // mkostemp replaces the six X's in place, so temp then holds the real name that rename and
    // unlink use.
    QByteArray temp = QFile::encodeName(dst + PartialCopyMark + u"XXXXXX");
    Descriptor out(::mkostemp(temp.data(), O_CLOEXEC));
    if (out.get() < 0)
        fail(what());
    // Any failure from here on removes the temporary, a failed rename included, and rethrows.
    try {
        // The collector's records are the owner's alone, whatever mode the source had.
        if (::fchmod(out.get(), S_IRUSR | S_IWUSR) != 0)
            fail(what());
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                fail(what());
            if (got == 0)
                break;
            if (!writeAll(out.get(), buffer, got))
                fail(what());
        }
        // The data is flushed and the descriptor closed, both checked, before the rename, so dst
        // is only ever replaced by a complete copy.
        if (::fsync(out.get()) != 0 || out.close() != 0)
            fail(what());
        if (::rename(temp.constData(), QFile::encodeName(dst).constData()) != 0)
            fail(what());
    } catch (...) {
        ::unlink(temp.constData());
        throw;
    }
}

void removePartialCopies(const QString& folder)
{
    // mkostemp's six characters are letters and digits.
    static const QRegularExpression partialCopy(QRegularExpression::anchoredPattern(
        u".+" + QRegularExpression::escape(PartialCopyMark) + u"[A-Za-z0-9]{6}"));
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // "data.db.partial-a1B2c3" matches, but a name that is only the mark and six characters
        // does not, since the pattern needs something before the mark.
        if (partialCopy.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
    }
}

void renameReplacing(const QString& src, const QString& dst)
{
    // rename replaces dst in one step but fails with EXDEV across file systems.
    if (::rename(QFile::encodeName(src).constData(), QFile::encodeName(dst).constData()) != 0)
        fail(QStringLiteral("Could not rename %1 to %2").arg(src, dst));
}

void syncFile(const QString& path)
{
    Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0)
        fail(QStringLiteral("Could not flush %1").arg(path));
}

void removeFile(const QString& path)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0)
        fail(QStringLiteral("Could not delete %1").arg(path));
}

void makeOwnerOnlyFolder(const QString& path)
{
    const QFileInfo folder(QDir::cleanPath(path));
    if (folder.isDir())
        return;
    const auto what = [&] { return QStringLiteral("Could not create the folder %1").arg(path); };
    // absolutePath is the parent's path; QDir reports no errno, so its failure is given EACCES.
    if (!QDir().mkpath(folder.absolutePath()))
        throw FileError(EACCES, what());
    // Only the last level gets owner-only mode, still subject to the umask; EEXIST is accepted, as
    // when another process made the folder meanwhile.
    if (::mkdir(QFile::encodeName(folder.absoluteFilePath()).constData(), S_IRWXU) != 0
        && errno != EEXIST)
        fail(what());
}

}
