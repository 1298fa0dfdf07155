#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace tessarine::ui {

// Code that waits in a nested event loop (a box, a dialog, processEvents) while it uses a
// window holds a WindowUse across the loop. The user or the window system may close the
// window during the loop: a window that reports its close through windowClosed() then
// unloads at once, but it is deleted only when the last use ends, so the code after the loop
// still finds it, sees that it was closed and stops.
class WindowUse {
public:
    explicit WindowUse(QWidget* window);
    ~WindowUse();
    WindowUse(const WindowUse&) = delete;
    WindowUse& operator=(const WindowUse&) = delete;

    // Whether the window was closed while in use, or is gone.
    bool closed() const;

    // The window's close handling reports an accepted close: while the window is in use, its
    // deletion on close waits for the last use to end.
    static void windowClosed(QWidget* window);
    // Deletes the window later, or when its last use ends while it is in use.
    static void deleteWhenUnused(QWidget* window);

private:
    friend class AllWindowsInUse;
    QWidget* m_key;
    QPointer<QWidget> m_window;
};

// Holds every window in use for the length of a nested loop that code of any of them may
// have opened: the message service's boxes and the modal dialogs.
class AllWindowsInUse {
public:
    AllWindowsInUse();
    ~AllWindowsInUse();
    AllWindowsInUse(const AllWindowsInUse&) = delete;
    AllWindowsInUse& operator=(const AllWindowsInUse&) = delete;

    // Whether one of them reported its close in the meantime: the code that waited stops.
    // Windows that merely went (a tooltip) do not count.
    bool closed() const;

private:
    std::vector<std::unique_ptr<WindowUse>> m_uses;
};

}
