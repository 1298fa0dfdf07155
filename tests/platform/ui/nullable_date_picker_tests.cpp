#include "platform/text/regional.h"
#include "platform/ui/nullable_date_picker.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using tessarine::ui::NullableDatePicker;

namespace {

class NullableDatePickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tessarine::text::Regional::setLocaleForTesting(u"en_US"_s);
        m_picker = std::make_unique<NullableDatePicker>();
        m_picker->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_picker.get()));
    }
    void TearDown() override { tessarine::text::Regional::setLocaleForTesting(QString()); }

    QCheckBox* box() const { return m_picker->findChild<QCheckBox*>(); }
    QDateEdit* dateField() const { return m_picker->findChild<QDateEdit*>(); }

    std::unique_ptr<NullableDatePicker> m_picker;
};

const QDateTime easter(QDate(2005, 3, 27), QTime(15, 16, 17));

// The colour the date's text is drawn in while the window is active.
QColor textColour(const NullableDatePicker& picker)
{
    return picker.findChild<QDateEdit*>()->findChild<QLineEdit*>()->palette().color(
        QPalette::Active, QPalette::Text);
}

}

TEST_F(NullableDatePickerTest, NoDateIsAClearBoxThatKeepsTheLastDateOnShow)
{
    QSignalSpy clicks(m_picker.get(), &NullableDatePicker::clicked);
    m_picker->setValue(easter);
    EXPECT_EQ(m_picker->value(), easter);
    EXPECT_TRUE(box()->isChecked());
    EXPECT_TRUE(dateField()->isEnabled());
    EXPECT_EQ(dateField()->text(), u"3/27/2005"_s);

    m_picker->setValue(std::nullopt);
    EXPECT_EQ(m_picker->value(), std::nullopt);
    EXPECT_FALSE(box()->isChecked());
    EXPECT_EQ(textColour(*m_picker),
              dateField()->palette().color(QPalette::Disabled, QPalette::Text))
        << "greyed";
    EXPECT_EQ(dateField()->text(), u"3/27/2005"_s);

    QTest::mouseClick(box(), Qt::LeftButton);
    EXPECT_EQ(m_picker->value(), easter);
    EXPECT_EQ(clicks.count(), 1);

    m_picker->setValue(QDateTime(QDate(1900, 1, 1), QTime()));
    EXPECT_EQ(dateField()->text(), u"1/1/1900"_s);
    m_picker->setDisplayFormat(u"M/d/yy"_s);
    EXPECT_EQ(dateField()->text(), u"1/1/00"_s);
    EXPECT_EQ(clicks.count(), 1) << "values set by code do not report";
}

TEST_F(NullableDatePickerTest, ClearedToNowItOffersTheCurrentDateWhenTicked)
{
    m_picker->setValue(easter);
    const QDateTime before = tessarine::text::currentDateTime();
    m_picker->clearToNow();
    EXPECT_EQ(m_picker->value(), std::nullopt);
    EXPECT_EQ(dateField()->text(), tessarine::text::Regional::shortDate(before.date()));

    QTest::mouseClick(box(), Qt::LeftButton);
    ASSERT_TRUE(m_picker->value().has_value());
    EXPECT_GE(*m_picker->value(), before);
    EXPECT_LE(*m_picker->value(), tessarine::text::currentDateTime());
}

// The picker edits the day only: the time of day it was given stays with the value.
TEST_F(NullableDatePickerTest, ChangingTheDayKeepsTheTimeOfDay)
{
    QSignalSpy clicks(m_picker.get(), &NullableDatePicker::clicked);
    m_picker->setValue(easter);
    dateField()->setFocus();
    dateField()->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClick(dateField(), Qt::Key_Up);
    EXPECT_EQ(m_picker->value(), QDateTime(QDate(2005, 3, 28), easter.time()));
    EXPECT_EQ(clicks.count(), 0);

    emit dateField()->calendarWidget()->clicked(QDate(2005, 4, 2));
    EXPECT_EQ(m_picker->value(), QDateTime(QDate(2005, 4, 2), easter.time()));
    EXPECT_EQ(clicks.count(), 1);
}

// Under a frame with a style sheet, which fixes the text's palette when the picker is first
// shown, and emptied before it is shown or after: a picker set later shows its date as a
// text box beside it shows its text, and greyed again when emptied.
TEST(NullableDatePickerColour, ASetPickerShowsItsDateAsEnabledText)
{
    tessarine::text::Regional::setLocaleForTesting(u"en_US"_s);
    for (const bool styled : {false, true}) {
        for (const bool emptiedBeforeShown : {false, true}) {
            SCOPED_TRACE(std::string(styled ? "styled" : "plain")
                         + (emptiedBeforeShown ? ", emptied before shown" : ""));
            QWidget window;
            auto* frame = new QGroupBox(&window);
            frame->setObjectName(u"fraLicensee"_s);
            if (styled)
                frame->setStyleSheet(
                    u"QGroupBox#fraLicensee { border: 1px solid palette(mid); }"_s);
            auto* column = new QVBoxLayout(frame);
            auto* picker = new NullableDatePicker;
            auto* beside = new QLineEdit;
            column->addWidget(picker);
            column->addWidget(beside);
            (new QVBoxLayout(&window))->addWidget(frame);
            const auto empty = [picker] {
                picker->clearToNow();
                picker->setEnabled(false);
            };
            if (emptiedBeforeShown)
                empty();
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            if (!emptiedBeforeShown)
                empty();

            picker->setValue(easter);
            picker->setEnabled(true);
            const QPalette normal = beside->palette();
            EXPECT_EQ(textColour(*picker), normal.color(QPalette::Active, QPalette::Text));
            picker->setValue(std::nullopt);
            EXPECT_EQ(textColour(*picker), normal.color(QPalette::Disabled, QPalette::Text));
        }
    }
    tessarine::text::Regional::setLocaleForTesting(QString());
}

namespace {

// A picker between two text boxes, in an active window, so keys can be typed into it and a
// key that escapes it shows in the box after it.
class TypedDateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tessarine::text::Regional::setLocaleForTesting(u"en_US"_s);
        auto* column = new QVBoxLayout(&m_window);
        m_before = new QLineEdit;
        m_picker = new NullableDatePicker;
        m_after = new QLineEdit;
        for (QWidget* widget : {static_cast<QWidget*>(m_before), static_cast<QWidget*>(m_picker),
                                static_cast<QWidget*>(m_after)})
            column->addWidget(widget);
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }
    void TearDown() override { tessarine::text::Regional::setLocaleForTesting(QString()); }

    QDateEdit* dateField() const { return m_picker->findChild<QDateEdit*>(); }
    bool focusInPicker() const { return m_picker->isAncestorOf(QApplication::focusWidget()); }
    // The picker's value as ISO text, "none" without a date.
    std::string held() const
    {
        const auto value = m_picker->value();
        return value ? value->toString(Qt::ISODate).toStdString() : "none";
    }
    static std::string at(QDate day)
    {
        return QDateTime(day, easter.time()).toString(Qt::ISODate).toStdString();
    }

    // Each key as the user presses it, to whatever holds the focus.
    static void typeKeys(const QString& keys)
    {
        for (const QChar key : keys)
            QTest::keyClicks(QApplication::focusWidget(), QString(key));
    }

    QWidget m_window;
    QLineEdit* m_before = nullptr;
    NullableDatePicker* m_picker = nullptr;
    QLineEdit* m_after = nullptr;
};

}

// Tabbed into, with or without a date, the picker takes the short date typed in full or
// with single digits, keeps the time of day, and no key of it leaves the picker.
TEST_F(TypedDateTest, ADateTypedAfterTabbingInIsThePickersDate)
{
    const struct {
        const char* typed;
        QDate date;
    } cases[] = {
        {"06/14/2024", QDate(2024, 6, 14)}, {"6/14/2024", QDate(2024, 6, 14)},
        {"6/4/2024", QDate(2024, 6, 4)},    {"12/31/1999", QDate(1999, 12, 31)},
        {"1/1/1900", QDate(1900, 1, 1)},
    };
    for (const bool empty : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (empty ? " into an empty picker" : ""));
            m_picker->setValue(easter);
            if (empty)
                m_picker->setValue(std::nullopt);
            m_before->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(m_before, Qt::Key_Tab);
            ASSERT_TRUE(focusInPicker());
            typeKeys(QString::fromLatin1(c.typed));
            EXPECT_TRUE(focusInPicker());
            EXPECT_EQ(held(), at(c.date));
            EXPECT_EQ(m_after->text(), QString());
        }
    }
}

// A click into a part of the date and digits change that part, as picking it would.
TEST_F(TypedDateTest, AClickIntoAPartAndDigitsChangeThatPart)
{
    m_picker->setValue(easter);
    QLineEdit* text = dateField()->findChild<QLineEdit*>();
    const struct {
        int part;  // 0 the month, 1 the day, 2 the year
        QString typed;
        QDate date;
    } cases[] = {
        {0, u"6"_s, QDate(2005, 6, 27)},
        {1, u"4"_s, QDate(2005, 6, 4)},
        {2, u"1999"_s, QDate(1999, 6, 4)},
        {0, u"11"_s, QDate(1999, 11, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const QString shown = text->text();
        qsizetype start = 0;
        for (int part = 0; part < c.part; ++part)
            start = shown.indexOf(u'/', start) + 1;
        // Into the part's first character.
        int x = 0;
        while (x < text->width() && text->cursorPositionAt(QPoint(x, 0)) <= start)
            ++x;
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
        typeKeys(c.typed);
        EXPECT_EQ(held(), at(c.date));
        EXPECT_TRUE(focusInPicker());
    }
    EXPECT_EQ(m_after->text(), QString());
}

// A year shown with two digits takes the year typed in full; two digits typed are a year from
// 1930 to 2029.
TEST_F(TypedDateTest, AYearShownWithTwoDigitsTakesFourTypedOnes)
{
    m_picker->setDisplayFormat(u"M/d/yy"_s);
    const struct {
        const char* typed;
        QDate date;
    } cases[] = {
        {"06/14/2024", QDate(2024, 6, 14)},
        {"6/14/24", QDate(2024, 6, 14)},
        {"6/14/1929", QDate(1929, 6, 14)},
        {"6/14/30", QDate(1930, 6, 14)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        m_picker->setValue(easter);
        m_picker->setFocus(Qt::TabFocusReason);
        typeKeys(QString::fromLatin1(c.typed));
        EXPECT_EQ(held(), at(c.date));
        EXPECT_TRUE(focusInPicker());
    }
}
