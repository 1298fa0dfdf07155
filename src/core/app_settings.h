#pragma once

#include <QString>

namespace tessarine::core {

// The settings of Tessarine.conf in the program folder that are not the system's INI files.
class AppSettings {
public:
    // The address the start-up database error asks the user to contact.
    static QString supportContact();
};

}
