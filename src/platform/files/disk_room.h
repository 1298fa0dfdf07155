#pragma once

#include <QString>

namespace tessarine::files {

// The room left on the disk that holds a folder, and where that disk is mounted.
struct DiskRoom {
    qint64 freeBytes = 0;  // what a program not run by root may still write there
    QString mountPoint;
};

// Throws FileError when the disk of the folder cannot be asked.
DiskRoom diskRoomOf(const QString& folder);

// Whether a failure's errno says that the disk, or the user's share of it, is full.
bool isDiskFull(int number);

}
