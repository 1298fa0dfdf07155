#pragma once

#include <QString>

namespace tessarine::ui {

// The application's help file and F1. Compiled help has no reader
// here: F1 opens the HTML page of the same base name beside it.
class HelpService {
public:
    static void setHelpFile(const QString& path);
    static QString helpFile();
    // The page F1 opens: the help file's path with the extension .html.
    static QString helpPage();
    // Installs F1 on every window of the application, once.
    static void installF1();
    // Opens the help page; a page that is missing, or that no program takes, is named in a
    // box that says it could not be opened.
    static void showHelp();
};

}
