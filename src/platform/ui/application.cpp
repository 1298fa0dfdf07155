/*
 * Sets the program's style at start and sends every event delivery through guardedNotify.
 * guardedNotify catches any exception that leaves a handler, logs it with the event type and the
 * receiver, and reports the event as not handled.
 */
#include "platform/ui/application.h"

#include "platform/ui/program_style.h"

#include <QDebug>

#include <exception>

namespace tessarine::ui {

namespace {

void noteEscaped(QObject* receiver, QEvent* event, const char* what)
{
    qCritical().nospace() << "exception left the handler of event " << event->type() << " of "
                          << receiver << ": " << what;
}

}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setStyle(new ProgramStyle);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    return guardedNotify(receiver, event);
}

bool guardedNotify(QObject* receiver, QEvent* event)
{
    try {
        // The base class's notify is named outright, so Application::notify is not entered again;
        // qApp must exist.
        return qApp->QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        noteEscaped(receiver, event, e.what());
    } catch (...) {
        noteEscaped(receiver, event, "unknown exception");
    }
    return false;
}

}
