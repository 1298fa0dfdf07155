#pragma once

#include "platform/ui/twips_geometry.h"

#include <QStringView>
#include <QWidget>

#include <span>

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

// Places every control of the geometry, found in the window by its name, from its twips.
void placeNamedControls(QWidget& window, const TwipsGeometry& geometry);

}
