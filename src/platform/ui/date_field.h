#pragma once

#include <QDateEdit>

namespace tessarine::ui {

// The date part of a date picker, typed into as the short date is written: a click into a
// part of the date (month, day, year) selects that part, also when the click brings its window
// forward, so a digit replaces it; a separator moves on to the next part unless the digits
// before it filled their part and moved on already; the year takes up to four typed digits,
// one or two of them a year from 1930 to 2029, whether it shows two or four; and no key typed
// into it moves the focus out of it. Its text is its date at every key but while a part is
// unfinished or the year out of range; such a text is refused as the focus leaves the field
// or Enter or Tab is pressed.
class DateField : public QDateEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

    // Makes the date the text shows the field's date; false when it shows none the field can
    // take (a part left unfinished, a year out of range).
    bool takeText();

    // Shows the text greyed, as for an empty picker, or as the field's own.
    void showGreyed(bool greyed);

signals:
    // A key is about to change the date: a digit or a step up or down.
    void editing();
    // The focus left the field, or Enter or Tab was pressed, while its text showed no date it
    // can take; the text still shows what was typed. Enter then does nothing more.
    void textRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool isSeparator(const QString& typed) const;
    void typeYearDigit(QChar digit);
    void showTypedYear();

    // The last key was a digit that filled its part, and the field moved on to the next.
    bool m_movedOn = false;
    // The digits typed so far into the year.
    QString m_yearDigits;
};

}
