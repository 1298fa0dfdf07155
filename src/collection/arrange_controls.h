#pragma once

#include "platform/ui/twips_geometry.h"

#include <QtGlobal>

namespace tessarine::collection {

// Which of the main window's resize layouts ran: both outer sizes above the threshold, only
// one of them, or neither.
enum class LayoutForm { Full, HeightOnly, WidthOnly, Neither };

struct LayoutResult {
    ui::TwipsGeometry geometry;
    LayoutForm form = LayoutForm::Neither;
    // Whole twips, rounded halves to even; 32-bit so maximized windows on wide screens fit.
    qint32 marginX = 0;
    qint32 marginY = 0;
    qint32 usableWidth = 0;
    qint32 usableHeight = 0;
};

// The main window's controls fitted to its outer size in twips. A pure function of the
// controls' places: it reads `before` (which must hold every control the layout reads or
// moves) and returns the new places; controls it does not move keep theirs. Each rule reads
// what the rules before it set, so the result depends on the history of earlier layouts.
LayoutResult arrangedControls(const ui::TwipsGeometry& before, double outerWidth,
                              double outerHeight);

}
