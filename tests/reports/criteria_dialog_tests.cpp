/*
 * Drives ReportCriteriaDialog the way a user would. Picks go through pick(), which emits
 * activated, so the dialog's chain of enabling boxes runs as it does for real clicks. Callbacks
 * registered with whenShown act on the dialog once it is shown. That puts them inside the modal
 * loop of exec() or of openReportRows, which blocks until the callback clicks or keys the dialog
 * shut. The later tests then check what openReportRows opened from the chosen criteria. They also
 * check which messages m_messages recorded, including the one message an invalid build gives.
 */
#include "reports/open_report_recordset.h"
#include "reports/report_criteria_dialog.h"
#include "reports/report_query.h"

#include "reports/reports_fixture.h"
#include "support/modal_answer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tessarine;
using namespace tessarine::reports;
using namespace Qt::StringLiterals;
using tessarine::testing::whenShown;

namespace {

// Picks an entry as the user does.
void pick(QComboBox* box, const QString& entry)
{
    // findText returns -1 when the entry is not offered. The assertion then returns from pick
    // alone, not from the test, so the test goes on and later expectations report the consequence.
    const int index = box->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt sends only for user interaction. Emitting
    // it by hand gives the dialog the same signal a user's pick would.
    emit box->activated(index);
}

// findChild returns nullptr when no push button has that object name, and the callers dereference
// the result at once, so the name must match the dialog's button.
QPushButton* button(QWidget* dialog, const QString& name)
{
    return dialog->findChild<QPushButton*>(name);
}

// The tests pass m_report to openReportRows as the recordset to open. The session and the message
// log come from ReportsFixture.
class CriteriaDialogTest : public reports::testing::ReportsFixture {
protected:
    db::Recordset& report() { return m_report; }

    db::Recordset m_report;
};

// The dialog has four sort rows and three filter rows, and only the first field box of each set
// starts enabled. criteria() on an untouched dialog reads back empty strings.
TEST_F(CriteriaDialogTest, OpensOnlyTheFirstColumnBoxesAndShowsNothingChosen)
{
    ReportCriteriaDialog dialog;
    dialog.addColumns({u"Manufacturer"_s, u"DispDate"_s});
    EXPECT_EQ(dialog.windowTitle(), u"Criteria"_s);
    EXPECT_EQ(dialog.objectName(), u"frmReportCriteria"_s);
    // cancelled stays true until OK is pressed, so a dialog dismissed any other way reads as
    // cancelled.
    EXPECT_TRUE(dialog.cancelled);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dialog.sortFieldBox(i)->isEnabled(), i == 0);
        EXPECT_FALSE(dialog.sortOrderBox(i)->isEnabled());
        EXPECT_EQ(dialog.sortFieldBox(i)->currentIndex(), -1);
        EXPECT_EQ(entries(dialog.sortFieldBox(i)), (QStringList{u"Manufacturer"_s, u"DispDate"_s}));
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialog.filterFieldBox(i)->isEnabled(), i == 0);
        EXPECT_FALSE(dialog.comparisonBox(i)->isEnabled());
        EXPECT_FALSE(dialog.filterValueBox(i)->isEnabled());
        EXPECT_EQ(entries(dialog.comparisonBox(i)), (QStringList{u"="_s, u"<"_s, u">"_s, u"<>"_s}));
    }
    EXPECT_FALSE(dialog.joinBox(0)->isEnabled());
    EXPECT_EQ(entries(dialog.joinBox(1)), (QStringList{u"And"_s, u"Or"_s}));
    const ReportCriteria empty = dialog.criteria();
    EXPECT_EQ(empty.sorts[0].field, QString());
    EXPECT_EQ(empty.filters[0].op, QString());
    EXPECT_EQ(
        dialog.findChild<QLabel*>(u"lblHint1"_s)->text(),
        u"Hint1:  To select only firearms that are in your possession, set Filter By: criteria to DispDate = Null"_s);
    EXPECT_EQ(
        dialog.findChild<QLabel*>(u"Label4"_s)->text(),
        u"Hint3:  To select an individual firearm, set Filter By: criteria to = its serial number."_s);
    // An enabled box and a disabled one differ in their Base colour as well as in isEnabled.
    EXPECT_NE(dialog.sortFieldBox(0)->palette().color(QPalette::Base),
              dialog.sortFieldBox(1)->palette().color(QPalette::Base));
}

TEST_F(CriteriaDialogTest, EachPickOpensTheNextBoxOfItsRow)
{
    ReportCriteriaDialog dialog;
    dialog.addColumns({u"Manufacturer"_s, u"DispDate"_s});

    pick(dialog.sortFieldBox(0), u"Manufacturer"_s);
    EXPECT_TRUE(dialog.sortOrderBox(0)->isEnabled());
    EXPECT_EQ(dialog.sortOrderBox(0)->currentText(), u"ASC"_s);
    EXPECT_TRUE(dialog.sortFieldBox(1)->isEnabled());
    EXPECT_EQ(dialog.sortOrderBox(0)->palette().color(QPalette::Base),
              dialog.sortFieldBox(0)->palette().color(QPalette::Base));
    pick(dialog.sortOrderBox(0), u"DESC"_s);
    // Re-picking the field after DESC was chosen sets the order back to ASC, so criteria() reports
    // sort 0 as DispDate ascending.
    pick(dialog.sortFieldBox(0), u"DispDate"_s);
    EXPECT_EQ(dialog.sortOrderBox(0)->currentText(), u"ASC"_s);
    for (int i = 1; i < 4; ++i)
        pick(dialog.sortFieldBox(i), u"Manufacturer"_s);
    pick(dialog.sortOrderBox(3), u"DESC"_s);

    pick(dialog.filterFieldBox(0), u"DispDate"_s);
    EXPECT_TRUE(dialog.comparisonBox(0)->isEnabled());
    EXPECT_FALSE(dialog.filterValueBox(0)->isEnabled());
    pick(dialog.comparisonBox(0), u"="_s);
    EXPECT_TRUE(dialog.filterValueBox(0)->isEnabled());
    EXPECT_FALSE(dialog.joinBox(0)->isEnabled());
    // Any edit of the value opens the join box, even one that leaves it empty. filters[0].value
    // then reads back as an empty string.
    dialog.filterValueBox(0)->setText(u"x"_s);
    dialog.filterValueBox(0)->clear();
    EXPECT_TRUE(dialog.joinBox(0)->isEnabled());
    EXPECT_FALSE(dialog.filterFieldBox(1)->isEnabled());
    // A row's field box opens only after the join before it is picked. connectors[i] below joins
    // filter i to filter i + 1.
    pick(dialog.joinBox(0), u"Or"_s);
    EXPECT_TRUE(dialog.filterFieldBox(1)->isEnabled());
    pick(dialog.filterFieldBox(1), u"Manufacturer"_s);
    pick(dialog.comparisonBox(1), u"<>"_s);
    dialog.filterValueBox(1)->setText(u"Colt"_s);
    pick(dialog.joinBox(1), u"And"_s);
    pick(dialog.filterFieldBox(2), u"Manufacturer"_s);
    pick(dialog.comparisonBox(2), u"="_s);
    dialog.filterValueBox(2)->setText(u"Colt"_s);

    const ReportCriteria c = dialog.criteria();
    EXPECT_EQ(c.sorts[0].field, u"DispDate"_s);
    EXPECT_EQ(c.sorts[3].order, u"DESC"_s);
    EXPECT_EQ(c.filters[0].value, QString());
    EXPECT_EQ(c.connectors[0], u"Or"_s);
    EXPECT_EQ(c.filters[1].op, u"<>"_s);
    EXPECT_EQ(c.connectors[1], u"And"_s);
    EXPECT_EQ(c.filters[2].value, u"Colt"_s);
}

// Escape leaves the dialog open. Return presses OK while focus is in a combo box, but Return on
// the focused Cancel button presses Cancel.
TEST_F(CriteriaDialogTest, EnterPressesOkAndEscapeDoesNothing)
{
    ReportCriteriaDialog dialog;
    dialog.addColumns({u"Manufacturer"_s});
    bool escapeKeptItOpen = false;
    whenShown(u"frmReportCriteria"_s, [&](QWidget* shown) {
        QTest::keyClick(shown, Qt::Key_Escape);
        // Visibility is read right after the Escape key, while still inside exec's loop.
        escapeKeptItOpen = shown->isVisible();
        auto* box = static_cast<ReportCriteriaDialog*>(shown)->filterFieldBox(0);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
    });
    // exec returns only after the callback's Return key has closed the dialog.
    dialog.exec();
    EXPECT_TRUE(escapeKeptItOpen);
    EXPECT_FALSE(dialog.cancelled);

    ReportCriteriaDialog second;
    whenShown(u"frmReportCriteria"_s, [](QWidget* shown) {
        QPushButton* cancel = button(shown, u"CancelButton"_s);
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Return);
    });
    second.exec();
    EXPECT_TRUE(second.cancelled);
}

// The choices made in the dialog become a filter and a sort on the recordset. The expected rows
// come back in descending SerialNo order, with no message and no modal widget left open.
TEST_F(CriteriaDialogTest, OkOpensTheRecordsetOnTheChosenCriteria)
{
    whenShown(u"frmReportCriteria"_s, [](QWidget* shown) {
        auto* dialog = static_cast<ReportCriteriaDialog*>(shown);
        pick(dialog->filterFieldBox(0), u"Manufacturer"_s);
        pick(dialog->comparisonBox(0), u"<>"_s);
        // keyClicks types character by character, so the line edit sees the same edits a user's
        // typing makes.
        QTest::keyClicks(dialog->filterValueBox(0), u"colt"_s);
        pick(dialog->sortFieldBox(0), u"SerialNo"_s);
        pick(dialog->sortOrderBox(0), u"DESC"_s);
        button(shown, u"OKButton"_s)->click();
    });
    // openReportRows shows the criteria dialog for this caller and waits in its modal loop until
    // the callback clicks OK.
    openReportRows(m_session, report(), DescriptionCaller);
    ASSERT_TRUE(report().isOpen());
    EXPECT_EQ(column(report(), u"SerialNo"_s), (QStringList{u"W200"_s, u"OB1"_s, u"L-4 \"x\""_s}));
    EXPECT_TRUE(m_messages.texts().isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Cancel and the close box both discard the sort picked in the dialog. The recordset opens on the
// base query unchanged, with its trailing space and no Order by.
TEST_F(CriteriaDialogTest, CancelAndTheCloseBoxOpenTheWholeBaseQuery)
{
    for (const bool closeBox : {false, true}) {
        whenShown(u"frmReportCriteria"_s, [closeBox](QWidget* shown) {
            auto* dialog = static_cast<ReportCriteriaDialog*>(shown);
            pick(dialog->sortFieldBox(0), u"SerialNo"_s);
            if (closeBox)
                shown->close();
            else
                button(shown, u"CancelButton"_s)->click();
        });
        openReportRows(m_session, report(), CandRCriteriaCaller);
        ASSERT_TRUE(report().isOpen());
        EXPECT_EQ(report().source(), u"Select * From rptCandR1 "_s);
        EXPECT_EQ(report().recordCount(), 4);
    }
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(CriteriaDialogTest, AFailedBuildShowsOneMessageAndTheNextDialogStartsAfresh)
{
    whenShown(u"frmReportCriteria"_s, [](QWidget* shown) {
        auto* dialog = static_cast<ReportCriteriaDialog*>(shown);
        pick(dialog->filterFieldBox(0), u"Manufacturer"_s);
        pick(dialog->comparisonBox(0), u"="_s);
        dialog->filterValueBox(0)->setText(u"Colt"_s);
        // An And join with no filter after it is what makes this build invalid.
        pick(dialog->joinBox(0), u"And"_s);
        button(shown, u"OKButton"_s)->click();
    });
    openReportRows(m_session, report(), StatisticsCaller);
    EXPECT_FALSE(report().isOpen());
    // Exactly one message is shown, under the program's title.
    EXPECT_EQ(m_messages.texts(), QStringList{u"Invalid Criteria.  Please re-enter criteria."_s});
    EXPECT_EQ(m_messages.shown().front().title, u"Tessarine"_s);

    QStringList offered;
    bool fresh = false;
    whenShown(u"frmReportCriteria"_s, [&](QWidget* shown) {
        auto* dialog = static_cast<ReportCriteriaDialog*>(shown);
        // Offered and fresh are copied out, because the dialog no longer exists after
        // openReportRows returns.
        offered = entries(dialog->filterFieldBox(2));
        fresh = dialog->filterFieldBox(0)->currentIndex() == -1
            && !dialog->comparisonBox(0)->isEnabled() && !dialog->joinBox(0)->isEnabled();
        button(shown, u"OKButton"_s)->click();
    });
    openReportRows(m_session, report(), StatisticsCaller);
    EXPECT_TRUE(fresh);
    EXPECT_EQ(offered.size(), 14);
    // removeDuplicates returning 0 shows that the 14 columns were each added once, not again on
    // top of the failed dialog's list.
    EXPECT_EQ(offered.removeDuplicates(), 0);
    // OK with nothing chosen opens every row of the base query.
    EXPECT_EQ(report().recordCount(), 4);
}

// With an item given, no dialog is shown and the rows for that item are opened. std::nullopt gives
// the same message as a failed build.
TEST_F(CriteriaDialogTest, TheSingleItemBuildShowsNoDialogAndRefusesToBuildWithoutAnItem)
{
    openReportRows(m_session, report(), DescriptionSingleCaller, 1);
    ASSERT_TRUE(report().isOpen());
    EXPECT_EQ(column(report(), u"PicSeqKey"_s), (QStringList{u"3"_s, u"5"_s}));
    EXPECT_TRUE(m_messages.texts().isEmpty());

    openReportRows(m_session, report(), DescriptionSingleCaller, std::nullopt);
    EXPECT_FALSE(report().isOpen());
    EXPECT_EQ(m_messages.texts(), QStringList{u"Invalid Criteria.  Please re-enter criteria."_s});
}

}
