/*
 * Exercises the main window's Statistics tab over six items built to hit each totals rule: held,
 * sold, never received, a disposition whose date was cleared, and a disposal without a price.
 * visitStatistics() loads the window, records how many messages came before and switches to the
 * tab. Tests then read the eight total boxes, the statistics recordset behind the grid and the
 * grid itself, press the tab's buttons, and answer the criteria dialog through whenShown callbacks
 * registered before the click that opens it. Tests that visit more than once close the window and
 * flush deferred deletes first.
 */
#include "collection/collection_window_fixture.h"
#include "collection/item_selector.h"
#include "collection/tab_switch.h"
#include "reports/statistics_page.h"
#include "platform/report/preview_window.h"
#include "platform/text/regional.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/window_registry.h"
#include "reports/report_criteria_dialog.h"
#include "reports/report_query.h"
#include "reports/reports_fixture.h"
#include "support/modal_answer.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;
using tessarine::testing::whenShown;

namespace {

// These are the tab's own messages, worded differently from the report's "No data to display" and
// the query's "Invalid Criteria." text; several tests expect both kinds.
const QString noTotals = u"No data to display.  Please adjust criteria."_s;
const QString invalidCriteria = u"Invalid criteria entered.  Please try again."_s;

// Six items: 1 and 2 held, bought for 100 and 50 and appraised at 150 and 40; 3 sold, bought
// for 200 and sold for 260; 4 never received nor disposed of, appraised at 25.5; 5 with a
// disposition row whose date was cleared (held), no price, appraised at 10; 6 disposed of
// without a sale price, bought for 30.
const QString collectionRows =
    u"INSERT INTO Firearm (SeqKey, Manufacturer, Importer, Model, SerialNo, Type, CalOrGauge, "
    u"curValue) VALUES "
    u"(1, 'Colt', NULL, 'Python', 'P1', 'Revolver', '.357', 150), "
    u"(2, 'Winchester', NULL, '1894', 'W2', 'Rifle', '30-30', 40), "
    u"(3, 'Mauser', 'Century', 'K98', 'M3', 'Rifle', '8mm', 999), "
    u"(4, 'Luger', NULL, 'P08', 'L4', 'Pistol', '9mm', 25.5), "
    u"(5, 'Browning', NULL, 'Auto-5', 'B5', 'Shotgun', '12', 10), "
    u"(6, 'Walther', NULL, 'PPK', 'K6', 'Pistol', '.380', 35);"
    u"INSERT INTO Receipt (ItemSeqKey, \"Date\", purchPrice) VALUES "
    u"(1, '2019-05-10 00:00:00', 100), (2, '2018-01-02 00:00:00', 50), (3, '2017-03-04 00:00:00', "
    u"200), "
    u"(5, '2016-01-01 00:00:00', NULL), (6, '2015-01-01 00:00:00', 30);"
    u"INSERT INTO Disposition (ItemSeqKey, \"Date\", salePrice) VALUES "
    u"(3, '2022-02-02 00:00:00', 260), (5, NULL, 70), (6, '2021-06-01 00:00:00', NULL);"_s;

// Box names in the order boxes() returns their texts, matching the Case comment in the first test.
const QStringList boxNames{u"txtItemCount"_s,      u"txtTotalCost"_s,  u"txtTotCumValue"_s,
                           u"txtTotCumNetValue"_s, u"txtTotalValue"_s, u"txtNetValue"_s,
                           u"txtTotalProceeds"_s,  u"txtNetProceeds"_s};

// Picks an entry as the user does.
void pick(QComboBox* box, const QString& entry)
{
    // findText is exact, and a missing entry stops the test with the entry named; setCurrentIndex
    // does not emit activated, which Qt sends only for user choices, so it is emitted here by
    // hand.
    const int index = box->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Fills the first filter row of the criteria dialog once it shows, and presses OK.
void filterWhenShown(const QString& column, const QString& op, const QString& value)
{
    // Registers the answer before the click that opens the modal dialog; when the dialog shows, it
    // picks the column and operator, types the value into the first filter row and presses OK.
    whenShown(u"frmReportCriteria"_s, [=](QWidget* shown) {
        auto* dialog = static_cast<reports::ReportCriteriaDialog*>(shown);
        pick(dialog->filterFieldBox(0), column);
        pick(dialog->comparisonBox(0), op);
        QTest::keyClicks(dialog->filterValueBox(0), value);
        shown->findChild<QPushButton*>(u"OKButton"_s)->click();
    });
}

class StatisticsTabTest : public collection::testing::CollectionWindowFixture {
protected:
    void SetUp() override
    {
        CollectionWindowFixture::SetUp();
        text::Regional::setLocaleForTesting(u"en_US"_s);
    }
    void TearDown() override
    {
        // Unloads the statistics preview a test may have printed, before the base tear-down.
        ui::WindowRegistry::unload(u"rptStatistics"_s);
        CollectionWindowFixture::TearDown();
        text::Regional::setLocaleForTesting(QString());
    }

    // Loads the main window and opens the Statistics tab; only later messages count.
    void visitStatistics()
    {
        load();
        m_setUpMessages = m_messages.texts().size();
        // Index 5 is the Statistics tab; switching to it fills the rows and boxes, as the first
        // test shows.
        m_window->tabControl()->setCurrentIndex(5);
    }
    QStringList tabMessages() const { return m_messages.texts().mid(m_setUpMessages); }

    QStringList boxes() const
    {
        QStringList texts;
        for (const QString& name : boxNames)
            texts.append(control<QLineEdit>(name)->text());
        return texts;
    }
    void click(const QString& button) { control<QPushButton>(button)->click(); }
    // The recordset the page shows; serials() and rowOfSerial() read it, and the Go test uses its
    // row indexes as grid rows too.
    db::Recordset& rows() { return m_window->statisticsPage().statisticsRows(); }
    ui::DataGrid* grid() { return control<ui::DataGrid>(u"DataGridStatistics"_s); }
    QStringList serials()
    {
        QStringList values;
        for (int r = 0; r < rows().recordCount(); ++r)
            values.append(rows().valueAt(r, rows().fieldIndex(u"SerialNo"_s)).toString());
        return values;
    }

    // Makes a grid row current as a click on it does.
    void chooseRow(int row)
    {
        // Setting the view's current index acts as a click on the row without needing the window
        // shown.
        QTableView* view = grid()->view();
        view->setCurrentIndex(view->model()->index(row, 0));
    }
    int rowOfSerial(const QString& serial) { return int(serials().indexOf(serial)); }

    qsizetype m_setUpMessages = 0;
};

TEST_F(StatisticsTabTest, TheFirstVisitShowsEveryItemAndTheEightTotalsInTheUsersNumberForm)
{
    struct Case {
        const char* locale;
        QStringList boxes;
    };
    // Count, Cost, Value, Net Value; current Total, Net; dispositioned Total, Net.
    const Case cases[] = {
        {"en_US",
         {u"6"_s, u"380"_s, u"485.5"_s, u"105.5"_s, u"225.5"_s, u"75.5"_s, u"260"_s, u"30"_s}},
        {"de_DE",
         {u"6"_s, u"380"_s, u"485,5"_s, u"105,5"_s, u"225,5"_s, u"75,5"_s, u"260"_s, u"30"_s}},
    };
    // The en_US totals work out as follows. Cost 380 = 100+50+200+30. Held items 1, 2, 4 and 5
    // (5's disposition has no date) give current 225.5 = 150+40+25.5+10 and net 75.5 = 225.5-150.
    // Item 3 sold and item 6 disposed of give proceeds 260 and net 30 = 260-200-30. Value 485.5
    // and net value 105.5 add the current and disposed pairs. Item 3's 999 appraisal counts
    // nowhere.
    onMain(collectionRows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Each locale gets its own window, so the boxes are formatted afresh, with de_DE's decimal
        // comma.
        text::Regional::setLocaleForTesting(QString::fromLatin1(c.locale));
        visitStatistics();
        ASSERT_NE(m_window, nullptr);
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_TRUE(tabMessages().isEmpty());
        EXPECT_EQ(grid()->model().rowCount(), 6);
        EXPECT_EQ(grid()->model().columnCount(), 16);
        // The grid is read-only.
        EXPECT_FALSE(grid()->model().flags(grid()->model().index(0, 0)) & Qt::ItemIsEditable);
        // The rows stand on their first row, and so does the grid.
        EXPECT_EQ(rows().absolutePosition(), 1);
        EXPECT_EQ(grid()->view()->currentIndex().row(), 0);
        // The default statistics SQL is the Statistics caller's base query with one trailing
        // space.
        EXPECT_EQ(m_window->tabSwitch().defaultStatisticsSQL(),
                  reports::reportBaseQuery(reports::StatisticsCaller) + u' ');
        // Closing and flushing deferred deletes lets the next case load a new window.
        m_window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(StatisticsTabTest, AnEmptyCollectionSaysSoOnceAndLeavesTheBoxesEmpty)
{
    // With no rows, the tab says so once, even on a second visit, and leaves all eight boxes
    // empty; printing then adds the report's own no-data message and opens no preview.
    visitStatistics();
    EXPECT_EQ(tabMessages(), QStringList{noTotals});
    EXPECT_EQ(boxes(), QStringList(8));
    m_window->tabControl()->setCurrentIndex(0);
    m_window->tabControl()->setCurrentIndex(5);
    EXPECT_EQ(tabMessages(), QStringList{noTotals});
    click(u"cmdPrintRpt"_s);
    EXPECT_EQ(tabMessages(), (QStringList{noTotals, u"No data to display"_s}));
    EXPECT_FALSE(ui::WindowRegistry::isLoaded(u"rptStatistics"_s));
}

TEST_F(StatisticsTabTest, AnAmountThatIsNoNumberFailsTheTotalsAndRefreshKeepsTheBoxes)
{
    onMain(collectionRows);
    // A database whose amount columns take any text, as an older file may.
    onMain(
        u"PRAGMA ignore_check_constraints = ON; UPDATE Receipt SET purchPrice = 'abc' WHERE ItemSeqKey = 2"_s);
    // One non-numeric cost makes the first fill leave every box empty, yet the rows still open on
    // their first row.
    visitStatistics();
    EXPECT_EQ(boxes(), QStringList(8));
    EXPECT_EQ(rows().absolutePosition(), 1);

    onMain(u"UPDATE Receipt SET purchPrice = 50 WHERE ItemSeqKey = 2"_s);
    // Once the cost is numeric again, a refresh fills the boxes, with cost back at 380.
    click(u"cmdRefresh"_s);
    const QStringList totals = boxes();
    EXPECT_EQ(totals.at(1), u"380"_s);

    onMain(
        u"PRAGMA ignore_check_constraints = ON; UPDATE Disposition SET salePrice = '12 dollars' WHERE ItemSeqKey = 3"_s);
    // A bad sale price on refresh shows one titled message box and leaves the previous totals in
    // place, instead of emptying them as the first visit did.
    click(u"cmdRefresh"_s);
    ASSERT_EQ(m_messages.shown().size(), size_t(m_setUpMessages + 1));
    EXPECT_EQ(m_messages.shown().back().text, u"The statistics could not be refreshed."_s);
    EXPECT_EQ(m_messages.shown().back().title, u"Tessarine"_s);
    EXPECT_EQ(boxes(), totals);

    // After criteria the same row takes the criteria's failure path: the default rows back.
    whenShown(u"frmReportCriteria"_s,
              [](QWidget* shown) { shown->findChild<QPushButton*>(u"CancelButton"_s)->click(); });
    // Cancel asks for every row, which hits the same bad price, so the criteria path posts its
    // invalid-criteria text, reopens the six default rows and keeps the boxes.
    click(u"cmdCriteria"_s);
    EXPECT_EQ(tabMessages().last(), invalidCriteria);
    EXPECT_EQ(boxes(), totals);
    EXPECT_TRUE(rows().isOpen());
    EXPECT_EQ(rows().recordCount(), 6);
}

TEST_F(StatisticsTabTest, CriteriaNarrowTheRowsAndRefreshKeepsThem)
{
    onMain(collectionRows);
    visitStatistics();
    // " null " with spaces reads as null, so only held items stay: P1, W2, L4 and B5 (B5's
    // disposition date is empty). The totals are cost 150 = 100+50, current 225.5, net 75.5 and
    // zero proceeds, since none of these items is sold.
    filterWhenShown(u"DispDate"_s, u"="_s, u" null "_s);
    click(u"cmdCriteria"_s);
    EXPECT_EQ(serials(), (QStringList{u"P1"_s, u"W2"_s, u"L4"_s, u"B5"_s}));
    EXPECT_EQ(boxes(),
              (QStringList{u"4"_s, u"150"_s, u"225.5"_s, u"75.5"_s, u"225.5"_s, u"75.5"_s, u"0"_s,
                           u"0"_s}));
    EXPECT_EQ(rows().absolutePosition(), 1);
    // statisticsSQL stays equal to the default after criteria, yet the refresh below still applies
    // the filter.
    EXPECT_EQ(m_window->tabSwitch().statisticsSQL(), m_window->tabSwitch().defaultStatisticsSQL());

    onMain(
        u"INSERT INTO Firearm (SeqKey, Manufacturer, curValue) VALUES (7, 'Ruger', 300), (8, "
        u"'Sako', 1);"
        u"INSERT INTO Disposition (ItemSeqKey, \"Date\", salePrice) VALUES (8, '2023-01-01 00:00:00', 5)"_s);
    // Refresh reruns the filter: Ruger (no disposition, 300) joins and Sako (sold) does not,
    // giving a count of 5 and a current total of 525.5 = 225.5+300; the grid goes back to row 0.
    click(u"cmdRefresh"_s);
    EXPECT_EQ(serials().size(), 5);
    EXPECT_EQ(boxes().at(0), u"5"_s);
    EXPECT_EQ(boxes().at(4), u"525.5"_s);
    EXPECT_EQ(grid()->view()->currentIndex().row(), 0);
    EXPECT_TRUE(tabMessages().isEmpty());
}

TEST_F(StatisticsTabTest, CriteriaWithoutAResultKeepTheBoxesAndLeaveNothingToGoToOrPrint)
{
    onMain(collectionRows);
    visitStatistics();
    const QStringList totals = boxes();
    // Nobody matches: one no-data message and empty rows and grid, but the boxes keep the totals
    // from the first visit.
    filterWhenShown(u"Manufacturer"_s, u"="_s, u"Nobody"_s);
    click(u"cmdCriteria"_s);
    EXPECT_EQ(tabMessages(), QStringList{u"No data to display"_s});
    EXPECT_EQ(rows().recordCount(), 0);
    EXPECT_EQ(grid()->model().rowCount(), 0);
    EXPECT_EQ(boxes(), totals);

    // With no rows, printing opens nothing and Command3 shows a notice, leaving the tab and the
    // shown item as they were; the three messages come from criteria, print and Command3 in that
    // order.
    click(u"cmdPrintRpt"_s);
    EXPECT_FALSE(ui::WindowRegistry::isLoaded(u"rptStatistics"_s));
    const QString key = shownKey();
    click(u"Command3"_s);
    ASSERT_EQ(tabMessages().size(), 3);
    EXPECT_EQ(tabMessages().at(1), u"No data to display"_s);
    EXPECT_EQ(m_messages.shown().back().text,
              u"Please select an item to go to then click Go To Item."_s);
    EXPECT_EQ(m_messages.shown().back().title, u"TARVEX Notice"_s);
    EXPECT_EQ(m_window->tabControl()->currentIndex(), 5);
    EXPECT_EQ(shownKey(), key);
}

TEST_F(StatisticsTabTest, InvalidCriteriaShowBothMessagesAndTheDefaultRowsComeBack)
{
    onMain(collectionRows);
    visitStatistics();
    // Narrowing to the one Colt row first makes the six-row fallback distinguishable from what was
    // shown.
    filterWhenShown(u"Manufacturer"_s, u"="_s, u"Colt"_s);
    click(u"cmdCriteria"_s);
    ASSERT_EQ(rows().recordCount(), 1);
    const QStringList totals = boxes();

    // A < comparison with NULL is invalid, so the query's message and the tab's both appear, the
    // rows reopen on the default SQL, and the boxes keep the Colt totals.
    filterWhenShown(u"DispDate"_s, u"<"_s, u"NULL"_s);
    click(u"cmdCriteria"_s);
    EXPECT_EQ(tabMessages(),
              (QStringList{u"Invalid Criteria.  Please re-enter criteria."_s, invalidCriteria}));
    ASSERT_TRUE(rows().isOpen());
    EXPECT_EQ(rows().source(), m_window->tabSwitch().defaultStatisticsSQL());
    EXPECT_EQ(rows().recordCount(), 6);
    EXPECT_EQ(grid()->model().rowCount(), 6);
    EXPECT_EQ(boxes(), totals);
}

TEST_F(StatisticsTabTest, GoSelectsTheRowsItemAndOpensTheChosenTab)
{
    onMain(collectionRows);
    visitStatistics();
    auto* choice = control<QComboBox>(u"comboItemSelection"_s);
    EXPECT_EQ(choice->currentText(), u"Pictures"_s);
    struct Case {
        const char* choice;
        const char* serial;
        int tab;
    };
    // Each entry of comboItemSelection opens its own tab (Pictures 0, Description 1, Receipt 2,
    // Disposition 3), and the chosen row's seqKey becomes the shown item.
    for (const Case& c : {Case{"Pictures", "W2", 0}, Case{"Description", "M3", 1},
                          Case{"Receipt", "K6", 2}, Case{"Disposition", "B5", 3}}) {
        SCOPED_TRACE(c.choice);
        m_window->tabControl()->setCurrentIndex(5);
        pick(choice, QString::fromLatin1(c.choice));
        const int row = rowOfSerial(QString::fromLatin1(c.serial));
        chooseRow(row);
        click(u"Command3"_s);
        EXPECT_EQ(m_window->tabControl()->currentIndex(), c.tab);
        EXPECT_EQ(shownKey(), rows().valueAt(row, rows().fieldIndex(u"seqKey"_s)).toString());
    }
    // The item selector follows the last Go, to B5, item 5.
    EXPECT_EQ(control<ui::ComboBox>(u"comboItemSelect"_s)->currentText(),
              u"Browning  Auto-5 Shotgun 12 B5 (5)"_s);

    // A double click on a row goes there too.
    m_window->tabControl()->setCurrentIndex(5);
    pick(choice, u"Receipt"_s);
    const int row = rowOfSerial(u"P1"_s);
    const QModelIndex cell = grid()->model().index(row, 1);
    QTableView* view = grid()->view();
    view->scrollTo(cell);
    // The single click makes the cell current before the double click; with Receipt chosen, that
    // opens tab 2 showing P1, item 1.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    EXPECT_EQ(m_window->tabControl()->currentIndex(), 2);
    EXPECT_EQ(shownKey(), u"1"_s);
    EXPECT_TRUE(tabMessages().isEmpty());
}

// Tab walks the grid's cells and leaves it past the last one; Ctrl+Tab and Ctrl+Shift+Tab
// leave it from any cell, the Statistics tab staying current.
TEST_F(StatisticsTabTest, TheGridIsLeftByTabPastItsLastCellAndByCtrlTab)
{
    onMain(collectionRows);
    visitStatistics();
    m_window->show();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    QTableView* view = grid()->view();
    // Tab is tried from the last cell; the Ctrl cases start mid-grid, at row 2 and column 3, to
    // show they leave from any cell.
    const int lastRow = grid()->model().rowCount() - 1;
    const int lastColumn = grid()->model().columnCount() - 1;
    struct Case {
        const char* name;
        int row;
        int column;
        QKeyCombination key;
    };
    const Case cases[] = {
        {"Tab past the last cell", lastRow, lastColumn, QKeyCombination(Qt::Key_Tab)},
        {"Ctrl+Tab", 2, 3, QKeyCombination(Qt::ControlModifier, Qt::Key_Tab)},
        {"Ctrl+Shift+Tab", 2, 3,
         QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Backtab)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Focus goes back into the view for each case, and the key is sent to whichever widget
        // holds focus, as a keyboard would send it.
        view->setFocus(Qt::TabFocusReason);
        view->setCurrentIndex(grid()->model().index(c.row, c.column));
        QTest::keyClick(QApplication::focusWidget(), c.key.key(), c.key.keyboardModifiers());
        EXPECT_FALSE(grid()->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(m_window->tabControl()->currentIndex(), 5);
    }
    EXPECT_TRUE(tabMessages().isEmpty());
}

TEST_F(StatisticsTabTest, GoOnARowWhoseItemNoLongerMatchesKeepsTheItemAndOpensTheTab)
{
    onMain(collectionRows);
    visitStatistics();
    // Go on P1 with Description chosen first makes item 1 the shown item.
    chooseRow(rowOfSerial(u"P1"_s));
    pick(control<QComboBox>(u"comboItemSelection"_s), u"Description"_s);
    click(u"Command3"_s);
    ASSERT_EQ(shownKey(), u"1"_s);

    // Edited after the selector was filled: the statistics row no longer names a listed item.
    onMain(u"UPDATE Firearm SET Model = 'Anaconda' WHERE SeqKey = 2"_s);
    // After the refresh, W2's row carries the new model while the selector still lists the old
    // text, so Go opens the Receipt tab but item 1 stays shown, with no message.
    m_window->tabControl()->setCurrentIndex(5);
    click(u"cmdRefresh"_s);
    chooseRow(rowOfSerial(u"W2"_s));
    pick(control<QComboBox>(u"comboItemSelection"_s), u"Receipt"_s);
    click(u"Command3"_s);
    EXPECT_EQ(m_window->tabControl()->currentIndex(), 2);
    EXPECT_EQ(shownKey(), u"1"_s);
    EXPECT_TRUE(tabMessages().isEmpty());
}

TEST_F(StatisticsTabTest, TheReportPrintsTheRowsWithItsOwnFooterTotals)
{
    onMain(collectionRows);
    visitStatistics();
    // Print opens the rptStatistics preview; the footer texts on its last page named funCount and
    // Function* are collected by name, and a text with no lines counts as empty.
    click(u"cmdPrintRpt"_s);
    ASSERT_TRUE(ui::WindowRegistry::isLoaded(u"rptStatistics"_s));
    auto* preview = dynamic_cast<report::PreviewWindow*>(
        ui::WindowRegistry::window(u"rptStatistics"_s, [] { return nullptr; }));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), u"Statistics Report"_s);
    EXPECT_EQ(preview->pages().orientation, report::Orientation::Landscape);
    // Function2's $1,259.50 sums all six appraisals, 999 included, and Function4's $330.00 adds
    // item 5's 70 to item 3's 260.
    QMap<QString, QString> footer;
    for (const report::PageText& t : preview->pages().pages.back().texts)
        if (t.name == u"funCount" || t.name.startsWith(u"Function"))
            footer.insert(t.name,
                          t.lineCount == 0
                              ? QString()
                              : preview->pages()
                                    .pages.back()
                                    .textOf(preview->pages().pages.back().linesOf(t)[0])
                                    .toString());
    // The report sums net and sale values over every row, sold items and a cleared
    // disposition date included, unlike the tab.
    EXPECT_EQ(footer,
              (QMap<QString, QString>{{u"funCount"_s, u"6"_s},
                                      {u"Function1"_s, u"$380.00"_s},
                                      {u"Function2"_s, u"$1,259.50"_s},
                                      {u"Function3"_s, u"$844.00"_s},
                                      {u"Function4"_s, u"$330.00"_s},
                                      {u"Function5"_s, u"$60.00"_s}}));
    EXPECT_TRUE(tabMessages().isEmpty());
}

}
