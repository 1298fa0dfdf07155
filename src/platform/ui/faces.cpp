/*
 * Builds window fonts: Arial Black, in any letter case, is always asked for at Black weight
 * whatever bold says; every other family gets Bold or Normal.
 */
#include "platform/ui/faces.h"

namespace tessarine::ui {

QFont::Weight faceWeight(const QString& family, bool bold)
{
    if (family.compare(u"Arial Black", Qt::CaseInsensitive) == 0)
        return QFont::Black;
    return bold ? QFont::Bold : QFont::Normal;
}

QFont windowFace(const QString& family, double points, bool bold, bool italic)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setWeight(faceWeight(family, bold));
    font.setItalic(italic);
    return font;
}

}
