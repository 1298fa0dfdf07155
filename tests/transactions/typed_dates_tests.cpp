#include "person_tabs_fixture.h"

#include "platform/ui/nullable_date_picker.h"
#include "support/date_typing.h"

#include <QApplication>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {
namespace {

using tessarine::testing::DatePart;

// A date picker of the main window: where it is, the column it stores and what that column
// holds in the fixture, and a control beside it to click into.
struct Picker {
    const char* name;
    int tab;
    const char* table;
    const char* column;
    const char* fixtureValue;
    const char* beside;
};

const Picker kPickers[] = {
    {"dtAppraised", 1, "Firearm", "dateCurValue", "'2001-02-03 04:05:06'", "txtAppraisedValue"},
    {"DTPickerRecDate", 2, "Receipt", "Date", "'2003-05-06 14:30:15'", "txtPurchPrice"},
    {"DTPickerDispDate", 3, "Disposition", "Date", "'2004-06-07 09:10:11'", "txtSalesPrice"},
    {"DTPickerDispDOB", 3, "Person", "nonLicenseDOB", "NULL", "txtDispStreet1"},
    {"DTPickerDateCaptured", 0, "Picture", "DateCaptured", "NULL", "txtZoomMultiplier"},
};

// How the user comes into the picker: by Tab, onto its box, or by a click into a part.
enum class Reach { Tab, Month, Day, Year };
enum class Leave { Click, Tab };

std::string describe(const Picker& picker, Reach reach, Leave leave)
{
    const char* reaches[] = {"Tab", "a click on the month", "a click on the day",
                             "a click on the year"};
    return std::string(picker.name) + " reached by " + reaches[int(reach)] + ", left by "
        + (leave == Leave::Click ? "a click" : "Tab");
}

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

    // The picker as the fixture has it, shown on its tab.
    ui::NullableDatePicker* freshPicker(const Picker& picker)
    {
        sql(u"Update "_s + QString::fromLatin1(picker.table) + u" Set "_s
            + QString::fromLatin1(picker.column) + u" = "_s
            + QString::fromLatin1(picker.fixtureValue));
        // The window's copy of the items is read again, as the item is loaded from it.
        collection().items->requery();
        selectItem(1);
        showTab(picker.tab);
        return control<ui::NullableDatePicker>(QString::fromLatin1(picker.name));
    }

    void reach(ui::NullableDatePicker& picker, Reach how)
    {
        if (how == Reach::Tab)
            picker.setFocus(Qt::TabFocusReason);
        else
            tessarine::testing::clickDatePart(picker,
                                              how == Reach::Month     ? DatePart::Month
                                                  : how == Reach::Day ? DatePart::Day
                                                                      : DatePart::Year);
    }

    void leave(const ui::NullableDatePicker& picker, Leave how, const Picker& names)
    {
        if (how == Leave::Click)
            QTest::mouseClick(control(QString::fromLatin1(names.beside)), Qt::LeftButton);
        // Tab goes through the date's parts before it leaves.
        for (int tab = 0; how == Leave::Tab && tab < 4 && inside(picker); ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_FALSE(inside(picker));
    }

    // The stored date, without its time of day; "(Null)" for none. The pictures store theirs
    // as they move on, which choosing the item again does, as a picked date is stored.
    QString storedDay(const Picker& picker)
    {
        if (picker.tab == 0)
            selectItem(1);
        return column(u"Select "_s + QString::fromLatin1(picker.column) + u" from "_s
                      + QString::fromLatin1(picker.table))
            .value(0)
            .left(10);
    }

    static bool inside(const ui::NullableDatePicker& picker)
    {
        return picker.isAncestorOf(QApplication::focusWidget());
    }
};

// However each picker is reached and left, the date typed and shown is the date stored: a
// whole date typed after a click on the day or the year goes on from that part.
TEST_F(TypedDatesTest, EveryPickerStoresTheDateItShows)
{
    for (const Picker& p : kPickers) {
        for (const Reach how : {Reach::Tab, Reach::Month, Reach::Day, Reach::Year}) {
            for (const Leave out : {Leave::Click, Leave::Tab}) {
                SCOPED_TRACE(describe(p, how, out));
                ui::NullableDatePicker* picker = freshPicker(p);
                const QString format = u"M/d/yyyy"_s;
                const QDate before =
                    QDate::fromString(tessarine::testing::shownDate(*picker), format);
                reach(*picker, how);
                tessarine::testing::typeKeys(u"06/14/2024"_s);
                leave(*picker, out, p);
                const QDate typed = how == Reach::Day ? QDate(2024, before.month(), 6)
                    : how == Reach::Year              ? QDate(2024, before.month(), before.day())
                                                      : QDate(2024, 6, 14);
                EXPECT_EQ(tessarine::testing::shownDate(*picker),
                          QLocale(u"en_US"_s).toString(typed, format));
                ASSERT_TRUE(picker->value().has_value());
                EXPECT_EQ(picker->value()->date(), typed);
                EXPECT_EQ(storedDay(p).toStdString(), typed.toString(Qt::ISODate).toStdString());
            }
        }
    }
    EXPECT_EQ(m_messages.texts(), QStringList());
}

// Another month typed, the year rubbed out and the picker left: the box says the date cannot
// be taken, the stored date stays, and the picker shows it again, empty or set; no save stores
// the month typed on the way.
TEST_F(TypedDatesTest, EveryPickerRefusesATextThatShowsNoDate)
{
    for (const Picker& p : kPickers) {
        for (const Leave out : {Leave::Click, Leave::Tab}) {
            SCOPED_TRACE(describe(p, Reach::Year, out));
            ui::NullableDatePicker* picker = freshPicker(p);
            const QString shown = tessarine::testing::shownDate(*picker);
            const std::optional<QDateTime> held = picker->value();
            const QString stored = storedDay(p);
            const ui::MessageRecorder messages;
            tessarine::testing::clickDatePart(*picker, DatePart::Month);
            tessarine::testing::typeKeys(shown.startsWith(u"7/"_s) ? u"8"_s : u"7"_s);
            tessarine::testing::clickDatePart(*picker, DatePart::Year);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            leave(*picker, out, p);
            EXPECT_EQ(messages.texts(),
                      QStringList{u"Invalid date.  Type a date such as 6/14/2024 or pick one "
                                  u"from the calendar."_s});
            EXPECT_EQ(tessarine::testing::shownDate(*picker), shown);
            EXPECT_EQ(picker->value(), held);
            EXPECT_EQ(storedDay(p), stored);
        }
    }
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
