#pragma once

#include "platform/ui/twips_geometry.h"

namespace tessarine::exchange {

// The designed places of every named control of the export and import window, in twips,
// in its client area.
ui::TwipsGeometry expImpWindowDesign();

}
