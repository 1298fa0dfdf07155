#pragma once

#include "platform/ui/twips_geometry.h"

namespace tessarine::collection {

// The designed places of every named control of the main window, in twips. Controls on the
// window itself are in its client area below the menu bar; a tab page's controls are in the
// tab control's coordinates, tab strip included; a control inside a frame or a picture box
// is in that container's coordinates.
ui::TwipsGeometry collectionWindowDesign();

}
