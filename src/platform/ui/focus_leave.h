#pragma once

#include <QObject>

class QWidget;

namespace tessarine::ui {

// The LostFocus and Validate events of one control, the widgets inside it included.
// A leave is the focus going to another control of the window, by the user or by code.
// The focus going to another window, a popup (the control's own list or calendar, a menu)
// or the menu bar and back is no leave, nor is the focus pushed on by disabling the control.
// Each leave reports once: validate (unless the control receiving the focus causes no
// validation), then lostFocus. While its handlers run, and so while a message box of theirs
// is open, the hook reports nothing more. A control deleted while it holds the focus reports
// nothing.
class FocusLeave : public QObject {
    Q_OBJECT
public:
    // The control's hook, made on first use; it lives as the control's child.
    static FocusLeave* of(QWidget* control);

    // Reports a leave now, as when the focus moves to a control that validates, unless this
    // visit of the control has reported already. The focus stays where it is.
    void commit();

signals:
    void validate();
    void lostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusLeave(QWidget* control);
    void watch(QObject* object);
    bool holds(const QWidget* widget) const;
    void focusArrived();
    void focusLeft(const QWidget* leaving, Qt::FocusReason reason);
    void report(bool validating);
    bool controlIsBeingDeleted() const;

    QWidget* m_control;
    // The control's class as the focus last came in. While the control is being deleted it
    // reads as one of its base classes, and a focus going then is no leave.
    const QMetaObject* m_controlClass = nullptr;
    // The window's focus is in the control, though perhaps lent to a popup or another window.
    bool m_inside = false;
    // This visit has a leave to report: the focus came in, or the user typed or clicked since
    // the last report.
    bool m_pending = false;
    bool m_movedWithin = false;
    bool m_reporting = false;
};

// Whether a focus move of that reason only lends the focus: to another window, a popup or the
// menu bar, from which it comes back.
bool lendsFocus(Qt::FocusReason reason);

// Buttons that interrupt an entry without checking it cause no validation.
void setCausesValidation(QWidget* widget, bool causes);
bool causesValidation(const QWidget* widget);

// Commits the window's focused editor: the hook of the control holding the window's focus
// reports its leave. Tab switches and item selection call it before they change the fields.
void commitFocusedEditor(QWidget* window);

}
