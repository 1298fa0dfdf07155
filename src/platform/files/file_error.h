#pragma once

#include <QString>

#include <stdexcept>

namespace tessarine::files {

// A failed file operation: the errno (or a Qt file error code) as number and a description
// naming the operation and the path.
class FileError : public std::runtime_error {
public:
    FileError(int number, const QString& description);
    int number() const { return m_number; }
    QString description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

}
