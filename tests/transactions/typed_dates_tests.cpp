#include "person_tabs_fixture.h"

#include "platform/ui/nullable_date_picker.h"

#include <QApplication>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {
namespace {

// Item 1 with an appraisal date, a receipt and a disposition dated, a buyer without a date of
// birth and a picture without a date taken: the main window's date pickers, some holding a
// date and some empty.
class TypedDatesTest : public testing::PersonTabsFixture {
protected:
    void SetUp() override
    {
        PersonTabsFixture::SetUp();
        const QString picture = folder() + u"/front.png"_s;
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(picture, "PNG"));
        loadWith(u"Insert into Firearm (SeqKey, Manufacturer, dateCurValue) values "
                 u"(1, 'Colt', '2001-02-03 04:05:06');"
                 u"Insert into Person (SeqKey, lastName, firstName, Street1) values "
                 u"(1, 'Baker', 'Ann', '1 Elm');"
                 u"Insert into Receipt values (1, 1, '2003-05-06 14:30:15', 250.5);"
                 u"Insert into Disposition values (1, 1, '2004-06-07 09:10:11', 300);"
                 u"Insert into Picture (ItemSeqKey, ItemPicture, DateCaptured) values "
                 u"(1, '"_s
                 + picture + u"', NULL)"_s);
        selectItem(1);
    }

    // Each key as the user presses it, to whatever holds the focus, which none of them moves
    // out of the picker.
    static void typeInto(const QWidget* picker, const QString& keys)
    {
        for (const QChar key : keys) {
            QTest::keyClicks(QApplication::focusWidget(), QString(key));
            ASSERT_TRUE(picker->isAncestorOf(QApplication::focusWidget()))
                << "after " << key.toLatin1();
        }
    }
};

// Tabbed into, typed into and left with the keys alone, every picker holds the date typed and
// stores it as a date picked is stored; no key of it reaches another control.
TEST_F(TypedDatesTest, EveryPickerTakesADateTypedWithTheKeysAlone)
{
    const struct {
        const char* picker;
        int tab;
        QString stored;
    } cases[] = {
        {"dtAppraised", 1, u"Select dateCurValue from Firearm"_s},
        {"DTPickerRecDate", 2, u"Select Date from Receipt"_s},
        {"DTPickerDispDate", 3, u"Select Date from Disposition"_s},
        {"DTPickerDispDOB", 3, u"Select nonLicenseDOB from Person"_s},
        {"DTPickerDateCaptured", 0, u"Select DateCaptured from Picture"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picker);
        showTab(c.tab);
        auto* picker = control<ui::NullableDatePicker>(QString::fromLatin1(c.picker));
        picker->setFocus(Qt::TabFocusReason);
        typeInto(picker, u"06/14/2024"_s);
        for (int tab = 0; tab < 4 && picker->isAncestorOf(QApplication::focusWidget()); ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_FALSE(picker->isAncestorOf(QApplication::focusWidget()));
        ASSERT_TRUE(picker->value().has_value());
        EXPECT_EQ(picker->value()->date(), QDate(2024, 6, 14));
        // The picture's date is stored as the pictures move on, as a picked one is.
        if (c.tab == 0)
            m_window->close();
        EXPECT_TRUE(column(c.stored).value(0).startsWith(u"2024-06-14"_s))
            << column(c.stored).value(0).toStdString();
    }
    EXPECT_EQ(m_messages.texts(), QStringList());
}

// The window opens on an item without a disposition, which empties the Disposition tab; the
// next item's buyer has a date of birth.
class DateOfBirthShownTest : public testing::PersonTabsFixture {
protected:
    void SetUp() override
    {
        PersonTabsFixture::SetUp();
        loadWith(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt'), (2, 'Ruger');"
                 u"Insert into Person (SeqKey, lastName, firstName, Street1, nonLicenseDOB) "
                 u"values (1, 'Baker', 'Ann', '1 Elm', '1970-03-04 00:00:00');"
                 u"Insert into Disposition values (2, 1, '2004-06-07 09:10:11', 300)"_s);
    }
};

// A date of birth set after the tab was emptied shows as the text beside it does, not greyed.
TEST_F(DateOfBirthShownTest, ASetDateOfBirthShowsAsEnabledText)
{
    showTab(3);
    selectItem(2);
    auto* dob = control<ui::NullableDatePicker>(u"DTPickerDispDOB"_s);
    ASSERT_TRUE(dob->isEnabled());
    ASSERT_EQ(dob->value(), QDateTime(QDate(1970, 3, 4), QTime(0, 0)));
    const QPalette beside = control<QLineEdit>(u"txtDispStreet1"_s)->palette();
    const QPalette shown = dob->findChild<QDateEdit*>()->findChild<QLineEdit*>()->palette();
    EXPECT_EQ(shown.color(QPalette::Active, QPalette::Text),
              beside.color(QPalette::Active, QPalette::Text));
    EXPECT_NE(shown.color(QPalette::Active, QPalette::Text),
              beside.color(QPalette::Disabled, QPalette::Text));
}

}
}
