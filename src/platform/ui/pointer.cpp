#include "platform/ui/pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace tessarine::ui {

// Qt's override cursors stack; the program's pointer is a single setting. Keeping at most one
// override makes any number of hourglass() calls end with one normal().
void Pointer::hourglass()
{
    if (!QGuiApplication::overrideCursor())
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QGuiApplication::overrideCursor()->shape() != Qt::WaitCursor)
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
}

void Pointer::normal()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

bool Pointer::isHourglass()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

}
