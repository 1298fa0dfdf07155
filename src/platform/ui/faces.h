#pragma once

#include <QFont>
#include <QString>

namespace tessarine::ui {

// The weight a face the windows and reports name prints at. A family that is one heavy face of
// its own, as Arial Black is, is asked for at that weight, so that its stand-in under the font
// configuration prints as heavy and not in its regular face.
QFont::Weight faceWeight(const QString& family, bool bold);
// A window's face: the family at its size in points and the weight faceWeight gives it.
QFont windowFace(const QString& family, double points, bool bold = false, bool italic = false);

}
