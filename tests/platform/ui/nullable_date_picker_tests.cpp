#include "platform/text/regional.h"
#include "platform/ui/nullable_date_picker.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QSignalSpy>
#include <QTest>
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
    EXPECT_FALSE(dateField()->isEnabled());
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
