/*
 * Turns the focus events of a control and of every widget inside it into one
 * validate-then-lostFocus report for each leave. The hook that of() makes filters the control and
 * each descendant widget, including ones added later, and notes focus in, focus out, key presses
 * and clicks. On each focus out, focusLeft uses the reason and the widget now focused to decide
 * whether the focus really left. The flags m_inside, m_pending and m_movedWithin carry the state
 * from a focus out to the focus in that follows it, and m_reporting blocks any report while the
 * handlers run. commit and commitFocusedEditor report a leave without moving the focus.
 */
#include "platform/ui/focus_leave.h"

#include <QApplication>
#include <QChildEvent>
#include <QFocusEvent>
#include <QScopedValueRollback>
#include <QWidget>

namespace tessarine::ui {

namespace {

// Dynamic property that setCausesValidation writes; when it is unset, a widget causes validation.
const char* const causesValidationProperty = "tessarineCausesValidation";

// A combo's list takes the focus while it is open and gives it back as it closes.
bool inPopup(const QWidget* widget)
{
    return widget && widget->window()->windowType() == Qt::Popup;
}

}

FocusLeave* FocusLeave::of(QWidget* control)
{
    // Only a direct child counts, so a hook that belongs to an inner control is not mistaken for
    // this control's hook.
    if (auto* hook = control->findChild<FocusLeave*>(QString(), Qt::FindDirectChildrenOnly))
        return hook;
    return new FocusLeave(control);
}

FocusLeave::FocusLeave(QWidget* control)
    : QObject(control)
    , m_control(control)
{
    watch(control);
    // A hook made while the focus is already inside starts a visit at once, so the next leave is
    // reported.
    m_inside = holds(QApplication::focusWidget());
    m_pending = m_inside;
    if (m_inside)
        m_controlClass = control->metaObject();
}

void FocusLeave::watch(QObject* object)
{
    // A popup of the control (a combo's list) is a window of its own, not part of the control.
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || (widget->isWindow() && widget != m_control))
        return;
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watch(child);
}

bool FocusLeave::holds(const QWidget* widget) const
{
    return widget && (widget == m_control || m_control->isAncestorOf(widget));
}

bool FocusLeave::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        watch(static_cast<QChildEvent*>(event)->child());
        break;
    case QEvent::FocusIn:
        // A focus coming back from a lend while the hook still counts itself inside continues the
        // same visit and starts nothing.
        if (!lendsFocus(static_cast<QFocusEvent*>(event)->reason()) || !m_inside)
            focusArrived();
        break;
    case QEvent::FocusOut:
        focusLeft(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        m_pending = true;
        break;
    default:
        break;
    }
    return false;
}

void FocusLeave::focusArrived()
{
    m_controlClass = m_control->metaObject();
    // A move between widgets inside the control sends a focus out before the focus in; the flag
    // set on that focus out swallows this focus in, so the visit keeps its pending report.
    if (m_movedWithin) {
        m_movedWithin = false;
        return;
    }
    m_inside = true;
    m_pending = true;
}

void FocusLeave::focusLeft(const QWidget* leaving, Qt::FocusReason reason)
{
    if (lendsFocus(reason))
        return;
    if (controlIsBeingDeleted()) {
        m_inside = m_pending = m_movedWithin = false;
        return;
    }
    const QWidget* receiving = QApplication::focusWidget();
    if (inPopup(receiving))
        return;
    if (holds(receiving)) {
        m_movedWithin = true;
        return;
    }
    m_inside = false;
    m_movedWithin = false;
    // A widget that loses the focus because it was disabled has not been left; its pending report
    // is dropped.
    if (!leaving->isEnabled()) {
        m_pending = false;
        return;
    }
    // A null receiver (the focus went nowhere) still validates. A button marked with
    // setCausesValidation(false) gets only lostFocus.
    if (m_pending && !m_reporting)
        report(!receiving || causesValidation(receiving));
}

bool FocusLeave::controlIsBeingDeleted() const
{
    const QMetaObject* now = m_control->metaObject();
    // During a base destructor, metaObject() resolves to that base, and the recorded class
    // inherits it; this is what tells a deletion apart from a plain change of class.
    return m_controlClass && now != m_controlClass && m_controlClass->inherits(now);
}

void FocusLeave::commit()
{
    if (m_pending && !m_reporting)
        report(true);
}

void FocusLeave::report(bool validating)
{
    // m_pending is cleared before the signals, so a handler that commits or moves the focus (for
    // example by opening a message box) re-enters with nothing to report.
    const QScopedValueRollback<bool> reporting(m_reporting, true);
    m_pending = false;
    if (validating)
        emit validate();
    emit lostFocus();
}

bool lendsFocus(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
        || reason == Qt::MenuBarFocusReason;
}

void setCausesValidation(QWidget* widget, bool causes)
{
    widget->setProperty(causesValidationProperty, causes);
}

bool causesValidation(const QWidget* widget)
{
    const QVariant causes = widget->property(causesValidationProperty);
    // Only an explicit false turns validation off.
    return !causes.isValid() || causes.toBool();
}

void commitFocusedEditor(QWidget* window)
{
    // Walks up from the focused widget to the nearest control that has a hook, stopping at the
    // window; if no widget on the way has one, nothing is reported.
    for (QWidget* widget = window->focusWidget(); widget; widget = widget->parentWidget()) {
        if (auto* hook = widget->findChild<FocusLeave*>(QString(), Qt::FindDirectChildrenOnly)) {
            hook->commit();
            return;
        }
        if (widget == window)
            return;
    }
}

}
