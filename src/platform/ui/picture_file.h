#pragma once

#include "platform/files/file_error.h"

#include <QImage>
#include <QString>

namespace tessarine::ui {

// A picture file that could not be loaded, a file error whose number is the one the
// windows' messages print: 53 no such file, 71 the medium is not there, 75 access denied,
// 481 no readable picture, 57 any other failure of the device.
class PictureError : public files::FileError {
public:
    static constexpr int FileNotFound = 53;
    static constexpr int DiskNotReady = 71;
    static constexpr int DeviceError = 57;
    static constexpr int AccessDenied = 75;
    static constexpr int InvalidPicture = 481;

    using FileError::FileError;
};

// Decodes a picture file of any format Qt reads, at its natural size and whatever
// resolution the file states. Throws PictureError.
QImage loadPictureFile(const QString& path);

}
