#pragma once

#include <QSize>

#include <optional>

class QWidget;

namespace tessarine::ui {

// A window's outer place and size in twips.
struct TwipsPlace {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// A top-level window's outer size and place in twips, frame included, and its state as
// 0 normal, 1 minimized, 2 maximized. A value set in twips is reported back exactly while the
// window's pixels still equal its rounding, so a size that is no whole number of pixels
// (6850 twips) survives being set and read back.
class WindowTwips {
public:
    explicit WindowTwips(QWidget* window);

    float outerWidth() const;
    float outerHeight() const;
    float left() const;
    float top() const;
    // Both sizes resize the window at once (a hidden one too); the frame margins known at
    // that moment are subtracted.
    void setOuterWidth(float twips);
    void setOuterHeight(float twips);
    void setLeft(float twips);
    void setTop(float twips);

    // The outer place in normal state: the present one, or the one a maximized or minimized
    // window goes back to.
    TwipsPlace normalPlace() const;

    int state() const;
    // Throws std::invalid_argument for a state other than 0, 1 and 2.
    void setState(int state);

    // Call when the window system may have framed the window (after show, on move and resize
    // events). When the frame margins changed since the last size was set and only they
    // changed, the sizes set are applied again so the outer size stays what was asked for.
    // Returns whether the window was resized.
    bool adoptFrameMargins();

private:
    QSize frameExtra() const;
    void resizeOuter(std::optional<float> width, std::optional<float> height);

    QWidget* m_window;
    std::optional<float> m_width;
    std::optional<float> m_height;
    std::optional<float> m_left;
    std::optional<float> m_top;
    QSize m_frameAtSet;
    QSize m_clientAtSet;
};

}
