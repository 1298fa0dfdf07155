#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace tessarine::ui {

// The program's single-instance windows by name: a window is built on first use and stays
// loaded until it is unloaded, as the windows expect.
class WindowRegistry {
public:
    // The window loaded under the name; make builds it when none is loaded, and gives null
    // for a window that was closed while it was being built.
    static QWidget* window(const QString& name, const std::function<QWidget*()>& make);
    template <class Window> static Window* window(const QString& name)
    {
        return dynamic_cast<Window*>(window(name, [] { return new Window; }));
    }

    static bool isLoaded(const QString& name);
    // Closes the window, so its own close handling runs while it still counts as loaded,
    // then destroys it whatever that handling answered. Unloading a window that is not
    // loaded does nothing; a window may unload itself from its close handling. A window in
    // use (WindowUse) is deleted when its last use ends.
    static void unload(const QString& name);
};

}
