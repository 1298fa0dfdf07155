#pragma once

#include <QApplication>

namespace tessarine::ui {

// The program's QApplication: the last guard for exceptions, and the program's style. No
// exception may leave an event handler; one that does is logged and the program goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Delivers an event through the running application as Application::notify does: an
// exception from a handler is logged and the event counts as not handled.
bool guardedNotify(QObject* receiver, QEvent* event);

}
