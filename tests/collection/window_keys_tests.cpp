// What the keys do on the main window's own controls: the tab keys, Enter on a button, and
// where the focus goes after a command given by key.
#include "app_version.h"
#include "collection/collection_window.h"
#include "collection/collection_window_fixture.h"
#include "collection/item_selector.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/data_control.h"
#include "platform/ui/data_grid.h"

#include <QApplication>
#include <QFile>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace tessarine::collection {
namespace {

// One item with two pictures whose rows name no file, so each shows the placeholder.
class WindowKeysTest : public testing::CollectionWindowFixture {
protected:
    void SetUp() override
    {
        CollectionWindowFixture::SetUp();
        onMain(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt');"
               u"Insert into Picture (ItemSeqKey, ItemPicture) values (1, NULL), (1, NULL);"
               u"Insert into City (City) values ('Austin')"_s);
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(kProgramFolderAssets) + u"/coyote2a.gif"_s,
                                file(u"coyote2a.gif"_s)));
        load();
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    }

    QTabBar* tabs() const { return m_window->tabControl(); }

    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // A key pressed on a control of a tab.
    struct KeyOn {
        int tab;
        const char16_t* control;
        QKeyCombination key;
    };
    void pressOn(const KeyOn& on)
    {
        tabs()->setCurrentIndex(on.tab);
        QWidget* focused = control(QString::fromUtf16(on.control));
        focused->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(focused->hasFocus() || focused->isAncestorOf(QApplication::focusWidget()));
        press(on.key.key(), on.key.keyboardModifiers());
    }
};

// Ctrl+Tab and Ctrl+PageDown go to the next tab, Ctrl+Shift+Tab and Ctrl+PageUp to the one
// before, round at either end, wherever the focus is; in a grid Ctrl+Tab leaves the grid.
TEST_F(WindowKeysTest, TheTabKeysSwitchTabsFromAnyControl)
{
    const struct {
        KeyOn key;
        int tabAfter;
    } cases[] = {
        {{0, u"comboItemSelect", Qt::ControlModifier | Qt::Key_Tab}, 1},
        {{1, u"txtSerialNumber", Qt::ControlModifier | Qt::Key_PageDown}, 2},
        {{1, u"txtComments", Qt::ControlModifier | Qt::Key_Tab}, 2},
        {{2, u"cmdNewRec", Qt::ControlModifier | Qt::Key_PageUp}, 1},
        {{3, u"cmdNewDisp", Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Backtab}, 2},
        {{5, u"cmdCriteria", Qt::ControlModifier | Qt::Key_Tab}, 0},
        {{0, u"cmdLoad", Qt::ControlModifier | Qt::Key_PageUp}, 5},
        {{4, u"cmbSelectTable", Qt::ControlModifier | Qt::Key_PageDown}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.key.control).toStdString());
        pressOn(c.key);
        EXPECT_EQ(tabs()->currentIndex(), c.tabAfter);
    }
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u"\n"_s).toStdString();

    // In the List Edits grid Ctrl+Tab leaves the grid for the next control and the tab stays.
    tabs()->setCurrentIndex(4);
    auto* picker = control<ui::ComboBox>(u"cmbSelectTable"_s);
    picker->setCurrentIndex(picker->findText(u"City"_s));
    emit picker->activated(picker->currentIndex());
    auto* grid = control<ui::DataGrid>(u"DataGridTableEdits"_s);
    grid->view()->setFocus(Qt::TabFocusReason);
    grid->view()->setCurrentIndex(grid->model().index(0, 0));
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs()->currentIndex(), 4);
    EXPECT_FALSE(grid->isAncestorOf(QApplication::focusWidget()));
}

// Enter and Return press the focused button as Space does; Add goes on to the new row's
// name, the first field it opens.
TEST_F(WindowKeysTest, EnterPressesTheFocusedButton)
{
    const struct {
        KeyOn key;
        const char16_t* table;
        const char16_t* focusAfter;
    } cases[] = {
        {{2, u"cmdNewRec", QKeyCombination(Qt::Key_Return)}, u"Receipt", u"ComboRecName"},
        {{3, u"cmdNewDisp", Qt::KeypadModifier | Qt::Key_Enter}, u"Disposition", u"ComboDispName"},
        {{1, u"cmdNew", QKeyCombination(Qt::Key_Return)}, u"Firearm", nullptr},
    };
    for (const auto& c : cases) {
        const QString table = QString::fromUtf16(c.table);
        SCOPED_TRACE(table.toStdString());
        const int before = column(u"Select count(*) from "_s + table).value(0).toInt();
        pressOn(c.key);
        EXPECT_EQ(column(u"Select count(*) from "_s + table).value(0).toInt(), before + 1);
        if (c.focusAfter) {
            EXPECT_EQ(QApplication::focusWidget(), control(QString::fromUtf16(c.focusAfter)));
        }
    }
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u"\n"_s).toStdString();
}

// Tab goes from Add and Remove Picture on to the pictures' First, Previous, Next and Last
// buttons, and then to the zoom; Enter and Space press them.
TEST_F(WindowKeysTest, ThePictureButtonsFollowAddAndRemovePicture)
{
    tabs()->setCurrentIndex(0);
    ui::DataControl& pictures = *control<ui::DataControl>(u"AdoPictures"_s);
    const QList<QToolButton*> buttons = pictures.findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 4);
    QList<QWidget*> visited;
    control(u"cmdLoad"_s)->setFocus(Qt::TabFocusReason);
    for (int stop = 0; stop < 6; ++stop) {
        press(Qt::Key_Tab);
        visited.append(QApplication::focusWidget());
    }
    const QList<QWidget*> expected = {control(u"CommandDeletePicture"_s), buttons[0], buttons[1],
                                      buttons[2], buttons[3], control(u"txtZoomMultiplier"_s)};
    EXPECT_EQ(visited, expected);

    const int rowOfLast = pictures.recordset().recordCount();
    buttons[3]->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_EQ(pictures.recordset().absolutePosition(), rowOfLast);
    buttons[0]->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_EQ(pictures.recordset().absolutePosition(), 1);
}

}
}
