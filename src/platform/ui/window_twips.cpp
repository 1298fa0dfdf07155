/*
 * Reads and writes a top-level window's outer geometry in twips, frame included, and its normal,
 * minimized or maximized state. Each setter remembers the twips it was given and then moves or
 * resizes the widget in pixels. Each getter goes through reported(), which hands back the
 * remembered twips only while the pixels still match their rounding. resizeOuter records the frame
 * margins and client size it used, and adoptFrameMargins compares against them to apply the asked
 * sizes again once the window system frames the window.
 */
#include "platform/ui/window_twips.h"

#include "platform/ui/twips_geometry.h"

#include <QWidget>

#include <stdexcept>

namespace tessarine::ui {

namespace {

// When 6850 was set and twipsToPixels(6850) still equals the window's pixels, 6850 is returned.
// Once the window sits at other pixels, or when nothing was set, the pixels are converted instead.
float reported(const std::optional<float>& set, int pixels)
{
    if (set && twipsToPixels(*set) == pixels)
        return *set;
    return float(pixelsToTwips(pixels));
}

}

WindowTwips::WindowTwips(QWidget* window)
    : m_window(window)
{
}

QSize WindowTwips::frameExtra() const
{
    return m_window->frameGeometry().size() - m_window->size();
}

float WindowTwips::outerWidth() const
{
    return reported(m_width, m_window->frameGeometry().width());
}

float WindowTwips::outerHeight() const
{
    return reported(m_height, m_window->frameGeometry().height());
}

float WindowTwips::left() const
{
    return reported(m_left, m_window->pos().x());
}

float WindowTwips::top() const
{
    return reported(m_top, m_window->pos().y());
}

void WindowTwips::resizeOuter(std::optional<float> width, std::optional<float> height)
{
    const QSize frame = frameExtra();
    QSize client = m_window->size();
    if (width)
        client.setWidth(twipsToPixels(*width) - frame.width());
    if (height)
        client.setHeight(twipsToPixels(*height) - frame.height());
    m_window->resize(client);
    // Recorded after the resize so that adoptFrameMargins can tell a change in the frame alone
    // from a resize of the client.
    m_frameAtSet = frame;
    m_clientAtSet = m_window->size();
}

void WindowTwips::setOuterWidth(float twips)
{
    m_width = twips;
    resizeOuter(twips, std::nullopt);
}

void WindowTwips::setOuterHeight(float twips)
{
    m_height = twips;
    resizeOuter(std::nullopt, twips);
}

void WindowTwips::setLeft(float twips)
{
    m_left = twips;
    m_window->move(twipsToPixels(twips), m_window->pos().y());
}

void WindowTwips::setTop(float twips)
{
    m_top = twips;
    m_window->move(m_window->pos().x(), twipsToPixels(twips));
}

TwipsPlace WindowTwips::normalPlace() const
{
    if (state() == 0)
        return {left(), top(), outerWidth(), outerHeight()};
    const QRect client = m_window->geometry();
    const QRect frame = m_window->frameGeometry();
    // The normal client rectangle is widened by the present frame margins on each side; the left
    // and top offsets are zero or negative. The result is the outer rectangle the window goes back
    // to.
    const QRect normal = m_window->normalGeometry().adjusted(
        frame.left() - client.left(), frame.top() - client.top(), frame.right() - client.right(),
        frame.bottom() - client.bottom());
    return {float(pixelsToTwips(normal.x())), float(pixelsToTwips(normal.y())),
            float(pixelsToTwips(normal.width())), float(pixelsToTwips(normal.height()))};
}

int WindowTwips::state() const
{
    const Qt::WindowStates states = m_window->windowState();
    if (states & Qt::WindowMinimized)
        return 1;
    if (states & Qt::WindowMaximized)
        return 2;
    return 0;
}

void WindowTwips::setState(int state)
{
    // Flags other than minimized, maximized and full screen are kept; full screen is cleared by
    // every state.
    const Qt::WindowStates kept = m_window->windowState()
        & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    switch (state) {
    case 0:
        m_window->setWindowState(kept);
        return;
    case 1:
        m_window->setWindowState(kept | Qt::WindowMinimized);
        return;
    case 2:
        m_window->setWindowState(kept | Qt::WindowMaximized);
        return;
    default:
        throw std::invalid_argument("invalid window state " + std::to_string(state));
    }
}

bool WindowTwips::adoptFrameMargins()
{
    const QSize frame = frameExtra();
    if (frame == m_frameAtSet)
        return false;
    // If the client size also differs from the one recorded, the window was resized by other
    // means, and the remembered sizes are not forced back on it.
    const bool onlyFrameChanged = m_window->size() == m_clientAtSet;
    m_frameAtSet = frame;
    if (!onlyFrameChanged || state() != 0 || (!m_width && !m_height))
        return false;
    resizeOuter(m_width, m_height);
    return true;
}

}
