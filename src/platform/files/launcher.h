#pragma once

#include <QString>
#include <QStringList>

namespace tessarine::files {

// Starts other programs and opens web pages for the windows, without waiting for them.
class Launcher {
public:
    // Starts a command line, split into program and arguments as a shell would but run
    // without one. Returns whether the program started.
    static bool startCommand(const QString& commandLine);
    // Opens the web page an internet-shortcut file names ("URL=" in its [InternetShortcut]
    // section) in the user's browser. Only http and https addresses are opened, so an
    // edited file cannot make the browser launcher run a local file. Returns whether a
    // page was handed to the browser.
    static bool openInternetShortcut(const QString& path);
    // Opens a file of the program folder (the help page) in the program the desktop shows
    // such files with. Returns whether one took it.
    static bool openFile(const QString& path);
};

// While one exists, the launcher starts and opens nothing: it records each command line
// and each address it would have used (a file as its file: address) and answers with the
// result set here (true at first).
class LaunchRecorder {
public:
    LaunchRecorder();
    ~LaunchRecorder();
    LaunchRecorder(const LaunchRecorder&) = delete;
    LaunchRecorder& operator=(const LaunchRecorder&) = delete;

    void setSucceeds(bool succeeds) { m_succeeds = succeeds; }
    const QStringList& commands() const { return m_commands; }
    const QStringList& addresses() const { return m_addresses; }

private:
    friend class Launcher;
    bool m_succeeds = true;
    QStringList m_commands;
    QStringList m_addresses;
};

}
