/*
 * Turns a design table into a twips geometry keyed by control name, and places a window's named
 * children by such a geometry.
 */
#include "core/window_design.h"

#include <stdexcept>

namespace tessarine::core {

ui::TwipsGeometry designGeometry(std::span<const DesignPlace> places)
{
    ui::TwipsGeometry geometry;
    for (const DesignPlace& place : places)
        geometry.set(place.name.toString(),
                     ui::TwipsRect::of(place.left, place.top, place.width, place.height));
    return geometry;
}

void placeNamedControls(QWidget& window, const ui::TwipsGeometry& geometry)
{
    for (const QString& name : geometry.names()) {
        auto* control = window.findChild<QWidget*>(name);
        // A name with no matching child throws logic_error naming the window and the control,
        // instead of being passed over.
        if (!control)
            throw std::logic_error(window.objectName().toStdString() + " has no control " + name.toStdString());
        ui::placeWidget(control, geometry.rect(name));
    }
}

}
