#pragma once

#include <QImage>
#include <QString>

#include <stdexcept>

namespace tessarine::ui {

// A picture file that could not be loaded, with the number the windows' messages print:
// 53 no such file, 71 the medium is not there, 75 access denied, 481 no readable picture,
// 57 any other failure of the device.
class PictureError : public std::runtime_error {
public:
    static constexpr int FileNotFound = 53;
    static constexpr int DiskNotReady = 71;
    static constexpr int DeviceError = 57;
    static constexpr int AccessDenied = 75;
    static constexpr int InvalidPicture = 481;

    PictureError(int number, const QString& description);
    int number() const { return m_number; }
    QString description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

// Decodes a picture file of any format Qt reads, at its natural size and whatever
// resolution the file states. Throws PictureError.
QImage loadPictureFile(const QString& path);

}
