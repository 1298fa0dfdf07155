/*
 * Answers a window or dialog that appears later by polling from the event loop. whenFound starts a
 * 10 ms timer that calls find on each tick until it yields a widget, then runs act on it once.
 * After 10 seconds without a match, it records a gtest failure and hides every visible dialog.
 * whenShown looks up a visible top-level window by its object name, and clickWhenShown also
 * requires a visible, enabled button inside that window. Both return at once; the timer fires from
 * whatever event loop is running, including a nested modal one.
 */
#include "support/modal_answer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace tessarine::testing {

namespace {

QWidget* shownWindow(const QString& objectName)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == objectName && widget->isVisible())
            return widget;
    return nullptr;
}

void hideEveryDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            dialog->hide();
}

// Polls the event loop until find() gives a widget, then acts on it once.
void whenFound(const QString& what, std::function<QWidget*()> find,
               std::function<void(QWidget*)> act)
{
    // Parented to the application so it outlives this call. It deletes itself once it has found
    // the widget or given up.
    auto* timer = new QTimer(qApp);
    // Shared so the lambda's copy measures time from this start.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        if (QWidget* found = find()) {
            timer->stop();
            timer->deleteLater();
            act(found);
        } else if (clock->elapsed() > 10000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << what.toStdString() << " was never shown";
            // Hides the open dialogs instead of leaving them waiting for an answer that will never
            // come.
            hideEveryDialog();
        }
    });
    timer->start(10);
}

}

void whenShown(const QString& objectName, std::function<void(QWidget*)> act)
{
    whenFound(
        objectName, [objectName] { return shownWindow(objectName); }, std::move(act));
}

void clickWhenShown(const QString& windowName, const QString& buttonName)
{
    whenFound(
        windowName + QLatin1Char('.') + buttonName,
        [windowName, buttonName]() -> QWidget* {
            QWidget* window = shownWindow(windowName);
            auto* button = window ? window->findChild<QAbstractButton*>(buttonName) : nullptr;
            // A button that is not yet visible or enabled counts as not found, so polling waits
            // until a user could press it.
            return button && button->isVisible() && button->isEnabled() ? button : nullptr;
        },
        [](QWidget* button) { static_cast<QAbstractButton*>(button)->click(); });
}

}
