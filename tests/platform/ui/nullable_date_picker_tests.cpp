#include "platform/text/regional.h"
#include "platform/ui/message_service.h"
#include "platform/ui/nullable_date_picker.h"
#include "support/date_typing.h"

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
using tessarine::testing::DatePart;
using tessarine::testing::typeKeys;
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

// A click into a part of the date, wherever it falls in the part, and digits change that
// part, as picking it would; a whole date typed after it goes on from that part.
TEST_F(TypedDateTest, AClickIntoAPartAndDigitsChangeThatPart)
{
    m_picker->setValue(easter);
    const struct {
        DatePart part;
        QString typed;
        QDate date;
    } cases[] = {
        {DatePart::Month, u"6"_s, QDate(2005, 6, 27)},
        {DatePart::Day, u"4"_s, QDate(2005, 6, 4)},
        {DatePart::Year, u"1999"_s, QDate(1999, 6, 4)},
        {DatePart::Month, u"11"_s, QDate(1999, 11, 4)},
        {DatePart::Year, u"24"_s, QDate(2024, 11, 4)},
        {DatePart::Month, u"06/14/2024"_s, QDate(2024, 6, 14)},
        // The day takes 06, the year 14 and then 2024.
        {DatePart::Day, u"06/14/2024"_s, QDate(2024, 6, 6)},
        {DatePart::Year, u"06/14/1999"_s, QDate(1999, 6, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        tessarine::testing::clickDatePart(*m_picker, c.part);
        typeKeys(c.typed);
        EXPECT_EQ(held(), at(c.date));
        EXPECT_EQ(tessarine::testing::shownDate(*m_picker),
                  tessarine::text::Regional::shortDate(c.date));
        EXPECT_TRUE(focusInPicker());
    }
    EXPECT_EQ(m_after->text(), QString());
}

// A click into the date of a window that is not active selects the part clicked, also once
// the click has brought the window forward.
TEST_F(TypedDateTest, AClickIntoAnInactiveWindowSelectsThePartClicked)
{
    m_picker->setValue(easter);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    tessarine::testing::clickDatePart(*m_picker, DatePart::Year);
    m_window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    typeKeys(u"1999"_s);
    EXPECT_EQ(held(), at(QDate(1999, 3, 27)));
}

// The year takes the year typed in full, whether it shows two digits or four; one or two
// digits typed are a year from 1930 to 2029, and every key leaves a date on show.
TEST_F(TypedDateTest, TheYearTakesFourTypedDigitsOrTwo)
{
    const struct {
        const char* typed;
        QDate date;
    } cases[] = {
        {"06/14/2024", QDate(2024, 6, 14)}, {"6/14/24", QDate(2024, 6, 14)},
        {"6/14/1929", QDate(1929, 6, 14)},  {"6/14/30", QDate(1930, 6, 14)},
        {"6/14/7", QDate(2007, 6, 14)},     {"6/14/202", QDate(2020, 6, 14)},
    };
    for (const char* format : {"M/d/yy", "M/d/yyyy"}) {
        m_picker->setDisplayFormat(QString::fromLatin1(format));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(format) + " " + c.typed);
            m_picker->setValue(easter);
            m_picker->setFocus(Qt::TabFocusReason);
            typeKeys(QString::fromLatin1(c.typed));
            EXPECT_EQ(held(), at(c.date));
            EXPECT_EQ(tessarine::testing::shownDate(*m_picker),
                      QLocale(u"en_US"_s).toString(c.date, QString::fromLatin1(format)));
            EXPECT_TRUE(focusInPicker());
        }
    }
}

// A text that shows no date, left by a click elsewhere, by Tab or by Enter, is refused with a
// box: the picker holds and shows again what it held before the typing, ticked or empty.
TEST_F(TypedDateTest, ATextThatShowsNoDateIsRefusedWithABox)
{
    const struct {
        const char* label;
        DatePart part;
        QString typed;
    } texts[] = {
        {"a year rubbed out", DatePart::Year, u"\b"_s},
        {"a year before the calendar's", DatePart::Year, u"0614"_s},
        {"year 0", DatePart::Year, u"0000"_s},
        {"a month begun", DatePart::Month, u"0"_s},
        {"a day begun", DatePart::Day, u"0"_s},
    };
    enum class Leave { Click, Tab, Enter };
    const QString refusal = u"Invalid date.  Type a date such as 6/14/2024 or pick one from the "
                            u"calendar."_s;
    const QDateTime april(QDate(2005, 4, 5), easter.time());
    for (const auto& t : texts) {
        for (const Leave leave : {Leave::Click, Leave::Tab, Leave::Enter}) {
            for (const bool empty : {false, true}) {
                const tessarine::ui::MessageRecorder messages;
                SCOPED_TRACE(std::string(t.label) + " left by "
                             + (leave == Leave::Click     ? "a click"
                                    : leave == Leave::Tab ? "Tab"
                                                          : "Enter")
                             + (empty ? ", empty" : ""));
                m_picker->setValue(april);
                if (empty)
                    m_picker->setValue(std::nullopt);
                m_after->setFocus(Qt::OtherFocusReason);
                tessarine::testing::clickDatePart(*m_picker, t.part);
                typeKeys(t.typed);
                if (leave == Leave::Click)
                    QTest::mouseClick(m_after, Qt::LeftButton);
                else if (leave == Leave::Enter)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                // Tab goes through the date's parts before it leaves.
                for (int tab = 0; leave == Leave::Tab && tab < 3 && focusInPicker(); ++tab)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_EQ(messages.texts(), QStringList{refusal});
                EXPECT_EQ(m_picker->value(), empty ? std::nullopt : std::optional(april));
                EXPECT_EQ(tessarine::testing::shownDate(*m_picker), u"4/5/2005"_s);
                EXPECT_EQ(focusInPicker(), leave == Leave::Enter);
                EXPECT_EQ(m_after->text(), QString());
            }
        }
    }
}
