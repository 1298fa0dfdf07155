#pragma once

class QWidget;

namespace tessarine::ui {

// Enter and Return press the focused push or tool button of the window, as Space does. A
// window whose buttons answer Enter only when they are a dialog's default calls it once its
// buttons are built.
void pressButtonsOnEnter(QWidget& window);

}
