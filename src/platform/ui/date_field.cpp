#include "platform/ui/date_field.h"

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

bool DateField::showsTwoDigitYear() const
{
    return displayFormat().contains(u"yy") && !displayFormat().contains(u"yyyy");
}

// Two digits are a year from 1930 to 2029, as the system reads a short year; four are the year.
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
    setDate(QDate(year, shown.month(), std::min(shown.day(), lastDay)));
    setSelectedSection(YearSection);
}

void DateField::focusInEvent(QFocusEvent* event)
{
    m_movedOn = false;
    m_yearDigits.clear();
    QDateEdit::focusInEvent(event);
}

void DateField::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool digit = typed.size() == 1 && typed.front().isDigit();
    if (digit && currentSection() == YearSection && showsTwoDigitYear()) {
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
    const int key = event->key();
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
