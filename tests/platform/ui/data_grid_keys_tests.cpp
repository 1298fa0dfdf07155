// The data grid used by keyboard alone, between two other controls of its window: what Tab
// and its forms do from each cell, with and without a cell's editor open.
#include "platform/db/db_fixture.h"
#include "platform/db/recordset.h"
#include "platform/ui/data_grid.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tessarine::ui {
namespace {

// The window stacks a text box, the grid and another text box in that order, so focus can leave
// the grid backwards to the first box and forwards to the second.
class DataGridKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rows are ordered by City, so row 0 is Austin and row 1 is Boston, giving the
        // two-by-two grid the cases rely on.
        rows.open(db.connection(), u"Select * From City Order By City"_s);
        auto* column = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        grid = new DataGrid(&window);
        after = new QLineEdit(&window);
        column->addWidget(before);
        column->addWidget(grid);
        column->addWidget(after);
        grid->bind(&rows);
        // A window shortcut on Ctrl+Tab, as a tab control has: the grid keeps the key.
        auto* switchTabs = new QAction(&window);
        // The action counts each time it fires. The test expects a count of zero at the end, which
        // shows the grid took Ctrl+Tab before the window's shortcut could.
        switchTabs->setShortcut(QKeyCombination(Qt::ControlModifier, Qt::Key_Tab));
        window.addAction(switchTabs);
        QObject::connect(switchTabs, &QAction::triggered, [this] { ++shortcutsTaken; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    static void press(QKeyCombination key)
    {
        // The key goes to whatever holds the focus, which is the cell editor when one is open and
        // the view otherwise.
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    }

    // Makes the cell current. With editing set, it opens the cell's editor and replaces its text
    // with "Typed", so the key is pressed while an edit is still pending.
    void startAt(int row, int column, bool editing)
    {
        QTableView* view = grid->view();
        view->setFocus(Qt::TabFocusReason);
        const QModelIndex cell = grid->model().index(row, column);
        view->setCurrentIndex(cell);
        if (!editing)
            return;
        view->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(cell));
        ASSERT_NE(editor, nullptr);
        editor->setFocus(Qt::OtherFocusReason);
        editor->selectAll();
        QTest::keyClicks(editor, u"Typed"_s);
    }

    db::testing::DbFixture db{u"CREATE TABLE City (City TEXT, State TEXT);"
                              u"INSERT INTO City VALUES ('Austin', 'TX'), ('Boston', 'MA');"_s};
    db::Recordset rows;
    QWidget window;
    QLineEdit* before = nullptr;
    DataGrid* grid = nullptr;
    QLineEdit* after = nullptr;
    int shortcutsTaken = 0;
};

// Tab and Shift+Tab go from cell to cell, row after row, and out past the last or before the
// first cell; Ctrl+Tab and Ctrl+Shift+Tab leave from any cell. An open editor's text is kept.
TEST_F(DataGridKeysTest, TabMovesFromCellToCellAndOutAtTheEndsCtrlTabLeavesAtOnce)
{
    // Lands says which control should hold the focus after the key; toRow and toColumn give the
    // cell that should be current afterwards.
    enum Where { Before, Grid, After };
    struct Case {
        const char* name;
        QKeyCombination key;
        int row;
        int column;
        Where lands;
        int toRow;
        int toColumn;
    };
    const auto ctrl = [](Qt::Key key, Qt::KeyboardModifiers more = {}) {
        return QKeyCombination(Qt::ControlModifier | more, key);
    };
    // When the focus leaves the grid, the current cell stays where it was, as the cases that land
    // Before or After show.
    const Case cases[] = {
        {"Tab to the next cell", Qt::Key_Tab, 0, 0, Grid, 0, 1},
        {"Tab to the next row", Qt::Key_Tab, 0, 1, Grid, 1, 0},
        {"Tab past the last cell", Qt::Key_Tab, 1, 1, After, 1, 1},
        {"Shift+Tab to the cell before", QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab), 1, 0,
         Grid, 0, 1},
        {"Shift+Tab before the first cell", QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab), 0,
         0, Before, 0, 0},
        {"Ctrl+Tab", ctrl(Qt::Key_Tab), 0, 0, After, 0, 0},
        {"Ctrl+Shift+Tab", ctrl(Qt::Key_Backtab, Qt::ShiftModifier), 1, 1, Before, 1, 1},
    };
    // Every case runs twice: first with the cell only selected, then with its editor open.
    for (const bool editing : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (editing ? ", editing" : ""));
            startAt(c.row, c.column, editing);
            press(c.key);
            QWidget* focus = QApplication::focusWidget();
            const Where landed = focus == before ? Before : focus == after ? After : Grid;
            EXPECT_EQ(landed, c.lands);
            if (c.lands == Grid) {
                EXPECT_TRUE(grid->isAncestorOf(focus));
            }
            const QModelIndex current = grid->view()->currentIndex();
            EXPECT_EQ(current.row(), c.toRow);
            EXPECT_EQ(current.column(), c.toColumn);
            // Commits the edit and checks that the typed text reached the starting cell, not the
            // one the key moved to. cancelUpdate then throws the change away, so the next case
            // starts from the original rows.
            if (editing) {
                grid->commitEditor();
                EXPECT_EQ(grid->model().data(grid->model().index(c.row, c.column)).toString(),
                          u"Typed"_s);
                rows.cancelUpdate();
            }
        }
    }
    EXPECT_EQ(shortcutsTaken, 0);
}

// An empty grid is left by Tab and Shift+Tab at once.
TEST_F(DataGridKeysTest, AGridWithoutRowsIsLeftByTab)
{
    // Binding to nullptr leaves the grid with no cells for Tab to visit.
    grid->bind(nullptr);
    grid->view()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    grid->view()->setFocus(Qt::TabFocusReason);
    press(QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab));
    EXPECT_EQ(QApplication::focusWidget(), before);
}

}
}
