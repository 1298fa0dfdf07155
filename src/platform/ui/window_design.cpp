#include "platform/ui/window_design.h"

#include <stdexcept>

namespace tessarine::ui {

TwipsGeometry designGeometry(std::span<const DesignPlace> places)
{
    TwipsGeometry geometry;
    for (const DesignPlace& place : places)
        geometry.set(place.name.toString(),
                     TwipsRect::of(place.left, place.top, place.width, place.height));
    return geometry;
}

void placeNamedControls(QWidget& window, const TwipsGeometry& geometry)
{
    for (const QString& name : geometry.names()) {
        auto* control = window.findChild<QWidget*>(name);
        if (!control)
            throw std::logic_error(window.objectName().toStdString() + " has no control " + name.toStdString());
        placeWidget(control, geometry.rect(name));
    }
}

}
