/*
 * Installs one shared event filter on every push and tool button under a window. The filter turns
 * an Enter or Return key press into a click of that button.
 */
#include "platform/ui/button_keys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace tessarine::ui {

namespace {

class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries KeypadModifier, which is masked off; any other modifier
        // leaves the key to the button.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        static_cast<QAbstractButton*>(watched)->click();
        return true;
    }
};

}

void pressButtonsOnEnter(QWidget& window)
{
    // The filter is parented to the window; buttons made after this call get no filter.
    auto* filter = new EnterPressesButton(&window);
    for (QPushButton* button : window.findChildren<QPushButton*>())
        button->installEventFilter(filter);
    for (QToolButton* button : window.findChildren<QToolButton*>())
        button->installEventFilter(filter);
}

}
