#pragma once

#include <QList>

class QWidget;

namespace tessarine::ui {

// Chains Tab through a window's controls in reading order: top to bottom, left to right
// within a row. A frame or page is read in its place as a whole, its own controls in the same
// order; a control made of parts (a combo, a date picker, a grid) keeps its parts' order.
// A control joins a row when at least half of its height, or of the row's first control's,
// lies level with that first control.
// Call it once the controls stand in their designed places.
void setReadingTabOrder(QWidget& window);

// Chains Tab through the controls in the order given, each right after the one before it;
// the rest of the window's chain stays as it was around them.
void chainTabOrder(const QList<QWidget*>& controls);

}
