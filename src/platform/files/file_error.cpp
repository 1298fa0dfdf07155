/*
 * Keeps the number and description, passing the description as UTF-8 to std::runtime_error for
 * what().
 */
#include "platform/files/file_error.h"

namespace tessarine::files {

FileError::FileError(int number, const QString& description)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_description(description)
{
}

}
