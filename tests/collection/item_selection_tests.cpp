#include "app_version.h"
#include "collection/collection_window.h"
#include "collection/collection_window_fixture.h"
#include "collection/description_page.h"
#include "collection/item_selector.h"
#include "reports/statistics_page.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/help_service.h"
#include "platform/ui/log_capture.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace tessarine::collection {
namespace {

// Records the pages that the help opens instead of showing them.
class HelpPages : public QObject {
    Q_OBJECT
public:
    explicit HelpPages(QStringList& opened)
        : m_opened(opened)
    {
        QDesktopServices::setUrlHandler(u"file"_s, this, "open");
    }
    ~HelpPages() override { QDesktopServices::unsetUrlHandler(u"file"_s); }

public slots:
    void open(const QUrl& url) { m_opened.append(url.toLocalFile()); }

private:
    QStringList& m_opened;
};

class ItemSelectionTest : public testing::CollectionWindowFixture {
protected:
    // The items' list that the selector shows.
    QStringList entries() const
    {
        QStringList listed;
        const data::ItemListModel& items = collection().itemList();
        for (int row = 0; row < items.rowCount(); ++row)
            listed.append(items.textAt(row));
        return listed;
    }
    QString shown(const QString& name) const { return control<QLineEdit>(name)->text(); }

    // The window shown and active with the focus in the item selector; null when it never
    // became active.
    ui::ComboBox* loadWithTheSelectorFocused()
    {
        load();
        m_window->show();
        QApplication::setActiveWindow(m_window);
        if (!QTest::qWaitForWindowActive(m_window))
            return nullptr;
        auto* box = control<ui::ComboBox>(u"comboItemSelect"_s);
        box->setFocus();
        return box;
    }
};

TEST_F(ItemSelectionTest, TheSelectorListsEveryItemByItsDisplayTextAndLoadsTheFirst)
{
    onMain(u"Insert into Firearm (SeqKey, Manufacturer, Importer, Model, SerialNo) values "
           u"(12, 'colt', NULL, 'Python', 'P1'), (9, 'Beretta', 'Stoeger', '92', NULL), "
           u"(10, '0 New Item', NULL, NULL, NULL);"
           u"Insert into Receipt (ItemSeqKey, purchPrice) values (10, 250)"_s);
    load();
    EXPECT_EQ(entries(),
              (QStringList{u"0 New Item      (10)"_s, u"Beretta Stoeger 92    (9)"_s,
                           u"colt  Python   P1 (12)"_s}));
    EXPECT_EQ(shown(u"txtMaxSeqKey"_s), u"12"_s);
    // The set-up selects the first row by manufacturer, whatever its place in the list.
    EXPECT_EQ(shownKey(), u"10"_s);
    EXPECT_EQ(shown(u"txtSeqKey"_s), u"10"_s);
    EXPECT_EQ(m_window->shownItem().loadedValues().manufacturer, u"0 New Item"_s);
    EXPECT_EQ(shown(u"txtPurchPrice"_s), u"250"_s);

    m_window->itemSelector().select(2);
    EXPECT_EQ(shownKey(), u"12"_s);
    EXPECT_EQ(control<ui::ComboBox>(u"ComboModel"_s)->shownText(), u"Python"_s);
    EXPECT_EQ(m_window->shownItem().loadedValues().serialNumber, u"P1"_s);
    EXPECT_EQ(collection().items->field(u"SeqKey"_s).toInt(), 12);
    EXPECT_EQ(shown(u"txtPurchPrice"_s), QString());
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(ItemSelectionTest, AReloadSelectsTheCurrentItemAgainOrTheFallbackIndex)
{
    onMain(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt'), (2, 'Ruger')"_s);
    load();
    ItemSelector& selector = m_window->itemSelector();
    selector.select(1);
    onMain(u"Update Firearm set Model = 'Mini' where SeqKey = 2"_s);
    collection().items->requery();
    collection().items->moveLast();
    // The current row's text is formed before the rebuild, from the row as the copy holds it.
    EXPECT_EQ(selector.refillAndSelect(0), 1);
    EXPECT_EQ(shownKey(), u"2"_s);

    m_window->itemSelector().setNewItemAdded(true);
    EXPECT_EQ(selector.refillAndSelect(0), 0);
    EXPECT_EQ(shownKey(), u"1"_s);
    EXPECT_FALSE(m_window->itemSelector().newItemAdded());
}

// Letters beyond plain ASCII, a Null and a blank field give the entry their row's own text,
// so choosing the entry finds its row and a rebuild finds the entry again.
TEST_F(ItemSelectionTest, AnEntryWithLettersBeyondAsciiFindsItsRow)
{
    onMain(
        u"Insert into Firearm (SeqKey, Manufacturer, Importer, Model, Type, CalOrGauge, SerialNo) "
        u"values (5, '\u010cesk\u00e1 zbrojovka', NULL, ' ', 'Pistole \u2013 \u00fc', "
        u"'7,62\u00d725', '\u00c41'), (6, 'Astra', NULL, NULL, NULL, NULL, NULL)"_s);
    load();
    const QString entry = u"\u010cesk\u00e1 zbrojovka" + u" "_s + u" "_s + u"  "_s
        + u"Pistole \u2013 \u00fc " + u"7,62\u00d725 " + u"\u00c41 (5)";
    EXPECT_EQ(entries(), (QStringList{u"Astra      (6)"_s, entry}));
    m_window->itemSelector().select(1);
    EXPECT_EQ(shownKey(), u"5"_s);
    EXPECT_EQ(shown(u"txtSerialNumber"_s), u"\u00c41"_s);
    EXPECT_EQ(m_window->itemSelector().refillAndSelect(0), 1);
}

// The list orders the entries by their whole text, not as the query gives the rows: each
// entry carries its own item's key, and choosing it shows that item.
TEST_F(ItemSelectionTest, EachEntryCarriesTheKeyOfTheItemItNames)
{
    onMain(u"Insert into Firearm (SeqKey, Manufacturer, Model) values (1, 'Colt', 'Z'), "
           u"(2, 'Colt', 'A')"_s);
    load();
    const ItemSelector& selector = m_window->itemSelector();
    ASSERT_EQ(entries(), (QStringList{u"Colt  A    (2)"_s, u"Colt  Z    (1)"_s}));
    EXPECT_EQ(selector.entryAt(0).key, 2);
    EXPECT_EQ(selector.entryAt(1).key, 1);
    m_window->itemSelector().select(0);
    EXPECT_EQ(shownKey(), u"2"_s);
    EXPECT_EQ(control<ui::ComboBox>(u"ComboModel"_s)->shownText(), u"A"_s);
}

// A row whose key will not read ends the rebuild: it and the rows before it stay listed, the
// highest key read so far is kept, and that row stays current.
TEST_F(ItemSelectionTest, ARowThatCannotBeReadEndsTheRebuildOnThatRow)
{
    onMain(u"Insert into Firearm (SeqKey, Manufacturer, Comments) values "
           u"(1, 'Ruger', '7'), (2, 'Colt', 'x'), (3, 'Astra', '9')"_s);
    load();
    collection().items = std::make_unique<db::Recordset>();
    collection().items->open(m_session.main(),
                             u"Select Manufacturer, Importer, Model, Type, CalOrGauge, SerialNo, "
                             u"Comments as SeqKey from Firearm Order By Firearm.SeqKey"_s);
    m_window->itemSelector().setNewItemAdded(true);
    EXPECT_ANY_THROW(m_window->itemSelector().refillAndSelect(0));
    EXPECT_EQ(entries(), (QStringList{u"Colt      (x)"_s, u"Ruger      (7)"_s}));
    EXPECT_EQ(shown(u"txtMaxSeqKey"_s), u"7"_s);
    EXPECT_EQ(collection().items->absolutePosition(), 2);
}

TEST_F(ItemSelectionTest, AnEntryWithoutItsRowLeavesTheItemShownAndNoCurrentItem)
{
    onMain(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt'), (2, 'Ruger')"_s);
    load();
    onMain(u"Update Firearm set Manufacturer = 'Sturm' where SeqKey = 2"_s);
    collection().items->requery();
    m_window->itemSelector().select(1);
    EXPECT_EQ(shownKey(), u"1"_s);
    EXPECT_TRUE(collection().items->eof());
    EXPECT_FALSE(collection().receipts->isOpen());
}

TEST_F(ItemSelectionTest, TypingInTheSelectorIsRefusedAndTheArrowsPass)
{
    onMain(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt'), (2, 'Ruger')"_s);
    load();
    auto* box = control<ui::ComboBox>(u"comboItemSelect"_s);
    const QString before = box->currentText();
    for (const Qt::Key key :
         {Qt::Key_A, Qt::Key_5, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Space, Qt::Key_F2})
        QTest::keyClick(box, key);
    EXPECT_EQ(box->currentText(), before);
    EXPECT_EQ(m_messages.texts().size(), 6);
    EXPECT_EQ(m_messages.shown().back().text,
              u"Please do not type in this field.  It is automatically updated by changing the "
              u"fields below."_s);
    EXPECT_EQ(m_messages.shown().back().title, u"Tessarine"_s);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(m_messages.texts().size(), 6);
    EXPECT_EQ(shownKey(), u"2"_s);
}

// Keys held with Alt or Ctrl, modifier keys and F1 type nothing: they open the menus and the
// help from the selector as from anywhere, and an edit they would make is turned back.
TEST_F(ItemSelectionTest, MenuKeysAndHelpWorkFromTheSelector)
{
    onMain(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt')"_s);
    ui::ComboBox* box = loadWithTheSelectorFocused();
    ASSERT_NE(box, nullptr);
    const QString before = box->currentText();

    for (const auto& [letter, menuName] :
         {std::pair{Qt::Key_U, u"mnuUtilities"_s}, std::pair{Qt::Key_F, u"mnuFile"_s}}) {
        SCOPED_TRACE(menuName.toStdString());
        auto* menu = control<QMenu>(menuName);
        QTest::keyClick(box, letter, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000));
        menu->hide();
        box->setFocus();
    }

    QStringList opened;
    HelpPages help(opened);
    QFile page(ui::HelpService::helpPage());
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    ui::HelpService::installF1();
    QTest::keyClick(box, Qt::Key_F1);
    EXPECT_EQ(opened, QStringList{ui::HelpService::helpPage()});

    QGuiApplication::clipboard()->setText(u"pasted"_s);
    for (const Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt})
        QTest::keyClick(box, key);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->currentText(), before);
    EXPECT_EQ(m_messages.texts(), QStringList());
}

// Add is disabled on a side that has its row: entering the tab, or choosing such an item on
// it, leaves the focus where it was and writes nothing to the log.
TEST_F(ItemSelectionTest, AFirstControlThatCannotTakeTheFocusLeavesItQuietly)
{
    onMain(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt'), (2, 'Ruger');"
           u"Insert into Receipt (ItemSeqKey, Date) values (1, '2020-01-02 00:00:00');"
           u"Insert into Disposition (ItemSeqKey, Date) values (1, '2021-03-04 00:00:00')"_s);
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(kProgramFolderAssets) + u"/coyote2a.gif"_s,
                            file(u"coyote2a.gif"_s)));
    ui::ComboBox* box = loadWithTheSelectorFocused();
    ASSERT_NE(box, nullptr);
    LogCapture log;

    for (const int tab : {2, 3}) {
        m_window->tabControl()->setCurrentIndex(tab);
        EXPECT_EQ(QApplication::focusWidget(), box) << tab;
    }
    m_window->tabControl()->setCurrentIndex(2);
    m_window->itemSelector().select(1);
    EXPECT_EQ(QApplication::focusWidget(), control(u"cmdNewRec"_s));
    m_window->itemSelector().select(0);
    EXPECT_EQ(log.messages(), QStringList());
}

TEST_F(ItemSelectionTest, TheCommentBoxesShowOnlyOnTheDescriptionTab)
{
    onMain(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt')"_s);
    load();
    auto* notes = control<QPlainTextEdit>(u"txtComments"_s);
    m_window->tabControl()->setCurrentIndex(1);
    EXPECT_FALSE(notes->isHidden());
    m_window->tabControl()->setCurrentIndex(2);
    EXPECT_TRUE(notes->isHidden());
    m_window->tabControl()->setCurrentIndex(4);
    EXPECT_FALSE(control(u"comboItemSelect"_s)->isEnabled());
    EXPECT_FALSE(control(u"cmdNew"_s)->isEnabled());
    m_window->tabControl()->setCurrentIndex(5);
    EXPECT_TRUE(m_window->statisticsPage().statisticsRows().isOpen());
    m_window->tabControl()->setCurrentIndex(0);
    EXPECT_TRUE(control(u"cmdNew"_s)->isEnabled());
}

}
}

#include "item_selection_tests.moc"
