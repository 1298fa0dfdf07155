#pragma once

#include <QWidget>

#include <functional>

namespace tessarine::core {

// Builds a new main window; the program installs it so this library needs no main window
// of its own. The window loads (runs its set-up) when it is built.
void setMainWindowFactory(std::function<QWidget*()> factory);

// The main window that is loaded now, or null.
QWidget* loadedMainWindow();

// Loads and shows the main window on the tab saved at the last close and unloads the splash.
void ShowMainWindow();

}
