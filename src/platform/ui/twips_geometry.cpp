/*
 * Converts twips to pixels and back, keeps a named table of control rectangles in twips, and
 * places a widget from such a rectangle. The widget is placed relative to its parent's origin in
 * pixels.
 */
#include "platform/ui/twips_geometry.h"

#include <QRect>
#include <QWidget>

#include <stdexcept>

namespace tessarine::ui {

int twipsToPixels(double twips)
{
    return qRound(twips / twipsPerPixel);
}

double pixelsToTwips(int pixels)
{
    return double(pixels) * twipsPerPixel;
}

TwipsRect TwipsRect::of(double left, double top, double width, double height)
{
    // The fields are floats, so they keep about seven significant digits of the given doubles.
    return {float(left), float(top), float(width), float(height)};
}

void TwipsGeometry::set(const QString& name, const TwipsRect& rect)
{
    m_rects[name] = rect;
}

TwipsRect TwipsGeometry::rect(const QString& name) const
{
    const auto it = m_rects.find(name);
    // An unknown name throws, with the name in the message, rather than giving an empty rectangle.
    if (it == m_rects.end())
        throw std::out_of_range("no geometry for control " + name.toStdString());
    return it->second;
}

bool TwipsGeometry::contains(const QString& name) const
{
    return m_rects.contains(name);
}

QStringList TwipsGeometry::names() const
{
    QStringList names;
    for (const auto& [name, rect] : m_rects)
        names.append(name);
    return names;
}

void placeWidget(QWidget* widget, const TwipsRect& rect, const QPoint& parentOrigin)
{
    // Edges are rounded rather than sizes, so controls whose edges meet in twips meet on screen.
    const int left = twipsToPixels(rect.left);
    const int top = twipsToPixels(rect.top);
    const int right = twipsToPixels(rect.right());
    const int bottom = twipsToPixels(rect.bottom());
    // For example, if left converts to 10.4 pixels and right to 20.6, the edges round to 10 and 21
    // and the width is 11. Rounding the width of 10.2 alone would give 10.
    widget->setGeometry(
        QRect(left - parentOrigin.x(), top - parentOrigin.y(), right - left, bottom - top));
}

}
