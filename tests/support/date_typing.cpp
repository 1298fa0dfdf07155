/*
 * Drives a NullableDatePicker's date text as a user would: dateText reaches the QLineEdit inside
 * its QDateEdit, clickDatePart clicks into one slash-separated part and asserts that exactly that
 * part's digits end up selected, typeKeys presses keys on whichever widget holds the focus, and
 * shownDate reads the text back.
 */
#include "support/date_typing.h"

#include "platform/ui/nullable_date_picker.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tessarine::testing {

namespace {

QLineEdit* dateText(const ui::NullableDatePicker& picker)
{
    return picker.findChild<QDateEdit*>()->findChild<QLineEdit*>();
}

}

void clickDatePart(ui::NullableDatePicker& picker, DatePart part)
{
    QLineEdit* text = dateText(picker);
    const QString shown = text->text();
    qsizetype start = 0;
    // Skips one slash per earlier part: for "6/1/2005" and Day, start is 2 and end 3; for Year,
    // start is 4 and end is the text's size, 8.
    for (int before = 0; before < int(part); ++before)
        start = shown.indexOf(u'/', start) + 1;
    qsizetype end = shown.indexOf(u'/', start);
    if (end < 0)
        end = shown.size();
    // The middle of the x where a click puts the cursor at that position.
    const auto xOf = [text](qsizetype position) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < text->width(); ++x) {
            if (text->cursorPositionAt(QPoint(x, 0)) == position) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return (first + last) / 2;
    };
    const qsizetype digits = end - start;
    // Aims between the middle two digits: a four-digit year lands on position 6, between "20" and
    // "05", and a single digit midway between positions 2 and 3, over the digit itself.
    const int x = (xOf(start + digits / 2) + xOf(start + (digits + 1) / 2)) / 2;
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
    ASSERT_EQ(text->selectedText(), shown.mid(start, end - start));
}

void typeKeys(const QString& keys)
{
    // The focus is read again for every key, so the keys follow it if one of them moves it.
    for (const QChar key : keys)
        QTest::keyClicks(QApplication::focusWidget(), QString(key));
}

QString shownDate(const ui::NullableDatePicker& picker)
{
    return dateText(picker)->text();
}

}
