#pragma once

#include <QString>

namespace tessarine::core {

// The settings of Tessarine.conf in the program folder that are not the system's INI files.
class AppSettings {
public:
    static constexpr int linkCount = 5;

    // The address the start-up database error asks the user to contact.
    static QString supportContact();
    // The web address behind link 0 to 4 of the C&R reference window; "" for another index.
    static QString linkTarget(int index);
    // The name of the collectors' web site that link 3 leads to.
    static QString collectorsSiteName();
    // The command line that starts the system information tool.
    static QString systemInfoTool();
};

}
