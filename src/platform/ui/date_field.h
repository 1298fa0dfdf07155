#pragma once

#include <QDateEdit>

namespace tessarine::ui {

// The date part of a date picker, typed into as the short date is written: a click into a
// part of the date (month, day, year) selects that part, so a digit replaces it; a separator
// moves on to the next part unless the digits before it filled their part and moved on
// already; a year shown with two digits takes four typed ones; and no key typed into it moves
// the focus out of it.
class DateField : public QDateEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

    // Shows the text greyed, as for an empty picker, or as the field's own.
    void showGreyed(bool greyed);

signals:
    // A key is about to change the date: a digit or a step up or down.
    void editing();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void focusInEvent(QFocusEvent* event) override;

private:
    bool isSeparator(const QString& typed) const;
    bool showsTwoDigitYear() const;
    void typeYearDigit(QChar digit);

    // The last key was a digit that filled its part, and the field moved on to the next.
    bool m_movedOn = false;
    // The digits typed so far into a year shown with two digits.
    QString m_yearDigits;
};

}
