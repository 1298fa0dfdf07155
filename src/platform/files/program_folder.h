#pragma once

#include <QString>

namespace tessarine::files {

// The folder every fixed-name file lives in: --folder DIR, else ~/.local/share/Tessarine.
class ProgramFolder {
public:
    static void set(const QString& path);
    static QString path();
    static QString defaultPath();
    // The full path of a fixed-name file, spelled as given.
    static QString file(const QString& name);
};

}
