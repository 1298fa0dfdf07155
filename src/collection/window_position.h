#pragma once

namespace tessarine::collection {

// The last of the window states: 0 normal, 1 minimized, 2 maximized.
inline constexpr int maximizedState = 2;

// What the position file needs of the main window: its outer size and its place on the screen
// in twips (frame and caption included) and its state, 0 normal, 1 minimized, 2 maximized.
class PositionedWindow {
public:
    virtual ~PositionedWindow() = default;

    virtual float outerHeight() const = 0;
    virtual float outerWidth() const = 0;
    virtual float left() const = 0;
    virtual float top() const = 0;
    virtual int windowState() const = 0;

    // Setting a size resizes the window and runs its layout at once.
    virtual void setOuterHeight(float twips) = 0;
    virtual void setOuterWidth(float twips) = 0;
    virtual void setLeft(float twips) = 0;
    virtual void setTop(float twips) = 0;
    // Throws for a state other than 0, 1 and 2.
    virtual void setWindowState(int state) = 0;
};

// Applies Startup.ini of the program folder to the window: height, width, left, top and state,
// each as soon as its line is read and only when it is a 16-bit value above 0 (and, for the
// state, one the window knows). Lines are read
// by position; nothing is reported, a missing file or line just applies nothing.
void loadWindowPosition(PositionedWindow& window);

// Writes the window's present size, place and state to Startup.ini; a failure is logged and
// never leaves the function, so the unload goes on.
void saveWindowPosition(const PositionedWindow& window);

}
