/*
 * Turns a window's twips table into a TwipsGeometry and applies it to the window's widgets.
 * designGeometry stores each row through TwipsRect::of, findNamedControls resolves each stored
 * name to a child widget of the window, and placeNamedControls places each found control from its
 * twips.
 */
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

std::vector<std::pair<QString, QWidget*>> findNamedControls(QWidget& window,
                                                            const TwipsGeometry& geometry)
{
    std::vector<std::pair<QString, QWidget*>> controls;
    for (const QString& name : geometry.names()) {
        auto* control = window.findChild<QWidget*>(name);
        if (!control)
            throw std::logic_error(window.objectName().toStdString() + " has no control "
                                   + name.toStdString());
        controls.emplace_back(name, control);
    }
    return controls;
}

void placeNamedControls(QWidget& window, const TwipsGeometry& geometry)
{
    // Every name is resolved before any control is placed, so a missing control throws before the
    // window is even partly placed.
    for (const auto& [name, control] : findNamedControls(window, geometry))
        placeWidget(control, geometry.rect(name));
}

}
