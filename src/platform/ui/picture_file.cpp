/*
 * Loads a picture file into a QImage and turns every failure into a PictureError. The file is
 * opened with the POSIX open so that errno still gives the reason for a failure. It is then handed
 * to QFile and decoded through QImageReader, whose error separates a failing device from an
 * unreadable picture.
 */
#include "platform/ui/picture_file.h"

#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tessarine::ui {

namespace {

PictureError openError(int error)
{
    // Each errno value maps to one of four outcomes; any value not listed counts as a device
    // error, as EIO does.
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
        return {PictureError::FileNotFound, u"File not found"_s};
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
        return {PictureError::DiskNotReady, u"Disk not ready"_s};
    case EACCES:
    case EPERM:
        return {PictureError::AccessDenied, u"Path/File access error"_s};
    default:
        return {PictureError::DeviceError, u"Device I/O error"_s};
    }
}

}

QImage loadPictureFile(const QString& path)
{
    if (path.isEmpty())
        throw openError(ENOENT);
    // Opened by hand for the reason a failure has; Qt's own open keeps only its category.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw openError(errno);
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        throw openError(EIO);
    }
    QImageReader reader(&file);
    QImage image = reader.read();
    if (image.isNull()) {
        // A failure of the device during the read counts as an I/O error; any other null image,
        // such as an unknown format, is an invalid picture.
        if (reader.error() == QImageReader::DeviceError)
            throw openError(EIO);
        throw PictureError(PictureError::InvalidPicture, u"Invalid picture"_s);
    }
    return image;
}

}
