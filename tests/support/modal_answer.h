#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace tessarine::testing {

// Acts on a window of the given objectName as soon as it is shown, from inside the event
// loop of whatever wait is running. Gives up after ten seconds, failing the test and hiding
// every open dialog so no test hangs.
void whenShown(const QString& objectName, std::function<void(QWidget*)> act);

// Clicks the named button of the window once the button shows and is enabled.
void clickWhenShown(const QString& windowName, const QString& buttonName);

}
