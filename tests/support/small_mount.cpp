/*
 * Mounts a tmpfs of a fixed size on a fresh temporary folder, and lets a test cut its free space
 * down with one filler file. The constructor mounts only if the temporary folder was created, and
 * the destructor detaches the mount lazily. leaveFree grows or shrinks the filler from its current
 * size, so it can be called again with a new target.
 */
#include "support/small_mount.h"

#include <QFile>
#include <QStorageInfo>

#include <algorithm>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarine::testing {

namespace {

const QString fillerName = QStringLiteral("filler");

}

SmallMount::SmallMount(qint64 bytes)
{
    if (!m_dir.isValid())
        return;
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                        MS_NOSUID | MS_NODEV, options.constData())
        == 0;
}

SmallMount::~SmallMount()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

qint64 SmallMount::freeBytes() const
{
    return QStorageInfo(m_dir.path()).bytesAvailable();
}

void SmallMount::leaveFree(qint64 bytes)
{
    const QByteArray filler = QFile::encodeName(m_dir.filePath(fillerName));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    struct stat info { };
    ::fstat(fd, &info);
    // Whole pages, as the disk counts them, so at least the bytes asked for stay free.
    const qint64 page = 4096;
    // Example: with an empty filler, 1000000 bytes free and 10000 asked, 990000 rounds down to 241
    // pages, or 987136 bytes, which leaves 12864 bytes free. The max clamps the size at 0 when
    // more is asked than the free space plus the filler.
    const qint64 size = std::max<qint64>((info.st_size + freeBytes() - bytes) / page * page, 0);
    // Growing reserves the pages with posix_fallocate, so tmpfs really counts them as used.
    // Shrinking truncates them away.
    if (size > info.st_size)
        ::posix_fallocate(fd, 0, size);
    else
        ::ftruncate(fd, size);
    ::close(fd);
}

}
