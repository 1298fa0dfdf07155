/*
 * Tests FFLDataWindow, which shows the session's licence data in named child widgets and copies
 * them back into it when saved. Save, or Enter in a box, stores every box as typed; only the
 * expiration date and the period are converted. After saving, the window deletes itself. The
 * expiration picker changes the date only and keeps the stored time of day. An emptied picker
 * keeps the old expiration, and text that shows no date is refused with a box. Cancel, Escape, the
 * close box and a read-only user all leave the data unchanged.
 */
#include "core/ffl_data.h"
#include "data/licence_data.h"
#include "core/ffl_data_window.h"
#include "core_windows_fixture.h"
#include "platform/files/line_file.h"
#include "platform/text/regional.h"
#include "platform/ui/message_service.h"
#include "platform/ui/nullable_date_picker.h"
#include "support/date_typing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tessarine::core {
namespace {

using data::LicenceData;

// Seeds the licence with a few values before building the window, so the window starts from known
// data.
class FFLDataWindowTest : public testing::CoreWindowsTest {
protected:
    void SetUp() override
    {
        CoreWindowsTest::SetUp();
        LicenceData& licence = m_session.licence();
        licence.setLicenseeLastName(u"Smith"_s);
        licence.setLicenceNumber(u"1-23-456"_s);
        licence.setExpirationDate(QDateTime(QDate(2030, 5, 1), QTime(14, 30, 5)));
        licence.setExpirationWarning(true);
        licence.setWarningDays(30);
        licence.setMailingZip(u"62702"_s);
        m_window = new FFLDataWindow(m_session);
        m_window->show();
    }
    void TearDown() override
    {
        // The window may already have deleted itself after a save. The QPointer is then null, and
        // deleting null does nothing.
        delete m_window;
        CoreWindowsTest::TearDown();
    }

    // Widgets are found by object name. An unknown name returns null.
    QLineEdit* box(const char* name) const
    {
        return m_window->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    // Returns the checkbox that turns the expiration warning on or off.
    QCheckBox* warning() const { return m_window->findChild<QCheckBox*>(u"chkExpWarning"_s); }
    ui::NullableDatePicker* expiration() const
    {
        return m_window->findChild<ui::NullableDatePicker*>(u"dtExpirationDate"_s);
    }
    // Types another day into the picker, as the user does.
    void pickDay(QDate day) const { expiration()->findChild<QDateEdit*>()->setDate(day); }
    void click(const char* button) const
    {
        m_window->findChild<QAbstractButton*>(QString::fromLatin1(button))->click();
    }

    // QPointer becomes null when the window deletes itself, which lets the tests detect that
    // deletion.
    QPointer<FFLDataWindow> m_window;
};

// The premises ZIP was never set, so its box is empty. The title begins with a space.
TEST_F(FFLDataWindowTest, ShowsTheLicenceData)
{
    EXPECT_EQ(m_window->windowTitle(), u" Tessarine FFL Data"_s);
    EXPECT_EQ(box("txtLicenseeLastName")->text(), u"Smith"_s);
    EXPECT_EQ(box("txtLicenseNumber")->text(), u"1-23-456"_s);
    EXPECT_EQ(box("txtMailingZip")->text(), u"62702"_s);
    EXPECT_EQ(box("txtPremiseZip")->text(), QString());
    EXPECT_EQ(expiration()->value(), QDateTime(QDate(2030, 5, 1), QTime(14, 30, 5)));
    EXPECT_TRUE(warning()->isChecked());
    EXPECT_EQ(box("txtExpirationWarningPeriod")->text(), u"30"_s);
    EXPECT_TRUE(box("txtExpirationWarningPeriod")->isEnabled());
    EXPECT_EQ(expiration()->toolTip(), u"If not checked, there is no date selected."_s);
}

// Blanks in a box are kept. The picked day keeps the stored time 14:30:05. Unticking the warning
// disables the period box, but its text is still saved.
TEST_F(FFLDataWindowTest, SaveHandsEveryBoxToTheLicenceDataAsTyped)
{
    box("txtLicenseeFirstName")->setText(u"  John "_s);
    box("txtPremiseStreet1")->setText(u"1 Main St"_s);
    box("txtMailingCity")->setText(u"Capital City"_s);
    box("txtLicenseType")->setText(u"03"_s);
    pickDay(QDate(2031, 6, 2));
    QTest::mouseClick(warning(), Qt::LeftButton);
    EXPECT_FALSE(box("txtExpirationWarningPeriod")->isEnabled());
    box("txtExpirationWarningPeriod")->setText(u"45"_s);
    click("cmdSave");

    const LicenceData& licence = m_session.licence();
    EXPECT_EQ(licence.licenseeFirstName(), u"  John "_s);
    EXPECT_EQ(licence.licenseeLastName(), u"Smith"_s);
    EXPECT_EQ(licence.premisesStreet1(), u"1 Main St"_s);
    EXPECT_EQ(licence.mailingCity(), u"Capital City"_s);
    EXPECT_EQ(licence.licenceType(), u"03"_s);
    EXPECT_EQ(licence.expirationDate(), QDateTime(QDate(2031, 6, 2), QTime(14, 30, 5)));
    EXPECT_FALSE(licence.expirationWarning());
    EXPECT_EQ(licence.warningDays(), 45);  // stored though its box was disabled
    // Runs the pending deferred delete from Save, so the self-deletion can be seen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window.isNull());
}

// The typed period rounds half to even. Text that is not a number, and values outside the qint16
// range, leave the stored 30 unchanged instead of writing 0 as the file reader does.
TEST_F(FFLDataWindowTest, ThePeriodIsRoundedHalfToEvenOrKeptWhenItIsNoWhole16BitNumber)
{
    const std::pair<const char*, qint16> cases[] = {{"7.5", 8},      {"6.5", 6},  {"-12", -12},
                                                    {"", 30},        {"ten", 30}, {"40000", 30},
                                                    {"32767", 32767}};
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed);
        // The stored period is reset to 30 before each case, so a kept value can be told apart
        // from a stored one.
        m_session.licence().setWarningDays(30);
        delete m_window;
        m_window = new FFLDataWindow(m_session);
        box("txtExpirationWarningPeriod")->setText(QString::fromLatin1(typed));
        click("cmdSave");
        EXPECT_EQ(m_session.licence().warningDays(), stored);
    }
}

// The collector types the new expiration with the keys alone and saves it with Enter.
TEST_F(FFLDataWindowTest, AnExpirationTypedAndSavedWithEnterIsStored)
{
    // The window must be active before keys typed through QTest reach the focused widget.
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    expiration()->setFocus(Qt::TabFocusReason);
    for (const QChar key : u"06/14/2032"_s)
        QTest::keyClicks(QApplication::focusWidget(), QString(key));
    EXPECT_TRUE(expiration()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(m_session.licence().expirationDate(),
              QDateTime(QDate(2032, 6, 14), QTime(14, 30, 5)));
    // The licence type box stays empty, which shows that the typed keys went into the picker.
    EXPECT_EQ(box("txtLicenseType")->text(), QString());
}

// Reached by Tab or by a click on a part, left by a click on the licence type or by Tab, and
// saved with the Save button: the expiration stored is the one shown. A text that shows no
// date is refused with a box, and the expiration saved before stays.
TEST_F(FFLDataWindowTest, TheExpirationShownIsTheExpirationSaved)
{
    using tessarine::testing::DatePart;
    // Typing starts at the clicked part of the date. From the day part the same keys give
    // 2024-05-06, and from the year part 2024-05-01. Erasing the year or typing a lone 0 as the
    // month leaves no valid date, so the entry is refused.
    const struct {
        std::optional<DatePart> clicked;  // none: reached by Tab
        QString typed;
        std::optional<QDate> saved;  // none: refused
    } cases[] = {
        {std::nullopt, u"06/14/2024"_s, QDate(2024, 6, 14)},
        {DatePart::Month, u"06/14/2024"_s, QDate(2024, 6, 14)},
        {DatePart::Day, u"06/14/2024"_s, QDate(2024, 5, 6)},
        {DatePart::Year, u"06/14/2024"_s, QDate(2024, 5, 1)},
        {DatePart::Year, u"\b"_s, std::nullopt},
        {DatePart::Month, u"0"_s, std::nullopt},
    };
    const QDateTime before(QDate(2030, 5, 1), QTime(14, 30, 5));
    for (const auto& c : cases) {
        // Each case runs twice, once leaving the picker by Tab and once by clicking another box,
        // and each run gets a new window.
        for (const bool byTab : {false, true}) {
            SCOPED_TRACE(c.typed.toStdString() + (byTab ? ", left by Tab" : ", left by a click"));
            m_session.licence().setExpirationDate(before);
            delete m_window;
            m_window = new FFLDataWindow(m_session);
            m_window->show();
            m_window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
            const ui::MessageRecorder messages;
            if (c.clicked)
                tessarine::testing::clickDatePart(*expiration(), *c.clicked);
            else
                expiration()->setFocus(Qt::TabFocusReason);
            tessarine::testing::typeKeys(c.typed);
            // Tab is pressed at most four times, stopping as soon as focus leaves the picker's
            // inner widgets.
            if (byTab)
                for (int tab = 0;
                     tab < 4 && expiration()->isAncestorOf(QApplication::focusWidget()); ++tab)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            else
                QTest::mouseClick(box("txtLicenseType"), Qt::LeftButton);
            // The picker's text is captured before Save, so the test can check that the date shown
            // matches the one stored.
            const QString shown = tessarine::testing::shownDate(*expiration());
            QTest::mouseClick(m_window->findChild<QAbstractButton*>(u"cmdSave"_s), Qt::LeftButton);
            // A refused case expects the earlier expiration both in the picker and in the licence
            // data.
            const QDate saved = c.saved.value_or(before.date());
            EXPECT_EQ(shown, text::Regional::shortDate(saved));
            EXPECT_EQ(m_session.licence().expirationDate(), QDateTime(saved, before.time()));
            EXPECT_EQ(messages.texts().size(), c.saved ? 0 : 1);
            EXPECT_EQ(box("txtLicenseType")->text(), QString());
        }
    }
}

// Unticking the picker's own checkbox clears its value. Save then keeps the stored expiration but
// still stores the other boxes.
TEST_F(FFLDataWindowTest, AnEmptiedPickerKeepsTheExpiration)
{
    pickDay(QDate(2031, 6, 2));
    QTest::mouseClick(expiration()->findChild<QCheckBox*>(), Qt::LeftButton);
    ASSERT_FALSE(expiration()->value().has_value());
    box("txtLicenseType")->setText(u"06"_s);
    click("cmdSave");
    EXPECT_EQ(m_session.licence().expirationDate(), QDateTime(QDate(2030, 5, 1), QTime(14, 30, 5)));
    EXPECT_EQ(m_session.licence().licenceType(), u"06"_s);
}

TEST_F(FFLDataWindowTest, CancelEscapeAndTheCloseBoxLeaveTheLicenceDataAlone)
{
    // The value of way selects the exit: 0 is Cancel, 1 is Escape in a box and 2 is closing the
    // window.
    for (const int way : {0, 1, 2}) {
        SCOPED_TRACE(way);
        delete m_window;
        m_window = new FFLDataWindow(m_session);
        m_window->show();
        box("txtLicenseeLastName")->setText(u"Jones"_s);
        QTest::mouseClick(warning(), Qt::LeftButton);
        box("txtExpirationWarningPeriod")->setText(u"5"_s);
        if (way == 0)
            click("cmdCancel");
        else if (way == 1)
            QTest::keyClick(box("txtLicenseeLastName"), Qt::Key_Escape);
        else
            m_window->close();
        EXPECT_EQ(m_session.licence().licenseeLastName(), u"Smith"_s);
        EXPECT_TRUE(m_session.licence().expirationWarning());
        EXPECT_EQ(m_session.licence().warningDays(), 30);
        EXPECT_FALSE(m_window->isVisible());
    }
}

// Enter in a box saves. Release then writes FFL.ini, and the date line carries the stored time in
// en_US form.
TEST_F(FFLDataWindowTest, EnterSavesAndTheSavedDataReachFFLiniAtRelease)
{
    box("txtLicenseNumber")->setText(u"9-87-654"_s);
    QTest::keyClick(box("txtLicenseNumber"), Qt::Key_Return);
    EXPECT_EQ(m_session.licence().licenceNumber(), u"9-87-654"_s);

    ui::MessageRecorder messages;
    releaseLicence(m_session);
    const QStringList lines = files::readLines(file(u"FFL.ini"_s));
    ASSERT_GE(lines.size(), 19);
    EXPECT_EQ(lines.at(1), u"LicenseeLastName=Smith"_s);
    EXPECT_EQ(lines.at(4), u"LicenseNumber=9-87-654"_s);
    EXPECT_EQ(lines.at(5), u"ExpirationDate=5/1/2030 2:30:05 PM"_s);
    // The licence was dropped at release, so this value comes from the file that was just written.
    EXPECT_EQ(m_session.licence().licenceNumber(), u"9-87-654"_s);  // made anew from the file
    EXPECT_EQ(messages.texts(), QStringList());
}

// For a read-only user, Save closes the window and stores nothing.
TEST_F(FFLDataWindowTest, AReadOnlyUserSavesNothing)
{
    m_session.setAccessLevel(data::AccessLevel::ReadOnly);
    box("txtLicenseeLastName")->setText(u"Jones"_s);
    click("cmdSave");
    EXPECT_EQ(m_session.licence().licenseeLastName(), u"Smith"_s);
    EXPECT_FALSE(m_window->isVisible());
}

}
}
