/*
 * Tests the FocusLeave hook, which reports validate and lostFocus when the focus leaves a control.
 * The fixture builds a main window with a menu bar, a sorted combo, a text box, a date picker and
 * a button that causes no validation, and it counts the hook's signals for the combo and the
 * picker. Tests move the focus by mouse, keys and setFocus, and check that each real leave reports
 * once. Popups, menus, other windows, disabling, moves inside the picker, deletion and repeated
 * commits report nothing. The last test checks that a handler showing a message box is not run
 * again while the box is open.
 */
#include "platform/ui/combo_box.h"
#include "platform/ui/focus_leave.h"
#include "platform/ui/message_service.h"
#include "platform/ui/nullable_date_picker.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using tessarine::ui::ComboBox;
using tessarine::ui::FocusLeave;

namespace {

// Counts of each hook signal for one control; the count lambdas write into these by reference.
struct Reports {
    int validate = 0;
    int lostFocus = 0;
};

// A window with a menu bar, a pick-list combo, a text box, a date picker and a button that
// causes no validation; the combo and the picker have their hooks counted.
class FocusLeaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A non-native menu bar is drawn inside the window, so QTest can click its title at
        // actionGeometry.
        m_window.menuBar()->setNativeMenuBar(false);
        m_menu = m_window.menuBar()->addMenu(u"&File"_s);
        m_menu->addAction(u"Exit"_s);
        auto* client = new QWidget;
        m_window.setCentralWidget(client);
        auto* column = new QVBoxLayout(client);
        m_combo = new ComboBox(ComboBox::Order::Sorted);
        for (const QString& entry : {u"Colt"_s, u"Ruger"_s})
            m_combo->addEntry(entry);
        m_text = new QLineEdit;
        m_picker = new tessarine::ui::NullableDatePicker;
        m_button = new QPushButton(u"New Person"_s);
        // With validation off for the button, moving the focus to it skips validate.
        tessarine::ui::setCausesValidation(m_button, false);
        for (QWidget* widget : {static_cast<QWidget*>(m_combo), static_cast<QWidget*>(m_text),
                                static_cast<QWidget*>(m_picker), static_cast<QWidget*>(m_button)})
            column->addWidget(widget);
        // Only the combo and the picker are counted; the text box and the button have no counters.
        count(m_combo, m_comboReports);
        count(m_picker, m_pickerReports);
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    static void count(QWidget* control, Reports& reports)
    {
        FocusLeave* hook = FocusLeave::of(control);
        QObject::connect(hook, &FocusLeave::validate, [&reports] { ++reports.validate; });
        QObject::connect(hook, &FocusLeave::lostFocus, [&reports] { ++reports.lostFocus; });
    }

    // Clicks the combo's edit field and asserts that the combo itself then holds the focus.
    void enterCombo()
    {
        QTest::mouseClick(m_combo->lineEdit(), Qt::LeftButton);
        ASSERT_TRUE(m_combo->hasFocus());
    }

    QMainWindow m_window;
    QMenu* m_menu = nullptr;
    ComboBox* m_combo = nullptr;
    QLineEdit* m_text = nullptr;
    tessarine::ui::NullableDatePicker* m_picker = nullptr;
    QPushButton* m_button = nullptr;
    Reports m_comboReports;
    Reports m_pickerReports;
};

}

// A Tab, a click elsewhere and a direct setFocus each add one leave. A Tab from the text box adds
// none, because the combo no longer has the focus.
TEST_F(FocusLeaveTest, EachLeaveReportsOnce)
{
    enterCombo();
    QTest::keyClick(m_combo, Qt::Key_Tab);
    EXPECT_TRUE(m_text->hasFocus());
    EXPECT_EQ(m_comboReports.lostFocus, 1);
    EXPECT_EQ(m_comboReports.validate, 1);

    enterCombo();
    QTest::mouseClick(m_text, Qt::LeftButton);
    EXPECT_EQ(m_comboReports.lostFocus, 2);

    enterCombo();
    m_text->setFocus();
    EXPECT_EQ(m_comboReports.lostFocus, 3);
    QTest::keyClick(m_text, Qt::Key_Tab);
    EXPECT_EQ(m_comboReports.lostFocus, 3);
}

// Each of these takes the focus away and gives it back to the combo; none of them may count as a
// leave.
TEST_F(FocusLeaveTest, LendingTheFocusIsNoLeave)
{
    enterCombo();
    {
        SCOPED_TRACE("the combo's own list");
        m_combo->showPopup();
        // The waits let the popup's show and hide events run before the next step.
        QTest::qWait(20);
        m_combo->hidePopup();
        QTest::qWait(20);
    }
    {
        SCOPED_TRACE("a menu opened from the menu bar");
        const QRect title = m_window.menuBar()->actionGeometry(m_menu->menuAction());
        QTest::mouseClick(m_window.menuBar(), Qt::LeftButton, {}, title.center());
        ASSERT_TRUE(m_menu->isVisible());
        QTest::keyClick(m_menu, Qt::Key_Escape);
        QTest::keyClick(m_window.menuBar(), Qt::Key_Escape);
    }
    {
        SCOPED_TRACE("the keyboard in the menu bar");
        // Alt moves the keyboard into the menu bar, so Escape goes to whatever took the focus.
        QTest::keyClick(m_combo, Qt::Key_Alt);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    {
        SCOPED_TRACE("another window");
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }
    ASSERT_TRUE(m_combo->hasFocus());
    EXPECT_EQ(m_comboReports.lostFocus, 0);
    EXPECT_EQ(m_comboReports.validate, 0);

    // A real leave afterwards still reports, so none of the borrowings above left the hook in a
    // broken state.
    QTest::keyClick(m_combo, Qt::Key_Tab);
    EXPECT_EQ(m_comboReports.lostFocus, 1);
}

// Disabling the control moves the focus without a lostFocus; after it is enabled again, Tab
// reports as usual.
TEST_F(FocusLeaveTest, DisablingTheControlPushesTheFocusOnWithoutALeave)
{
    enterCombo();
    m_combo->setEnabled(false);
    EXPECT_FALSE(m_combo->hasFocus());
    EXPECT_EQ(m_comboReports.lostFocus, 0);

    m_combo->setEnabled(true);
    enterCombo();
    QTest::keyClick(m_combo, Qt::Key_Tab);
    EXPECT_EQ(m_comboReports.lostFocus, 1);
}

TEST_F(FocusLeaveTest, AButtonThatCausesNoValidationGetsOnlyTheLostFocus)
{
    enterCombo();
    QTest::mouseClick(m_button, Qt::LeftButton);
    m_button->setFocus();
    EXPECT_EQ(m_comboReports.lostFocus, 1);
    EXPECT_EQ(m_comboReports.validate, 0);
}

TEST_F(FocusLeaveTest, MovesInsideAPickerAreNoLeave)
{
    // A value is set before the check box is clicked, so the two clicks work on a picker that
    // holds a date.
    m_picker->setValue(QDateTime(QDate(2005, 3, 27), QTime(12, 0)));
    QTest::mouseClick(m_picker->findChild<QCheckBox*>(), Qt::LeftButton);
    QTest::mouseClick(m_picker->findChild<QCheckBox*>(), Qt::LeftButton);
    // Tab from inside the picker stays among its children, as the assertion below checks.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(m_picker->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(m_pickerReports.lostFocus, 0);

    QTest::mouseClick(m_text, Qt::LeftButton);
    EXPECT_EQ(m_pickerReports.lostFocus, 1);
}

// A control deleted while it holds the focus is gone, not left: its hook reports nothing, so
// no save runs on a control half taken down.
TEST_F(FocusLeaveTest, AControlDeletedWithTheFocusReportsNoLeave)
{
    // Typing before the delete gives the combo pending input, so a leave could be reported if the
    // deletion counted as one.
    enterCombo();
    QTest::keyClicks(m_combo, u"x"_s);
    delete m_combo;
    EXPECT_EQ(m_comboReports.lostFocus, 0);
    EXPECT_EQ(m_comboReports.validate, 0);

    // Space goes to the picker's focused child, and the focus is checked to be inside the picker
    // before the delete.
    m_picker->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_TRUE(m_picker->isAncestorOf(QApplication::focusWidget()));
    delete m_picker;
    EXPECT_EQ(m_pickerReports.lostFocus, 0);
}

// A tab switch commits the editor, then hides its page: the hiding is no second leave. Once
// the user works in the editor again, the next leave reports again.
TEST_F(FocusLeaveTest, ACommittedVisitReportsAgainOnlyAfterNewInput)
{
    // A commit reports once, with both signals. A second commit and a real move away then add
    // nothing, because no new input came in between.
    enterCombo();
    tessarine::ui::commitFocusedEditor(&m_window);
    EXPECT_EQ(m_comboReports.lostFocus, 1);
    EXPECT_EQ(m_comboReports.validate, 1);
    tessarine::ui::commitFocusedEditor(&m_window);
    m_text->setFocus();
    EXPECT_EQ(m_comboReports.lostFocus, 1);

    enterCombo();
    tessarine::ui::commitFocusedEditor(&m_window);
    // Input after the commit arms the hook again, so the move to the text box reports a third
    // leave.
    QTest::keyClicks(m_combo, u"x"_s);
    m_text->setFocus();
    EXPECT_EQ(m_comboReports.lostFocus, 3);
}

// The handler's own message box takes the focus away and gives it back; neither that nor a
// commit while the box is open runs the handler again.
TEST_F(FocusLeaveTest, TheHandlerIsNotReenteredWhileItsMessageBoxIsOpen)
{
    // Each lostFocus shows a modal message box, so the handler's run blocks until that box is
    // closed.
    int runs = 0;
    int boxes = 0;
    QObject::connect(FocusLeave::of(m_combo), &FocusLeave::lostFocus, [&] {
        ++runs;
        tessarine::ui::msgBox(u"Invalid name selection."_s);
    });
    // Every 10 ms the timer looks for an open message box. On the first box, it puts the focus
    // back, types and commits two ways to tempt a second run. It also schedules a close of any
    // second box, so a wrong second run cannot hang the test. Then it presses OK.
    auto* answer = new QTimer(&m_window);
    QObject::connect(answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (++boxes == 1) {
            // Closes the box of a handler run again, should there be one.
            QTimer::singleShot(30, [] {
                if (auto* again = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    again->button(QMessageBox::Ok)->click();
            });
            m_combo->setFocus();
            QTest::keyClicks(m_combo, u"x"_s);
            FocusLeave::of(m_combo)->commit();
            tessarine::ui::commitFocusedEditor(&m_window);
        }
        box->button(QMessageBox::Ok)->click();
    });
    answer->start(10);

    enterCombo();
    QTest::keyClick(m_combo, Qt::Key_Tab);
    // One box and one run. After a 20 ms wait the run count is still one, so no late run came
    // after the box closed.
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(runs, 1);
    QTest::qWait(20);
    EXPECT_EQ(runs, 1);
}
