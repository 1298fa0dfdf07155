#include "platform/ui/date_field.h"

#include "platform/ui/focus_leave.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace tessarine::ui {

DateField::DateField(QWidget* parent)
    : QDateEdit(parent)
{
    lineEdit()->installEventFilter(this);
}

// The palette goes on the text itself: a style sheet above the field fixes the text's palette
// when it is polished, and the field's own palette no longer reaches it.
void DateField::showGreyed(bool greyed)
{
    QPalette shown = palette();
    if (greyed)
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            shown.setColor(group, QPalette::Text, shown.color(QPalette::Disabled, QPalette::Text));
    lineEdit()->setPalette(shown);
}

bool DateField::isSeparator(const QString& typed) const
{
    return typed.size() == 1 && !typed.front().isLetterOrNumber()
        && displayFormat().contains(typed.front());
}

// One or two digits are a year from 1930 to 2029, as the system reads a short year; four are
// the year, and a third waits for the fourth.
void DateField::typeYearDigit(QChar digit)
{
    if (m_yearDigits.size() == 4)
        m_yearDigits.clear();
    m_yearDigits += digit;
    if (m_yearDigits.size() == 3)
        return;
    const int typed = m_yearDigits.toInt();
    const int year = m_yearDigits.size() == 4 ? typed : typed < 30 ? 2000 + typed : 1900 + typed;
    const QDate shown = date();
    const int lastDay = QDate(year, shown.month(), 1).daysInMonth();
    const QDate typedDate(year, shown.month(), std::min(shown.day(), lastDay));
    if (typedDate.isValid() && typedDate >= minimumDate() && typedDate <= maximumDate())
        setDate(typedDate);
    else
        showTypedYear();
    setSelectedSection(YearSection);
}

// A year the field cannot take shows as typed, so that leaving the field refuses it.
void DateField::showTypedYear()
{
    setSelectedSection(YearSection);
    QLineEdit* line = lineEdit();
    const QString shown = line->text();
    const qsizetype start = line->selectionStart();
    line->setText(shown.left(start) + m_yearDigits
                  + shown.mid(start + line->selectedText().size()));
}

bool DateField::takeText()
{
    QString shown = text();
    int position = lineEdit()->cursorPosition();
    if (validate(shown, position) != QValidator::Acceptable)
        return false;
    setDate(dateTimeFromText(shown).date());
    return true;
}

void DateField::focusInEvent(QFocusEvent* event)
{
    m_movedOn = false;
    m_yearDigits.clear();
    // A click into an inactive window selects its part before the window's activation brings
    // the focus, which Qt's field answers by selecting the first part.
    const Section clicked = lineEdit()->hasSelectedText() ? currentSection() : NoSection;
    QDateEdit::focusInEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason && clicked != NoSection)
        setSelectedSection(clicked);
}

// Qt's own field would quietly put its last date back for a text it cannot take.
void DateField::focusOutEvent(QFocusEvent* event)
{
    if (!lendsFocus(event->reason()) && !takeText())
        emit textRefused();
    QDateEdit::focusOutEvent(event);
}

// Tab moves on to the next part, or out of the field from its last; Qt's field would first put
// an unfinished part back quietly.
bool DateField::focusNextPrevChild(bool next)
{
    if (!takeText())
        emit textRefused();
    return QDateEdit::focusNextPrevChild(next);
}

void DateField::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !takeText()) {
        event->accept();
        emit textRefused();
        return;
    }
    const QString typed = event->text();
    const bool digit = typed.size() == 1 && typed.front().isDigit();
    if (digit && currentSection() == YearSection) {
        emit editing();
        typeYearDigit(typed.front());
        event->accept();
        return;
    }
    m_yearDigits.clear();
    if (isSeparator(typed)) {
        const bool movedOn = std::exchange(m_movedOn, false);
        // Qt's date field takes a separator in its last part for Tab, which leaves the field.
        if (movedOn || currentSectionIndex() + 1 >= sectionCount()) {
            event->accept();
            return;
        }
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (digit || key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp
        || key == Qt::Key_PageDown)
        emit editing();
    const int part = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    m_movedOn = digit && currentSectionIndex() != part;
}

// Qt places the cursor where the click falls, so a digit would be put beside the part's
// digits rather than replace them.
bool DateField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_movedOn = false;
            m_yearDigits.clear();
        } else if (event->type() == QEvent::MouseButtonRelease && !lineEdit()->hasSelectedText()) {
            setSelectedSection(currentSection());
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

}
