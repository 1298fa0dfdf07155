#pragma once

#include <QStringList>

class QWidget;

namespace tessarine::testing {

// What a reader of a shown window would find wrong with its named controls, one line a
// fault: a caption, title, date or box's text wider than the room its control gives it, two
// visible controls of one parent overlapping (a frame may hold the controls drawn over it), a
// control reaching outside the frame or page that holds it.
QStringList layoutFaults(const QWidget& window);

}
