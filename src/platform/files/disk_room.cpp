/*
 * Reports a folder's free disk room through QStorageInfo, failing with ENODEV when the disk cannot
 * be asked, and recognizes the errno values for no space and exceeded quota.
 */
#include "platform/files/disk_room.h"

#include "platform/files/file_error.h"

#include <QStorageInfo>

#include <cerrno>

namespace tessarine::files {

DiskRoom diskRoomOf(const QString& folder)
{
    const QStorageInfo disk(folder);
    if (!disk.isValid() || !disk.isReady())
        throw FileError(
            ENODEV, QStringLiteral("Could not find the free room of the disk of %1").arg(folder));
    return {disk.bytesAvailable(), disk.rootPath()};
}

bool isDiskFull(int number)
{
    return number == ENOSPC || number == EDQUOT;
}

}
