/*
 * Drives the collection window's list-editing page through real keyboard, mouse and focus events,
 * then checks three things: the grid's model, the database tables behind it, and the page's reload
 * and change flags. Each test seeds the main database, opens the window and picks a list through
 * the combo box. It then edits or deletes rows through the grid's editors and commits them by
 * moving the focus, by calling saveOpenEdits or by closing the window. QAbstractItemModelTester
 * watches the grid's model for the whole test. TearDown fails the test on any item-view warning
 * that was logged.
 */
#include "collection/collection_window_fixture.h"
#include "collection/list_edits_page.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/log_capture.h"
#include "transactions/receipt_page.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tessarine::collection {
namespace {

// The List Edits tab of a shown main window, used as a user would: a list picked, cells
// typed into, rows selected and deleted, the focus moved out of the grid. Qt's views report
// an editor they lose track of on the log; none may.
class ListEditsTest : public testing::CollectionWindowFixture {
protected:
    // Every captured message is checked before the base fixture tears the window down, so a
    // warning logged at any point in the test fails that test and names the offending message.
    void TearDown() override
    {
        for (const QString& message : m_log.messages())
            EXPECT_FALSE(message.startsWith(u"QAbstractItemView"_s)) << message.toStdString();
        CollectionWindowFixture::TearDown();
    }

    // Sets up the shared members that every test relies on, so it must run before choose, type or
    // any grid helper. Until it has run, page, grid and picker stay null.
    void open()
    {
        load();
        m_window->show();
        m_window->activateWindow();
        // The window has to be active, or setFocus calls and focus-based key delivery would not
        // reach the widgets. This ASSERT leaves only open(), not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
        m_window->tabControl()->setCurrentIndex(4);
        page = m_window->findChild<ListEditsPage*>();
        grid = control<ui::DataGrid>(u"DataGridTableEdits"_s);
        picker = control<ui::ComboBox>(u"cmbSelectTable"_s);
        // The tester is built after the grid is found, because it binds to that grid's model. It
        // stays for the rest of the test, and in Fatal mode any inconsistent model signal aborts
        // the run.
        tester.emplace(&grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // Imitates a user's pick. Focusing the combo first takes the focus out of the grid, as a click
    // on the picker would, so any editor still open there loses focus first.
    void choose(const QString& list)
    {
        picker->setFocus();
        const int index = picker->findText(list);
        ASSERT_GE(index, 0) << list.toStdString();
        picker->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user interaction,
        // so the signal is emitted by hand to reach the page's handler.
        emit picker->activated(index);
    }

    // Reads the horizontal header captions of the grid's model, left to right, so a test can
    // compare the column layout in one step.
    QStringList headers() const
    {
        QStringList names;
        for (int column = 0; column < grid->model().columnCount(); ++column)
            names << grid->model().headerData(column, Qt::Horizontal).toString();
        return names;
    }

    // Reads the display text of one cell. An out-of-range row or column yields an invalid index
    // and therefore an empty string.
    QString cell(int row, int column) const
    {
        return grid->model().data(grid->model().index(row, column)).toString();
    }

    // Types into a cell through its editor and leaves the editor open.
    void type(int row, int column, const QString& text)
    {
        QTableView* view = grid->view();
        const QModelIndex index = grid->model().index(row, column);
        view->setFocus();
        view->setCurrentIndex(index);
        // edit() opens the delegate's editor on the current cell, and the ASSERT below then
        // requires that editor to be a QLineEdit.
        view->edit(index);
        auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(index));
        ASSERT_NE(editor, nullptr);
        editor->setFocus();
        // Selecting the editor's whole text makes the typed text replace the old value instead of
        // being added to it. Nothing is committed here; that happens later when the focus moves,
        // when saveOpenEdits runs or when the window closes.
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }

    // Each key as the user presses it, to whatever holds the focus.
    static void typeKeys(const QString& keys)
    {
        // The focused widget is looked up again for each character. If the first key opens an
        // editor on the grid, the remaining keys go into that editor.
        for (const QChar key : keys)
            QTest::keyClicks(QApplication::focusWidget(), QString(key));
    }

    void leaveGrid()
    {
        picker->setFocus();
        // Processing events lets the focus-out handling and any commit that the grid posts run to
        // completion before the test reads the tables.
        QApplication::processEvents();
    }

    void pressDeleteOn(int row)
    {
        grid->view()->setFocus();
        // The whole row is selected before Delete is pressed, so the key acts on a row and not on
        // a single cell.
        grid->view()->selectRow(row);
        QTest::keyClick(grid->view(), Qt::Key_Delete);
    }

    // The page, grid and picker are found by open() and stay null until it has run.
    ListEditsPage* page = nullptr;
    ui::DataGrid* grid = nullptr;
    ui::ComboBox* picker = nullptr;
    // The tester is held in an optional so it can be created late, once the model it checks
    // exists.
    std::optional<QAbstractItemModelTester> tester;
    // Collects the messages logged during the test, for the check in TearDown.
    LogCapture m_log;
};

TEST_F(ListEditsTest, EachListShowsItsRecordsetUnderItsCaption)
{
    onMain(u"Insert into Model (Model, Description) values ('1911', 'Pistol');"
           u"Insert into Person (SeqKey, lastName, firstName) values (1, 'Doe', 'Jane')"_s);
    open();
    // Each case pairs a picker entry with a pointer to the CollectionData member whose recordset
    // the grid must show, and with the captions it must show.
    const struct {
        const char* list;
        data::RecordsetPtr data::CollectionData::*recordset;
        QStringList columns;
    } cases[] = {
        {"Appraiser", &data::CollectionData::appraisers, {u"appraiser"_s}},
        {"Caliber Or Gauge", &data::CollectionData::calibres, {u"CalOrGauge"_s, u"Description"_s}},
        {"City", &data::CollectionData::cities, {u"City"_s}},
        {"Disposition Alien Residence", &data::CollectionData::alienDocuments, {u"ResDOC"_s}},
        {"Disposition ID", &data::CollectionData::dispositionIds, {u"DispID"_s}},
        {"Importer", &data::CollectionData::importers, {u"IMPCode"_s, u"Description"_s}},
        {"Manufacturer", &data::CollectionData::manufacturers, {u"MFGCode"_s, u"Description"_s}},
        {"Model", &data::CollectionData::models, {u"Model"_s, u"Description"_s}},
        {"NRA Condition",
         &data::CollectionData::conditions,
         {u"ConditionCode"_s, u"Description"_s}},
        {"State", &data::CollectionData::states, {u"State"_s}},
        {"Type", &data::CollectionData::types, {u"Type"_s, u"Description"_s}},
        {"Zip", &data::CollectionData::zips, {u"Zip"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        choose(QString::fromLatin1(c.list));
        EXPECT_EQ(grid->caption(), QString::fromLatin1(c.list));
        // The grid must show the same recordset object that the collection holds, compared by
        // pointer, not an equal copy of it.
        EXPECT_EQ(grid->recordset(), (collection().*c.recordset).get());
        EXPECT_EQ(headers(), c.columns);
        // The last row's vertical header must read "*", the row in which new records are typed.
        // With the one seeded Model row, for example, rowCount is 2 and row 1 carries the
        // asterisk.
        const int last = grid->model().rowCount() - 1;
        EXPECT_EQ(grid->model().headerData(last, Qt::Vertical).toString(), u"*"_s);
    }

    // Person differs from the other lists: SeqKey is hidden and lastName comes first.
    choose(u"Person"_s);
    EXPECT_EQ(grid->recordset(), collection().persons.get());
    EXPECT_EQ(headers().value(0), u"lastName"_s);
    EXPECT_FALSE(headers().contains(u"SeqKey"_s));
    // One seeded person gives a rowCount of 1, so the Person list shows no asterisk row.
    EXPECT_EQ(grid->model().rowCount(), 1);
    EXPECT_EQ(cell(0, 1), u"Jane"_s);

    choose(u"Model"_s);
    EXPECT_EQ(headers().value(0), u"Model"_s);
    EXPECT_EQ(grid->model().rowCount(), 2);
}

TEST_F(ListEditsTest, EditsAppendsAndDeletesReachTheTablesAndMarkOnlyTheirList)
{
    onMain(u"Insert into City (City) values ('Austin'), ('Boston');"
           u"Insert into NRAConditions (ConditionCode, Description) values ('Good', 'Worn')"_s);
    open();
    choose(u"City"_s);
    // Replaces the first seeded city, Austin. The next type() call moves the current cell, and
    // that move commits this edit.
    type(0, 0, u"Albany"_s);
    // With two seeded cities, row 2 is the asterisk row, so this edit appends a record. That
    // record is stored only when leaveGrid moves the focus away.
    type(2, 0, u"Chicago"_s);
    leaveGrid();
    EXPECT_EQ(column(u"Select City from City Order By rowid"_s),
              (QStringList{u"Albany"_s, u"Boston"_s, u"Chicago"_s}));
    // Exactly one reload flag may be set, the one the City edits mark. Saving edits leaves every
    // listsChanged entry clear.
    auto reload = page->listsToReload();
    EXPECT_EQ(std::count(reload.begin(), reload.end(), true), 1);
    EXPECT_TRUE(reload[2]);
    EXPECT_TRUE(std::none_of(page->listsChanged().begin(), page->listsChanged().end(),
                             [](bool changed) { return changed; }));

    // Row 1 holds Boston at this point, so once the focus leaves only Albany and Chicago remain.
    pressDeleteOn(1);
    leaveGrid();
    EXPECT_EQ(column(u"Select City from City Order By rowid"_s),
              (QStringList{u"Albany"_s, u"Chicago"_s}));

    choose(u"NRA Condition"_s);
    // One seeded condition puts the asterisk row at row 1. The new record gets seqKey 2, so the
    // query returns "2Fine".
    type(1, 0, u"Fine"_s);
    leaveGrid();
    EXPECT_EQ(column(u"Select seqKey || ConditionCode from NRAConditions Order By seqKey"_s),
              (QStringList{u"1Good"_s, u"2Fine"_s}));
    EXPECT_TRUE(page->listsToReload()[6]);
}

// Choosing another list in the picker first saves the open edit, then clears the marks.
TEST_F(ListEditsTest, AnEditStillOpenIsSavedByTheNextChoiceAndByTheClose)
{
    onMain(u"Insert into State (State) values ('TX');"
           u"Insert into Zip (Zip) values ('02134')"_s);
    open();
    choose(u"State"_s);
    type(0, 0, u"MA"_s);
    // Commits the open editor without moving the focus and marks the State list for reload.
    page->saveOpenEdits();
    EXPECT_EQ(column(u"Select State from State"_s), QStringList{u"MA"_s});
    EXPECT_TRUE(page->listsToReload()[7]);

    choose(u"Zip"_s);
    type(0, 0, u"10001"_s);
    // The Zip editor is still open when the window closes; the close must store its text.
    m_window->close();
    EXPECT_EQ(column(u"Select Zip from Zip"_s), QStringList{u"10001"_s});
}

// A trigger refuses the City update with its own text, and a date column refuses text that is not
// a date. In both cases the grid drops the edit and shows one message.
TEST_F(ListEditsTest, ARefusedEditIsDroppedWithTheDatabasesReason)
{
    onMain(u"Insert into City (City) values ('Austin');"
           u"Create Trigger NoNowhere Before Update On City When new.City = 'Nowhere' "
           u"Begin Select Raise(Abort, 'Nowhere is no city'); End;"
           u"Insert into Person (SeqKey, lastName, firstName) values (1, 'Doe', 'Jane')"_s);
    open();
    choose(u"City"_s);
    type(0, 0, u"Nowhere"_s);
    leaveGrid();
    // Exactly one message, titled as the program, carries the database's reason. Afterwards the
    // cell shows Austin again and the recordset holds no pending edit.
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_TRUE(m_messages.shown()[0].text.contains(u"Nowhere is no city"_s));
    EXPECT_EQ(m_messages.shown()[0].title, u"Tessarine"_s);
    EXPECT_EQ(cell(0, 0), u"Austin"_s);
    EXPECT_FALSE(collection().cities->editPending());
    EXPECT_EQ(column(u"Select City from City"_s), QStringList{u"Austin"_s});

    // A date column refuses a text that is no date.
    choose(u"Person"_s);
    const int dob = headers().indexOf(u"nonLicenseDOB"_s);
    type(0, dob, u"someday"_s);
    leaveGrid();
    // An extra pass of the event loop lets the second message appear before it is counted.
    QApplication::processEvents();
    ASSERT_EQ(m_messages.shown().size(), 2u);
    EXPECT_EQ(m_messages.shown()[1].title, u"Tessarine"_s);
    EXPECT_EQ(cell(0, dob), QString());
    EXPECT_EQ(column(u"Select nonLicenseDOB from Person"_s), QStringList{u"(Null)"_s});
}

// The person lists follow a Person edit as soon as the focus leaves the grid; a person
// that a receipt or disposition names cannot be deleted.
TEST_F(ListEditsTest, PersonEditsReachThePersonListsAtOnceAndNamedPersonsStay)
{
    // Person 1 is named on a receipt and person 2 on nothing, so only person 2 may be deleted.
    onMain(u"Insert into Person (SeqKey, lastName, firstName) values (1, 'Doe', 'Jane'), "
           u"(2, 'Roe', 'Rick');"
           u"Insert into Firearm (Manufacturer) values ('Colt');"
           u"Insert into Receipt (ItemSeqKey, PersonSeqKey) values (1, 1)"_s);
    open();
    choose(u"Person"_s);
    // Column 1 of the Person grid is firstName, as the first test shows. After leaveGrid, both
    // name combos and the receipt page's person table must carry the new name.
    type(0, 1, u"Janet"_s);
    leaveGrid();
    auto* names = control<ui::ComboBox>(u"ComboRecName"_s);
    EXPECT_GE(names->findText(u"Doe, Janet"_s), 0);
    EXPECT_GE(control<ui::ComboBox>(u"ComboDispName"_s)->findText(u"Doe, Janet"_s), 0);
    EXPECT_EQ(m_window->receiptPage().personTable().at(1)[2], u"Janet"_s);

    // The refusal shows the fixed message and keeps the row. The next delete, on Rick Roe, goes
    // through.
    pressDeleteOn(0);
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.texts().value(0),
              u"This person is named on a receipt or disposition and cannot be deleted."_s);
    pressDeleteOn(1);
    EXPECT_EQ(column(u"Select lastName from Person"_s), QStringList{u"Doe"_s});
}

// A new user edits a city in the grid and finds it in the Receipt tab's city list.
TEST_F(ListEditsTest, LeavingTheTabReloadsTheCombosOfTheSavedListsOnly)
{
    onMain(u"Insert into City (City) values ('Austin');"
           u"Insert into State (State) values ('TX')"_s);
    open();
    choose(u"City"_s);
    type(0, 0, u"Boston"_s);
    leaveGrid();
    // A state the list would show when refilled.
    onMain(u"Insert into State (State) values ('MA')"_s);
    // MA is written straight to the table and the recordset is requeried, but the State list was
    // never edited in the grid. Its pick list must therefore stay at one row when the tab changes.
    collection().states->requery();
    m_window->tabControl()->setCurrentIndex(2);
    EXPECT_GE(control<ui::ComboBox>(u"ComboRecCity"_s)->findText(u"Boston"_s), 0);
    EXPECT_GE(control<ui::ComboBox>(u"ComboDispCity"_s)->findText(u"Boston"_s), 0);
    EXPECT_EQ(collection().pickLists()[data::PickList::State].rowCount(), 1);
    // Reloading the marked combos on leaving the page clears every reload flag.
    EXPECT_TRUE(std::none_of(page->listsToReload().begin(), page->listsToReload().end(),
                             [](bool needed) { return needed; }));
}

// The row marked with an asterisk, used with the keys alone and with the mouse: what is typed
// into one cell stays when the next cell of the row is typed into, and the row is stored
// whole when it is left.
TEST_F(ListEditsTest, TheNewRowLineKeepsEveryCellTypedIntoIt)
{
    onMain(u"Insert into NRAConditions (ConditionCode, Description) values ('Good', 'Worn');"
           u"Insert into Model (Model, Description) values ('1911', 'Pistol')"_s);
    open();
    // Each list is run once using only the keys and once using the mouse. The two runs type
    // different texts, so the second run's record can be told apart from the first.
    const struct {
        const char* list;
        QString table;
        QString code;
        bool withMouse;
    } cases[] = {
        {"NRA Condition", u"NRAConditions"_s, u"ConditionCode"_s, false},
        {"Model", u"Model"_s, u"Model"_s, false},
        {"NRA Condition", u"NRAConditions"_s, u"ConditionCode"_s, true},
        {"Model", u"Model"_s, u"Model"_s, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + (c.withMouse ? ", with the mouse" : ", with the keys"));
        choose(QString::fromLatin1(c.list));
        QTableView* view = grid->view();
        // The asterisk row's index, taken before typing. It becomes the stored row once the first
        // cell is typed into, and the asterisk moves down to newLine + 1.
        const int newLine = grid->model().rowCount() - 1;
        const QString first = c.withMouse ? u"Fair"_s : u"Poor"_s;
        const QString second = c.withMouse ? u"Light wear"_s : u"Heavy wear"_s;
        const auto cellCentre = [&](int row, int column) {
            return view->visualRect(grid->model().index(row, column)).center();
        };
        view->setFocus(Qt::TabFocusReason);
        if (c.withMouse)
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCentre(newLine, 0));
        else
            view->setCurrentIndex(grid->model().index(newLine, 0));
        // No editor is open yet, so the first key starts one on the current cell.
        typeKeys(first);
        if (c.withMouse) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCentre(newLine, 1));
            typeKeys(second);
            // Clicking a cell in row 0 leaves the new row, which is what the mouse run relies on
            // to store it.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCentre(0, 0));
        } else {
            // Tab commits the first cell and moves to the Description column within the same row.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            typeKeys(second);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // The editor hands its text over from the event loop.
            QApplication::processEvents();
            EXPECT_EQ(view->currentIndex().row(), newLine) << "the row just stored stays current";
        }
        EXPECT_EQ(cell(newLine, 0).toStdString(), first.toStdString());
        EXPECT_EQ(cell(newLine, 1).toStdString(), second.toStdString());
        // A fresh asterisk row must follow the row just typed.
        EXPECT_EQ(grid->model().headerData(newLine + 1, Qt::Vertical).toString(), u"*"_s);
        leaveGrid();
        // The newest record by rowid must hold both typed texts, joined by "|".
        EXPECT_EQ(column(u"Select "_s + c.code + u" || '|' || Description from "_s + c.table
                         + u" Order By rowid Desc Limit 1"_s)
                      .value(0)
                      .toStdString(),
                  QString(first + u'|' + second).toStdString());
    }
}

// A collection at the 16-bit limit in the grid at the window's design size: the row numbers,
// drawn bold on the current row, show whole, and every column shows its caption (bold on the
// current column) and the texts of the rows in view whole unless it would be wider than the
// grid. In the window's font and in one whose bold digits are wider than its plain ones.
TEST_F(ListEditsTest, RowNumbersAndColumnsShowWhole)
{
    // Seeds 32767 people, so the last row number has five digits, with long optional texts in some
    // columns. It also seeds one manufacturer whose code and description are both long.
    onMain(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32767) "
           u"INSERT INTO Person SELECT i, 'Last' || (i % 5000), 'First' || (i % 300), 'Q', "
           u"CASE WHEN i % 3 = 0 THEN 'Gun Shop ' || i END, i || ' Main Street', NULL, "
           u"'City ' || (i % 3000), 'S' || (i % 50), printf('%05d', i % 9000), 'USA', "
           u"CASE WHEN i % 2 = 0 THEN '1-23-456-78-9A-' || (10000 + i) END, 'Driver''s License', "
           u"date('1960-01-01', '+' || (i % 9000) || ' days') || ' 00:00:00', NULL, i % 2, 0 "
           u"FROM n;"
           u"Insert into Manufacturer (MFGCode, Description) values "
           u"('Springfield Armory', 'Makers of the M1903 and the M1 Garand')"_s);
    open();
    QTableView* view = grid->view();
    // Runs once in the grid's own font and once in an 8-point DejaVu Sans.
    for (const QFont& font : {grid->font(), QFont(u"DejaVu Sans"_s, 8)}) {
        grid->setFont(font);
        QStyle* style = view->style();
        QFont bold = view->font();
        bold.setBold(true);
        const QFontMetrics boldMetrics(bold);
        // The margins are doubled for the two sides of a header section and of a cell.
        const int captionMargins = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view);
        const int cellMargins =
            2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        for (const char* list : {"Person", "Manufacturer", "City"}) {
            SCOPED_TRACE(font.family().toStdString() + ", " + list);
            choose(QString::fromLatin1(list));
            view->scrollToBottom();
            QApplication::processEvents();
            const int lastRow = grid->model().rowCount() - 1;
            const QString lastNumber = grid->model().headerData(lastRow, Qt::Vertical).toString();
            // The vertical header must fit the last row's number in bold, since the current row's
            // number is drawn bold.
            EXPECT_GE(view->verticalHeader()->width(),
                      boldMetrics.horizontalAdvance(lastNumber) + captionMargins);
            const int room = view->viewport()->width();
            const int firstShown = view->rowAt(0);
            const int lastShown = view->rowAt(view->viewport()->height() - 1);
            for (int column = 0; column < grid->model().columnCount(); ++column) {
                const QString caption = grid->model().headerData(column, Qt::Horizontal).toString();
                // The width a column needs is the larger of two things: its bold caption, and the
                // widest text in the rows in view, each with its margins.
                int needed = boldMetrics.horizontalAdvance(caption) + captionMargins;
                // rowAt returns -1 for a point below the last row. When the rows do not fill the
                // viewport, lastShown is -1, the loop does not run and only the caption counts.
                for (int row = firstShown; row >= 0 && row <= lastShown; ++row)
                    needed = std::max(needed,
                                      view->fontMetrics().horizontalAdvance(cell(row, column))
                                          + cellMargins);
                // A column must be at least as wide as it needs, capped at the viewport's width,
                // and never wider than the viewport.
                EXPECT_GE(view->columnWidth(column), std::min(needed, room))
                    << caption.toStdString();
                EXPECT_LE(view->columnWidth(column), room) << caption.toStdString();
            }
        }
    }
}

// A row is never stored without its key. Typed into a list's new row without it, and the row
// left by Tab past its last cell or by moving to another row, the texts stay in the new row
// and the grid names the key; typed with it, the row is stored whole. A row's key cannot be
// emptied either.
TEST_F(ListEditsTest, ARowWithoutItsKeyIsNotStoredAndTheGridSaysSo)
{
    // Seeds one keyed row in each list, so every asterisk row sits at row 1. For lists with a
    // Description column, the key count goes from 1 to 2 once K1 is stored.
    onMain(u"Insert into Appraiser (appraiser) values ('Ann');"
           u"Insert into CalOrGauge (CalOrGauge) values ('.45');"
           u"Insert into City (City) values ('Austin');"
           u"Insert into Alien (ResDOC) values ('Visa');"
           u"Insert into DispID (DispID) values ('Passport');"
           u"Insert into Importer (IMPCode) values ('Century');"
           u"Insert into Manufacturer (MFGCode) values ('Colt');"
           u"Insert into Model (Model) values ('1911');"
           u"Insert into NRAConditions (ConditionCode) values ('G');"
           u"Insert into State (State) values ('TX');"
           u"Insert into Type (Type) values ('Pistol');"
           u"Insert into Zip (Zip) values ('02134')"_s);
    open();
    struct Case {
        const char* list;
        QString table;
        QString key;
        bool described;
    };
    const Case cases[] = {
        {"Appraiser", u"Appraiser"_s, u"appraiser"_s, false},
        {"Caliber Or Gauge", u"CalOrGauge"_s, u"CalOrGauge"_s, true},
        {"City", u"City"_s, u"City"_s, false},
        {"Disposition Alien Residence", u"Alien"_s, u"ResDOC"_s, false},
        {"Disposition ID", u"DispID"_s, u"DispID"_s, false},
        {"Importer", u"Importer"_s, u"IMPCode"_s, true},
        {"Manufacturer", u"Manufacturer"_s, u"MFGCode"_s, true},
        {"Model", u"Model"_s, u"Model"_s, true},
        {"NRA Condition", u"NRAConditions"_s, u"ConditionCode"_s, true},
        {"State", u"State"_s, u"State"_s, false},
        {"Type", u"Type"_s, u"Type"_s, true},
        {"Zip", u"Zip"_s, u"Zip"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        choose(QString::fromLatin1(c.list));
        // Appending '' makes count(*) come back as text, so it compares directly with the strings
        // from column().
        const QString rowsStored = u"Select count(*) || '' from "_s + c.table;
        const QString before = column(rowsStored).value(0);
        // The number of messages already read. mid(told) then gives only the messages a step has
        // just added.
        qsizetype told = m_messages.texts().size();
        const QString tellsKey = u"A row cannot be saved without its "_s + c.key + u"."_s;
        QTableView* view = grid->view();
        const int newLine = grid->model().rowCount() - 1;
        if (c.described) {
            // Tab from the last cell takes the focus out of the grid, while Up keeps it inside.
            // Either way the keyless row must stay unstored with its text and its asterisk, and
            // the grid must say which key is missing exactly once.
            for (const bool byTab : {true, false}) {
                SCOPED_TRACE(byTab ? "by Tab" : "by Up");
                view->setFocus(Qt::TabFocusReason);
                view->setCurrentIndex(grid->model().index(newLine, 1));
                typeKeys(u"No code yet"_s);
                if (byTab)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                else
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
                QApplication::processEvents();
                EXPECT_EQ(byTab, !grid->isAncestorOf(QApplication::focusWidget()));
                EXPECT_EQ(m_messages.texts().mid(told), QStringList{tellsKey});
                told = m_messages.texts().size();
                EXPECT_EQ(column(rowsStored).value(0), before);
                EXPECT_EQ(cell(newLine, 1), u"No code yet"_s);
                EXPECT_EQ(grid->model().headerData(newLine, Qt::Vertical).toString(), u"*"_s);
            }
            // The "No code yet" text is still in the asterisk row, so typing K1 as its key and
            // leaving stores the two together.
            view->setFocus(Qt::TabFocusReason);
            view->setCurrentIndex(grid->model().index(newLine, 0));
            typeKeys(u"K1"_s);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
            leaveGrid();
            EXPECT_EQ(column(u"Select "_s + c.key + u" || '|' || Description from "_s + c.table
                             + u" Order By rowid Desc Limit 1"_s),
                      QStringList{u"K1|No code yet"_s});
        }
        // The first row's key emptied is kept.
        const QString first = cell(0, 0);
        view->setFocus(Qt::TabFocusReason);
        view->setCurrentIndex(grid->model().index(0, 0));
        // F2 opens the editor on the key cell. Ctrl+A and Delete empty it, and Return commits the
        // empty key, which must be refused.
        QTest::keyClick(view, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        leaveGrid();
        EXPECT_EQ(m_messages.texts().mid(told), QStringList{tellsKey});
        EXPECT_EQ(cell(0, 0), first);
        // No row in the table may end up with a null or empty key.
        EXPECT_EQ(column(u"Select count(*) || '' from "_s + c.table + u" Where ifnull("_s + c.key
                         + u", '') = ''"_s),
                  QStringList{u"0"_s});
        told = m_messages.texts().size();

        // Nor at the close, with the focus still in the grid.
        if (c.described) {
            // After K1 was stored, the new asterisk row is at rowCount - 1. Text typed only into
            // its Description must not be stored by saveOpenEdits, so the count rises by exactly
            // one, for K1 alone.
            view->setFocus(Qt::TabFocusReason);
            view->setCurrentIndex(grid->model().index(grid->model().rowCount() - 1, 1));
            typeKeys(u"Closing"_s);
            page->saveOpenEdits();
            EXPECT_EQ(m_messages.texts().mid(told), QStringList{tellsKey});
            EXPECT_EQ(column(rowsStored).value(0), QString::number(before.toInt() + 1));
        }
    }
}

// The grid is left by Tab past its last cell and by Ctrl+Tab, whichever cell is current.
TEST_F(ListEditsTest, TheGridIsLeftByTabPastItsLastCellAndByCtrlTab)
{
    // City has a single column, so column 0 of the asterisk row is the grid's last cell.
    onMain(u"Insert into City (City) values ('Austin'), ('Boston')"_s);
    open();
    choose(u"City"_s);
    QTableView* view = grid->view();
    const int newLine = grid->model().rowCount() - 1;
    // Tab is pressed on the last cell and Ctrl+Tab on the first row. The focus must leave the grid
    // and land on some widget.
    for (const auto& [row, key] :
         {std::pair{newLine, QKeyCombination(Qt::Key_Tab)},
          std::pair{0, QKeyCombination(Qt::ControlModifier, Qt::Key_Tab)}}) {
        view->setFocus(Qt::TabFocusReason);
        view->setCurrentIndex(grid->model().index(row, 0));
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        EXPECT_FALSE(grid->isAncestorOf(QApplication::focusWidget())) << row;
        EXPECT_NE(QApplication::focusWidget(), nullptr);
    }
}

// The grid at full size as a collector uses it: the texts of the rows scrolled to, of a row
// typed and of the rows read again after the grid was left show whole; a column the user
// sized keeps its width.
TEST_F(ListEditsTest, ColumnsWidenToTheLongerTextsThatComeOnShow)
{
    // Of 3000 models, only the last ten (i from 2991 to 3000) have long descriptions, so the rows
    // in view at the top all read "Rifle".
    onMain(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
           u"INSERT INTO Model (Model, Description) SELECT printf('M%04d', i), "
           u"CASE WHEN i > 2990 THEN 'Lever action carbine, saddle ring, octagon barrel ' || i "
           u"ELSE 'Rifle' END FROM n"_s);
    open();
    choose(u"Model"_s);
    QTableView* view = grid->view();
    // Joins the texts of the rows in view that their column cuts. A text counts as cut when its
    // size hint, capped at the viewport's width, exceeds the column's width; an empty result means
    // nothing is cut.
    const auto shownWhole = [&](int column) {
        QStringList cut;

        const int room = view->viewport()->width();
        const int first = view->rowAt(0);
        // rowAt gives -1 when the rows end above the viewport's bottom, and the last row then
        // stands in for it.
        int last = view->rowAt(view->viewport()->height() - 1);
        if (last < 0)
            last = grid->model().rowCount() - 1;
        for (int row = first; row <= last; ++row) {
            const int needed = view->sizeHintForIndex(grid->model().index(row, column)).width();
            if (std::min(needed, room) > view->columnWidth(column))
                cut.append(cell(row, column));
        }
        return cut.join(u" | "_s).toStdString();
    };
    // What a change sets off in the grid runs from the event loop once the change is done,
    // and what that sets off after it.
    const auto settle = [] {
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    };
    const int shortDescriptions = view->columnWidth(1);
    view->scrollToBottom();
    settle();
    // Scrolling the long descriptions into view must widen column 1 beyond its width at the top of
    // the list.
    EXPECT_GT(view->columnWidth(1), shortDescriptions);
    EXPECT_EQ(shownWhole(1), "");

    const int newLine = grid->model().rowCount() - 1;
    view->setFocus(Qt::TabFocusReason);
    view->setCurrentIndex(grid->model().index(newLine, 0));
    // The first key opens an editor on the asterisk row, and Return commits a model name longer
    // than any seeded one.
    typeKeys(u"Model 1873 Trapper Carbine"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(shownWhole(0), "");
    leaveGrid();
    view->scrollToBottom();
    settle();
    EXPECT_EQ(shownWhole(0), "");
    EXPECT_EQ(shownWhole(1), "");

    // Once the user has set a width for column 0, scrolling the long texts into view again must
    // leave it at 40.
    view->horizontalHeader()->resizeSection(0, 40);
    view->scrollToTop();
    settle();
    view->scrollToBottom();
    settle();
    EXPECT_EQ(view->columnWidth(0), 40);
}

TEST_F(ListEditsTest, AtLevelOneNoListCanBeShown)
{
    open();
    // At the read-only level, picking a list must show no recordset and no caption.
    m_session.setAccessLevel(data::AccessLevel::ReadOnly);
    choose(u"City"_s);
    EXPECT_EQ(grid->recordset(), nullptr);
    EXPECT_EQ(grid->caption(), QString());
}

}
}
