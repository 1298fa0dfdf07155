#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <map>

class QWidget;

namespace tessarine::ui {

inline constexpr int twipsPerPixel = 15;

// Display pixels of a twips value (Qt logical pixels, rounded).
int twipsToPixels(double twips);
double pixelsToTwips(int pixels);

// A control's place in twips, held in single precision like a control property: a value stored is
// the value read back, fractions included.
struct TwipsRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    // Expressions are computed in double and stored as float, like a control property.
    static TwipsRect of(double left, double top, double width, double height);
    double right() const { return double(left) + double(width); }
    double bottom() const { return double(top) + double(height); }
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// The places of a window's controls keyed by objectName. It is the source of truth for
// every geometry read: values never come back from Qt's pixels.
class TwipsGeometry {
public:
    void set(const QString& name, const TwipsRect& rect);
    // Throws std::out_of_range for a control the model does not hold.
    TwipsRect rect(const QString& name) const;
    bool contains(const QString& name) const;
    QStringList names() const;
    friend bool operator==(const TwipsGeometry&, const TwipsGeometry&) = default;

private:
    std::map<QString, TwipsRect> m_rects;
};

// Places a widget in its parent from its twips. A control placed in coordinates other than
// its parent's (a tab page's control in the tab control's coordinates) passes where its
// parent's origin lies in them, in pixels.
void placeWidget(QWidget* widget, const TwipsRect& rect, const QPoint& parentOrigin = {});

}
