#pragma once

#include "platform/ui/twips_geometry.h"

#include <QStringView>
#include <QWidget>

#include <span>
#include <utility>
#include <vector>

namespace tessarine::ui {

// One row of a window's twips table: a control's designed place in its parent.
struct DesignPlace {
    QStringView name;
    double left;
    double top;
    double width;
    double height;
};

TwipsGeometry designGeometry(std::span<const DesignPlace> places);

// Every control of the geometry, found in the window by its name; throws std::logic_error
// for a name the window has no control of.
std::vector<std::pair<QString, QWidget*>> findNamedControls(QWidget& window,
                                                            const TwipsGeometry& geometry);

// Places every control of the geometry, found in the window by its name, from its twips.
void placeNamedControls(QWidget& window, const TwipsGeometry& geometry);

}
