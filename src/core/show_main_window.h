#pragma once

#include <QWidget>

#include <functional>

namespace tessarine::data {
class CollectionData;
class Session;
}

namespace tessarine::core {

// What showing the main window, and the windows it opens, ask of it. The main window the
// factory builds implements it, so they reach none of its controls.
class ShowableMainWindow {
public:
    // Makes the tab of this index current: 0 Pictures, 1 Description, 2 Receipt,
    // 3 Disposition, 4 List Edits, 5 Statistics.
    virtual void openTab(int index) = 0;
    // Puts the focus on the Description tab's first field when that tab is current.
    virtual void focusDescriptionField() = 0;
    // The collection's copies the window opened.
    virtual data::CollectionData& collectionData() const = 0;

protected:
    ~ShowableMainWindow() = default;
};

// The start-up owns the main window. The windows it opens that close it, build the next one
// or read its copies (the utilities, the export and import) reach it through this handle: the
// start-up hands it to the main window it builds, which hands it on.
class MainWindowHandle {
public:
    explicit MainWindowHandle(data::Session& session)
        : m_session(&session)
    {
    }

    // The copies of the main window loaded now; null without one.
    data::CollectionData* collectionData() const;
    // Unloads the main window: its unload runs the close-down, which closes every copy and
    // both connections. Nothing happens when none is loaded.
    void close() const;
    // Loads and shows a new main window on the tab saved at the last close.
    void show() const;

private:
    data::Session* m_session;
};

// Builds a new main window on the session; the program installs it so this library needs no
// main window of its own. The window loads (runs its set-up) when it is built.
using MainWindowFactory = std::function<QWidget*(data::Session&, const MainWindowHandle&)>;
void setMainWindowFactory(MainWindowFactory factory);

// The main window that is loaded now, or null.
QWidget* loadedMainWindow();

// Loads and shows the main window on the tab saved at the last close and unloads the splash.
void showMainWindow(data::Session& session);

}
