/*
 * Tests the collection window, which the fixture builds. Most tests seed the main database with
 * onMain, call load() to build the window, and then look up widgets, menus and actions by object
 * name through control(). They then check captions, visibility, enabled state, recordsets, the
 * twips layout model, or what the database and settings files hold after closing. Tests that load
 * more than once delete m_window and call closeDatabases between passes, so each load starts
 * again. The helpers at the top read the stored default tab, find a widget's tab page, turn twips
 * into pixels and flatten menus into comparable lines.
 */
#include "collection/arrange_controls.h"
#include "collection/collection_window.h"
#include "collection/collection_window_fixture.h"
#include "data/databases.h"
#include "data/first_run.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/files/line_file.h"
#include "platform/files/program_folder.h"
#include "platform/text/regional.h"
#include "platform/ui/message_service.h"
#include "platform/ui/pointer.h"
#include "platform/ui/step.h"
#include "support/layout_check.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace tessarine::collection {
namespace {

// Tab captions in tab-bar index order. UnloadSavesTheTabAndClosesDown compares the stored
// defaultTab with the caption at the chosen index, so tab 4 must be saved as "List Edits".
const QStringList tabCaptions = {u"Pictures"_s,    u"Description"_s, u"Receipt"_s,
                                 u"Disposition"_s, u"List Edits"_s,  u"Statistics"_s};

// Adds two lookups to the shared fixture: the stored default tab, and the tab page that holds a
// widget.
class CollectionWindowTest : public testing::CollectionWindowFixture {
protected:
    // Opens its own connection on each call, so it also works after the window has closed the
    // session's databases.
    QString defaultTab()
    {
        db::Connection main = openMain();
        db::Statement statement = main.prepare(u"Select defaultTab from System"_s);
        // "(no row)" separates a System table with no row from a row whose defaultTab is empty
        // text.
        return statement.step() ? statement.column(0).toString() : u"(no row)"_s;
    }

    // Returns the index of the first page that holds the widget at any depth. It returns -1 for
    // controls outside every page, such as the top row, which WidgetsFollowTheLayoutAfterAResize
    // treats as not on a page.
    int tabOf(const QWidget* widget) const
    {
        for (int index = 0; index < CollectionWindow::tabCount; ++index)
            if (m_window->tabPage(index)->isAncestorOf(widget))
                return index;
        return -1;
    }
};

// The pixel rectangle a twips place shows as: edges rounded, so touching edges still touch.
QRect pixels(double left, double top, double width, double height)
{
    // Fifteen twips make one pixel. Each edge is rounded on its own and the size is the difference
    // of the rounded edges. For example, left 240 and width 10248 give x 16 and a right edge of
    // qRound(10488/15) = 699, so the width is 683.
    const int x = qRound(left / 15);
    const int y = qRound(top / 15);
    // Two controls that meet at 1000 twips both round that edge to 67 pixels, so no gap or overlap
    // appears that the design does not have.
    return {x, y, qRound((left + width) / 15) - x, qRound((top + height) / 15) - y};
}

// Controls the design stacks in one place, shown one at a time: the three picture boxes' viewing
// areas and their scroll bars (one box shows at a time, by zoom and fit).
const QList<QStringList> stackedControls = {
    {u"picCanvas"_s, u"picCanvas2"_s, u"picCanvas3"_s},
    {u"vslPicPicture"_s, u"vslPicPicture2"_s, u"vslPicPicture3"_s},
    {u"hslPicPicture"_s, u"hslPicPicture2"_s, u"hslPicPicture3"_s},
};

// At the designed size, with every control of the current tab shown (those hidden at load too),
// each lies whole inside its tab page or its frame and overlaps none of its neighbours but the
// controls stacked with it; a wrong place in the design table shows here. Texts are checked
// where they are shown, with the window's layout.
TEST_F(CollectionWindowTest, EveryControlOfEveryTabStandsWholeAndClearOfTheOthers)
{
    // One item, so the window loads with a row to show rather than an empty table.
    onMain(u"Insert into Firearm (Manufacturer) values ('Colt')"_s);
    load();
    m_window->show();
    // The geometry checks need a window that is really on screen, so the test stops if it is never
    // exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
    for (int tab = 0; tab < CollectionWindow::tabCount; ++tab) {
        SCOPED_TRACE(tab);
        m_window->tabControl()->setCurrentIndex(tab);
        // Shows every designed control, including those hidden at load, so controls that only
        // appear later are checked for overlaps too. A control on a page that is not current stays
        // unseen even after show().
        for (const QString& name : m_window->controlGeometry().names())
            control(name)->show();
        // Lets the pending show and layout events run before the geometry is measured.
        QApplication::processEvents();
        // layoutFaults returns one line per fault. Joining them and comparing with "" makes a
        // failure print every fault at once. Texts are turned off here because CaptionsAndTexts
        // checks them.
        EXPECT_EQ(tessarine::testing::layoutFaults(*m_window,
                                                   {.stacked = stackedControls, .texts = false})
                      .join(u"\n"_s)
                      .toStdString(),
                  "");
    }
}

// Each control but the top row's is seen on one tab alone, even when shown; the controls the tab
// switch shows and the control it focuses are on the tab they belong to.
TEST_F(CollectionWindowTest, EveryControlIsSeenOnItsOwnTabOnly)
{
    onMain(u"Insert into Firearm (Manufacturer) values ('Colt')"_s);
    load();
    m_window->show();
    // The focus checks below need the window to be the active one, because
    // QApplication::focusWidget is only set for the active window.
    QApplication::setActiveWindow(m_window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    // Controls that lie outside the tab pages and so must be visible on all six tabs.
    const QStringList topRow = {u"lblItem"_s,      u"comboItemSelect"_s,     u"cmdNew"_s,
                                u"cmdDuplicate"_s, u"CommandDeleteRecord"_s, u"SSTab1"_s};
    // Indexed by tab number. shownOnIt lists controls that the tab switch itself must have made
    // visible, and focused names the control the switch must focus, or is empty when there is
    // nothing to check.
    const struct {
        QStringList shownOnIt;
        QString focused;
    } tabs[] = {
        {{u"cmdLoad"_s, u"AdoPictures"_s, u"CommandDeletePicture"_s, u"lblMultiplier"_s,
          u"txtZoomMultiplier"_s, u"UDMultiplier"_s, u"cmdZoom"_s, u"cmdFitPicture"_s,
          u"cmdRestore"_s, u"Label2"_s, u"DTPickerDateCaptured"_s},
         {}},
        {{u"txtComments"_s, u"txtConditionComments"_s, u"lblComments"_s, u"lblConditionComments"_s},
         {}},
        {{}, u"cmdNewRec"_s},
        {{}, u"cmdNewDisp"_s},
        {{}, u"cmbSelectTable"_s},
        {{}, u"cmdCriteria"_s},
    };
    // Maps each control name to the tabs it was visible on. std::map keeps the names sorted, so
    // failures come out in a stable order.
    std::map<QString, QList<int>> seenOn;
    for (int tab = 0; tab < CollectionWindow::tabCount; ++tab) {
        SCOPED_TRACE(tab);
        m_window->tabControl()->setCurrentIndex(tab);
        // Checked before the loop below shows every control, so visibility here can only come from
        // the tab switch.
        for (const QString& name : tabs[tab].shownOnIt)
            EXPECT_TRUE(control(name)->isVisibleTo(m_window)) << name.toStdString();
        if (!tabs[tab].focused.isEmpty()) {
            EXPECT_EQ(QApplication::focusWidget(), control(tabs[tab].focused));
        }
        // Shows every control and then records whether it can be seen from the window. Because a
        // control on a hidden page stays unseen, each page control should be recorded for exactly
        // one tab.
        for (const QString& name : m_window->controlGeometry().names()) {
            QWidget* widget = control(name);
            widget->show();
            if (widget->isVisibleTo(m_window))
                seenOn[name].append(tab);
        }
    }
    // Top-row controls must be seen on all tabCount tabs and every other control on exactly one.
    for (const auto& [name, seen] : seenOn) {
        SCOPED_TRACE(name.toStdString());
        if (topRow.contains(name))
            EXPECT_EQ(seen.size(), CollectionWindow::tabCount);
        else
            EXPECT_EQ(seen.size(), 1);
    }
    // The controls a tab switch shows or focuses must belong to that tab's own page. For example,
    // cmdNewRec, focused on tab 2, must have been seen only on tab 2. Empty focus names are
    // skipped.
    for (int tab = 0; tab < CollectionWindow::tabCount; ++tab) {
        for (const QString& name : tabs[tab].shownOnIt + QStringList{tabs[tab].focused})
            if (!name.isEmpty()) {
                EXPECT_EQ(seenOn[name], QList<int>{tab}) << name.toStdString();
            }
    }
}

TEST_F(CollectionWindowTest, CaptionsAndTexts)
{
    load();
    EXPECT_EQ(m_window->windowTitle(), u" Tessarine Firearms Collection"_s);
    EXPECT_EQ(m_window->objectName(), u"frmCollection"_s);
    QStringList captions;
    // The tab bar's captions must match tabCaptions in order, and the window must open on tab 0.
    for (int index = 0; index < m_window->tabControl()->count(); ++index)
        captions.append(m_window->tabControl()->tabText(index));
    EXPECT_EQ(captions, tabCaptions);
    EXPECT_EQ(m_window->tabControl()->currentIndex(), 0);

    // Control name and the text it must show at load. The empty QString for ChkCandR asks for a
    // check box with no caption.
    const std::pair<const char*, QString> texts[] = {
        {"lblItem", u"Item"_s},
        {"cmdNew", u"Add Item"_s},
        {"cmdDuplicate", u"Duplicate Current Item"_s},
        {"CommandDeleteRecord", u"Delete Item"_s},
        {"Label2", u"Date Picture Taken"_s},
        {"TxtPath", u"Path"_s},
        {"cmdLoad", u"Add Picture"_s},
        {"CommandDeletePicture", u"Remove Picture"_s},
        {"lblMultiplier", u"Zoom Multiplier"_s},
        {"txtZoomMultiplier", u"100"_s},
        {"cmdZoom", u"Zoom"_s},
        {"cmdRestore", u"Restore"_s},
        {"cmdFitPicture", u"Fit Picture"_s},
        {"lblManufacturer", u"Manufacturer"_s},
        {"lblImporter", u"Importer"_s},
        {"lblModel", u"Model"_s},
        {"lblType", u"Type"_s},
        {"lblCalOrGauge", u"Caliber Or Gauge"_s},
        {"lblSerialNumber", u"Serial No."_s},
        {"lblCandR", u"C and R?"_s},
        {"ChkCandR", QString()},
        {"lblAppraisedValue", u"Appraised Value"_s},
        {"lblAppraised", u"Appraisal Date"_s},
        {"lblAppraisedBy", u"Appraised By"_s},
        {"lblCondition", u"Condition"_s},
        {"lblConditionComments",
         u"Condition Comments (for successful exports and imports, do not force carriage returns)"_s},
        {"lblComments",
         u"Notes (for successful exports and imports, do not force carriage returns)"_s},
        {"Label12", u"Armor Piercing Ammo?"_s},
        {"cmdNewRec", u"Add"_s},
        {"cmdRemoveRec", u"Remove"_s},
        {"lblRecDate", u"Date"_s},
        {"lblPurchPrice", u"Purchase Price"_s},
        {"lblRecSelectPerson", u"Select Person By"_s},
        {"lblRecName", u"Name"_s},
        {"lblRecBusName", u"or  Business Name"_s},
        {"FrameAddress", u"Person Data"_s},
        {"lblRecLic", u"License Number"_s},
        {"cmdRecNewPerson", u"New Person"_s},
        {"Frame3", u"Optional for Licensee"_s},
        {"lblRecStreet1", u"Street1"_s},
        {"lblRecStreet2", u"Street2"_s},
        {"lblRecCity", u"City"_s},
        {"lblRecState", u"State"_s},
        {"lblRecZip", u"Zip"_s},
        {"cmdNewDisp", u"Add"_s},
        {"cmdRemoveDisp", u"Remove"_s},
        {"lblDispDate", u"Date"_s},
        {"lblSalesPrice", u"Sales Price"_s},
        {"lblDispSelectPerson", u"Select Person By"_s},
        {"lblDispName", u"Name"_s},
        {"lblDispBusName", u"or  Business Name"_s},
        {"Frame1", u"Person Data"_s},
        {"lblDispLic", u"License Number"_s},
        {"cmdDispNewPers", u"New Person"_s},
        {"Frame2", u"Optional for Licensee"_s},
        {"lblDispID", u"I. D."_s},
        {"lblDispDOB", u"D. O. B."_s},
        {"lblDispStreet1", u"Street1"_s},
        {"lblDispAlienRes", u"Alien Residency Documentation"_s},
        {"CheckKnown", u"C&R?"_s},
        {"lblKnown", u"Known To You?"_s},
        {"Label33", u"Edit which list?"_s},
        {"lblHint1",
         u"To Delete a row, select the row and press delete button.  To insert a row, type in "
         u"the row marked with an asterisk (*)"_s},
        {"cmdCriteria", u"Criteria"_s},
        {"cmdRefresh", u"Refresh"_s},
        {"Frame4", u"Go To Item"_s},
        {"Command3", u"Go"_s},
        {"cmdPrintRpt", u"Report"_s},
        {"lblCumulative", u"Cumulative"_s},
        {"lblItemCount", u"Count:"_s},
        {"lblTotalCost", u"Cost:"_s},
        {"lblTotCumValue", u"Value:"_s},
        {"lblTotCumNetValue", u"Net Value:"_s},
        {"lblCurrentValues", u"Current Values"_s},
        {"lblTotalValue", u"Total:"_s},
        {"lblNetValue", u"Net:"_s},
        {"lblDispositionedValues", u"Dispositioned Values"_s},
        {"lblTotalProceeds", u"Total:"_s},
        {"lblNetProceeds", u"Net:"_s},
    };
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        QWidget* widget = control(QString::fromLatin1(name));
        // The widget type decides where its text lives: text() for labels, buttons and line edits,
        // and title() for group boxes. Any other type fails, so a name given to the wrong kind of
        // widget is reported.
        if (auto* label = qobject_cast<QLabel*>(widget))
            EXPECT_EQ(label->text(), text);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            EXPECT_EQ(button->text(), text);
        else if (auto* frame = qobject_cast<QGroupBox*>(widget))
            EXPECT_EQ(frame->title(), text);
        else if (auto* box = qobject_cast<QLineEdit*>(widget))
            EXPECT_EQ(box->text(), text);
        else
            ADD_FAILURE() << "no text to compare";
    }
}

TEST_F(CollectionWindowTest, ListsAndStatesAtLoad)
{
    load();
    // The "go to" list must hold exactly the first four tab captions, be read-only and start on
    // Pictures.
    auto* goTo = control<QComboBox>(u"comboItemSelection"_s);
    QStringList entries;
    for (int index = 0; index < goTo->count(); ++index)
        entries.append(goTo->itemText(index));
    EXPECT_EQ(entries,
              (QStringList{u"Pictures"_s, u"Description"_s, u"Receipt"_s, u"Disposition"_s}));
    EXPECT_FALSE(goTo->isEditable());
    EXPECT_EQ(goTo->currentText(), u"Pictures"_s);

    auto* lists = control<QComboBox>(u"cmbSelectTable"_s);
    // Thirteen editable lists, with nothing chosen at load. The item selector, unlike the lists,
    // accepts typed text.
    EXPECT_EQ(lists->count(), 13);
    EXPECT_EQ(lists->itemText(1), u"Caliber Or Gauge"_s);
    EXPECT_EQ(lists->currentText(), QString());
    EXPECT_TRUE(control<QComboBox>(u"comboItemSelect"_s)->isEditable());

    // Controls that load must leave hidden. This includes the second and third picture boxes, the
    // scroll bars, and the key fields txtSeqKey and txtMaxSeqKey.
    const char* hidden[] = {"txtComments",    "txtConditionComments",
                            "lblComments",    "picCanvas2",
                            "picCanvas3",     "picPicture2",
                            "picPicture3",    "vslPicPicture",
                            "vslPicPicture2", "vslPicPicture3",
                            "hslPicPicture",  "hslPicPicture2",
                            "hslPicPicture3", "TxtPath",
                            "txtSeqKey",      "txtMaxSeqKey",
                            "Label12",        "CheckKnown",
                            "lblKnown"};
    // isHidden reads each control's own hide state, so these checks run without the window being
    // shown.
    for (const char* name : hidden)
        EXPECT_TRUE(control(QString::fromLatin1(name))->isHidden()) << name;
    // The first picture box and its control stay shown at load, along with the condition-comments
    // label.
    for (const char* name : {"picCanvas", "picPicture", "AdoPictures", "lblConditionComments"})
        EXPECT_FALSE(control(QString::fromLatin1(name))->isHidden()) << name;

    // Fields that stay disabled until there is something to act on, such as the person fields,
    // prices and statistics totals.
    const char* disabled[] = {
        "CommandDeleteRecord", "CommandDeletePicture", "TxtPath",         "txtPurchPrice",
        "ComboRecName",        "ComboRecBusName",      "txtRecLic",       "cmdRecNewPerson",
        "txtRecStreet1",       "txtRecStreet2",        "ComboRecCity",    "ComboRecState",
        "ComboRecZip",         "txtSalesPrice",        "ComboDispName",   "ComboDispBusName",
        "txtDispLic",          "ComboDispID",          "DTPickerDispDOB", "txtDispStreet1",
        "txtDispStreet2",      "ComboDispCity",        "ComboDispState",  "ComboDispZip",
        "ComboDispAlienRes",   "CheckKnown",           "txtItemCount",    "txtTotalCost",
        "txtTotCumValue",      "txtTotCumNetValue",    "txtTotalValue",   "txtNetValue",
        "txtTotalProceeds",    "txtNetProceeds"};
    for (const char* name : disabled)
        EXPECT_FALSE(control(QString::fromLatin1(name))->isEnabled()) << name;
    // Commands and the receipt date that are available straight after load.
    for (const char* name : {"cmdNew", "cmdDuplicate", "cmdLoad", "cmdDispNewPers", "cmdNewRec",
                             "cmdRemoveRec", "DTPickerRecDate"})
        EXPECT_TRUE(control(QString::fromLatin1(name))->isEnabled()) << name;
}

// One line per menu: its entries in order, a submenu or item as name:caption, "-" a separator.
QStringList entriesOf(const QList<QAction*>& actions)
{
    // A submenu entry is named by its submenu's objectName rather than by its action's, so the
    // same names can be looked up with control<QMenu> in MenuTree.
    QStringList entries;
    for (const QAction* action : actions) {
        if (action->isSeparator())
            entries.append(u"-"_s);
        else if (action->menu())
            entries.append(action->menu()->objectName() + u':' + action->text());
        else
            entries.append(action->objectName() + u':' + action->text());
    }
    return entries;
}

TEST_F(CollectionWindowTest, MenuTree)
{
    load();
    // The menu bar holds exactly four top-level menus, in this order.
    EXPECT_EQ(entriesOf(m_window->menuBar()->actions()),
              (QStringList{u"mnuFile:&File"_s, u"mnuUtilities:&Utilities"_s,
                           u"mnuReports:&Reports"_s, u"mnuHelp:&Help"_s}));
    // The expected entries of each menu, keyed by the QMenu's object name. Nested submenus such as
    // mnuSecurity and mnuLabelsAV2163 get their own rows.
    const std::pair<const char*, QStringList> menus[] = {
        {"mnuFile", {u"-"_s, u"mnuExit:Exit"_s}},
        {"mnuUtilities",
         {u"mnuSecurity:Security"_s, u"mnuDBUtilities:Database"_s, u"mnuFFL:FFL"_s}},
        {"mnuSecurity", {u"mnuEnableSecurity:enabled"_s, u"mnuUserMgt:User Management"_s}},
        {"mnuFFL", {u"mnuFFLEditData:Edit Data"_s}},
        {"mnuReports",
         {u"mnuCR:C and R Bound Book Format"_s, u"mnuDescription:Description"_s,
          u"mnuDescriptionSingle:Current Item With First Picture"_s, u"mnuLabels:Labels"_s}},
        {"mnuCR",
         {u"mnuCandRAll:All"_s, u"mnuCandROnly:C and R Only"_s,
          u"mnuCandRCriteria:Select Criteria"_s, u"mnuRecDisp:Blank Receipt/Disposition"_s}},
        {"mnuLabels",
         {u"mnuLabelsAV2163:Avery 2163 (prints 2 labels per page)"_s,
          u"mnuLabelsAV5444:Avery 05444  (prints 3 labels per page)"_s,
          u"mnuLabelsAV8163:Avery 8163 (prints 5 labels per page)"_s}},
        {"mnuLabelsAV2163",
         {u"mnuLabelsAV2163Right:Printer Feed Align Right"_s,
          u"mnuLabelsAV2163Center:Printer Feed Center"_s}},
        {"mnuLabelsAV5444",
         {u"mnuLabelsAV5444Right:Printer Feed Align Right"_s,
          u"mnuLabelsAV5444Center:Printer Feed Center"_s}},
        {"mnuHelp",
         {u"mnuContents:Help Instructions"_s, u"-"_s, u"mnuAbout:About Tessarine"_s,
          u"mnuCandR:About C and R Licenses"_s}},
    };
    for (const auto& [name, entries] : menus) {
        if (auto* menu = control<QMenu>(QString::fromLatin1(name))) {
            EXPECT_EQ(entriesOf(menu->actions()), entries) << name;
        }
    }
    // With collapsing off, Qt keeps the separator at the start of File, so the menu's first entry
    // stays "-" as the table above expects.
    EXPECT_FALSE(control<QMenu>(u"mnuFile"_s)->separatorsCollapsible());
}

TEST_F(CollectionWindowTest, SecurityMenuMirrorsTheFlag)
{
    // Each pass sets the session flag before load() and builds a fresh window. It then deletes the
    // window and closes the databases, so the next pass reads the flag again.
    for (const bool enabled : {true, false}) {
        m_session.setSecurityEnabled(enabled);
        load();
        auto* item = control<QAction>(u"mnuEnableSecurity"_s);
        EXPECT_TRUE(item->isCheckable());
        EXPECT_EQ(item->isChecked(), enabled);
        // m_window is a guarded pointer (UnloadSavesTheTabAndClosesDown calls isNull on it), so
        // deleting the window also clears it before the next load.
        delete m_window;
        m_session.closeDatabases();
    }
}

TEST_F(CollectionWindowTest, SetUpOpensTheSharedRecordsets)
{
    load();
    data::CollectionData& copies = collection();
    // These fourteen shared recordsets must exist and be open after load.
    for (const data::RecordsetPtr* open :
         {&copies.persons, &copies.items, &copies.manufacturers, &copies.importers, &copies.types,
          &copies.calibres, &copies.appraisers, &copies.conditions, &copies.models, &copies.cities,
          &copies.states, &copies.zips, &copies.dispositionIds, &copies.alienDocuments})
        EXPECT_TRUE(*open && (*open)->isOpen());
    // The receipt and disposition recordsets and their views must exist but stay closed after
    // load.
    for (const data::RecordsetPtr* unopened :
         {&copies.receiptView, &copies.receipts, &copies.dispositionView, &copies.dispositions})
        EXPECT_TRUE(*unopened && !(*unopened)->isOpen());
    // Load must leave the pointer as it found it, not as an hourglass.
    EXPECT_FALSE(ui::Pointer::isHourglass());
}

TEST_F(CollectionWindowTest, PersonsAndItemsComeInTheirOrder)
{
    // The persons are inserted out of name order: Adams Bob has key 3 and Adams Zoe key 2. The
    // firearms get keys from an empty table, so the expected item order 2, 3, 1 puts the two Colts
    // before Walther.
    onMain(u"Insert into Person (SeqKey, lastName, firstName) values (1, 'Young', 'Al'), "
           u"(2, 'Adams', 'Zoe'), (3, 'Adams', 'Bob');"
           u"Insert into Firearm (Manufacturer) values ('Walther'), ('Colt'), ('Colt')"_s);
    load();
    db::Recordset& personRows = *collection().persons;
    QStringList persons;
    for (personRows.moveFirst(); !personRows.eof(); personRows.moveNext())
        persons.append(personRows.field(u"SeqKey"_s).toString());
    // Persons come by last name and then first name: Adams Bob (3), Adams Zoe (2), Young Al (1).
    EXPECT_EQ(persons, (QStringList{u"3"_s, u"2"_s, u"1"_s}));
    db::Recordset& itemRows = *collection().items;
    QStringList items;
    for (itemRows.moveFirst(); !itemRows.eof(); itemRows.moveNext())
        items.append(itemRows.field(u"SeqKey"_s).toString());
    EXPECT_EQ(items, (QStringList{u"2"_s, u"3"_s, u"1"_s}));

    auto* recNames = control<QComboBox>(u"ComboRecName"_s);
    QStringList names;
    for (int i = 0; i < recNames->count(); ++i)
        names.append(recNames->itemText(i));
    // The receipt name list shows "last, first" in the same order, and the disposition name list
    // holds the same three persons.
    EXPECT_EQ(names, (QStringList{u"Adams, Bob"_s, u"Adams, Zoe"_s, u"Young, Al"_s}));
    EXPECT_EQ(control<QComboBox>(u"ComboDispName"_s)->count(), 3);
}

// The set-up traps nothing: the first recordset that will not open ends it, and the window
// is there all the same with the normal pointer.
TEST_F(CollectionWindowTest, AFailingRecordsetEndsTheSetUp)
{
    // Drops a table the set-up reads, so the recordset built from it cannot open.
    onMain(u"Drop table Importer"_s);
    load();
    // Recordsets opened before the failure stay open, and those after it, up to the last, are
    // never opened.
    EXPECT_TRUE(collection().manufacturers->isOpen());
    EXPECT_FALSE(collection().importers->isOpen());
    EXPECT_FALSE(collection().types->isOpen());
    EXPECT_FALSE(collection().alienDocuments->isOpen());
    EXPECT_FALSE(ui::Pointer::isHourglass());
    // Even after the early end, the window keeps txtComments hidden as load leaves it.
    EXPECT_TRUE(control(u"txtComments"_s)->isHidden());
}

TEST_F(CollectionWindowTest, TheSetUpEndsWithTheExpirationWarning)
{
    // A day and an hour ahead, so the rounded count is 1 at any time of day.
    const QString tomorrow =
        text::Regional::dateTimeText(text::currentDateTime().addSecs(25 * 3600));
    // A licence file whose expiry is within the 30-day warning period, with the warning turned on,
    // so one notice is expected.
    files::writeLines(file(u"FFL.ini"_s),
                      {u"[FFL]"_s, u"LicenseeLastName="_s, u"LicenseeFirstName="_s,
                       u"LicenseeMiddleName="_s, u"LicenseNumber=1-23-456"_s,
                       u"ExpirationDate="_s + tomorrow, u"ExpirationWarning=True"_s,
                       u"ExpirationWarningPeriod=30"_s});
    ui::MessageRecorder messages;
    load();
    // The day count comes out as 1 because the expiry lies 25 hours ahead.
    EXPECT_EQ(messages.texts(), QStringList{u"Your FFL will expire in 1 days."_s});

    delete m_window;
    m_window = nullptr;
    // A fresh recorder, so only messages from the second load are counted.
    ui::MessageRecorder afterFailedSetUp;
    // With this table gone the set-up stops before its end, and the expiry warning that comes last
    // is never shown.
    onMain(u"Drop table Alien"_s);
    load();
    EXPECT_EQ(afterFailedSetUp.texts(), QStringList());
}

TEST_F(CollectionWindowTest, DeleteItemNeedsAnItemAndTheRightToChange)
{
    const struct {
        bool withItem;
        const char* level;
        bool enabled;
    } cases[] = {{false, "3", false}, {true, "3", true}, {true, "2", true}, {true, "1", false}};
    onMain(u"Insert into Firearm (Manufacturer) values ('Colt')"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The no-item case empties Firearm before load, and the lines at the end of the loop put
        // the item back so later cases start with one.
        if (!c.withItem)
            onMain(u"Delete from Firearm"_s);
        // The level goes through accessLevelFromStored as its stored text, the same path a value
        // read from the database takes.
        m_session.setAccessLevel(
            data::accessLevelFromStored(db::Value(QString::fromLatin1(c.level))));
        load();
        EXPECT_EQ(control(u"CommandDeleteRecord"_s)->isEnabled(), c.enabled);
        delete m_window;
        m_session.closeDatabases();
        if (!c.withItem)
            onMain(u"Insert into Firearm (Manufacturer) values ('Colt')"_s);
    }
}

// A read-only user adds and removes no receipt or disposition, with no item or with one on
// either side; the tab shows the row as loaded.
TEST_F(CollectionWindowTest, AtLevelOneAddAndRemoveOfBothSidesStayDisabled)
{
    // Each case names itself and gives the SQL that seeds it. An empty string means no extra rows,
    // so the Firearm table stays empty.
    const struct {
        const char* name;
        const char* rows;
    } cases[] = {
        {"no item", ""},
        {"an item without rows", "Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt')"},
        {"an item with both rows",
         "Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt');"
         "Insert into Receipt (ItemSeqKey, Date) values (1, '2020-01-02 00:00:00');"
         "Insert into Disposition (ItemSeqKey, Date) values (1, '2021-03-04 00:00:00')"},
    };
    // The tab index and the add and remove buttons of the receipt side and the disposition side.
    const struct {
        int tab;
        const char* add;
        const char* remove;
    } sides[] = {{2, "cmdNewRec", "cmdRemoveRec"}, {3, "cmdNewDisp", "cmdRemoveDisp"}};
    // Read-only is set once and holds for every case, because each pass reloads under the same
    // session.
    m_session.setAccessLevel(data::AccessLevel::ReadOnly);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears all three tables, so each case sees only its own rows.
        onMain(u"Delete from Receipt; Delete from Disposition; Delete from Firearm"_s);
        // Tests the first character of rows, so the empty "no item" case runs no second statement.
        if (*c.rows)
            onMain(QString::fromLatin1(c.rows));
        load();
        for (const auto& side : sides) {
            // Each tab is made current first, because switching to a tab can change which controls
            // are enabled. Both buttons must still be disabled afterwards.
            m_window->tabControl()->setCurrentIndex(side.tab);
            EXPECT_FALSE(control(QString::fromLatin1(side.add))->isEnabled()) << side.add;
            EXPECT_FALSE(control(QString::fromLatin1(side.remove))->isEnabled()) << side.remove;
        }
        delete m_window;
        m_session.closeDatabases();
    }
}

TEST_F(CollectionWindowTest, TabSwitchesReportTheTabLeft)
{
    load();
    std::vector<int> left;
    // Records the previousTab argument of each tabSwitched signal.
    QObject::connect(m_window, &CollectionWindow::tabSwitched,
                     [&](int previousTab) { left.push_back(previousTab); });
    QTabBar* tabs = m_window->tabControl();
    // 0 to 4 reports 0 and 4 to 2 reports 4. Setting 2 again is no change, so QTabBar emits
    // nothing, which leaves exactly {0, 4}.
    tabs->setCurrentIndex(4);
    tabs->setCurrentIndex(2);
    tabs->setCurrentIndex(2);
    EXPECT_EQ(left, (std::vector<int>{0, 4}));
    // Only the current page, tab 2, is shown; every other page is hidden.
    for (int index = 0; index < CollectionWindow::tabCount; ++index)
        EXPECT_EQ(m_window->tabPage(index)->isHidden(), index != 2) << index;
}

// Closing the window, by its close box or by File, Exit, saves the position and the tab's
// caption, then closes everything down; the window goes and can be built anew.
TEST_F(CollectionWindowTest, UnloadSavesTheTabAndClosesDown)
{
    const struct {
        int tab;
        bool byExit;
    } cases[] = {{4, false}, {0, true}, {5, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        load();
        m_window->tabControl()->setCurrentIndex(c.tab);
        if (c.byExit)
            control<QAction>(u"mnuExit"_s)->trigger();
        else
            m_window->close();
        // Unloaded, its deletion still posted: the close-down has dropped the copies.
        ASSERT_FALSE(m_window.isNull());
        EXPECT_FALSE(collection().persons);
        // Runs the queued deferred deletion, after which the guarded pointer reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_window.isNull());
        // The caption of the current tab, not its index, is stored as defaultTab.
        EXPECT_EQ(defaultTab(), tabCaptions.at(c.tab));
        EXPECT_FALSE(m_session.isMainOpen());
        // The close-down also writes Startup.ini into the fixture's folder.
        EXPECT_TRUE(QFile::exists(file(u"Startup.ini"_s)));
    }
}

TEST_F(CollectionWindowTest, UnloadWithoutASettingsRowStillClosesDown)
{
    // Without a System row the caption has nowhere to be saved.
    onMain(u"Delete from System"_s);
    load();
    m_window->tabControl()->setCurrentIndex(4);
    m_window->close();
    // Unload does not create a row, yet it still closes the main database.
    EXPECT_EQ(defaultTab(), u"(no row)"_s);
    EXPECT_FALSE(m_session.isMainOpen());
}

// The one check of the adapter: after a resize the widgets stand where the layout model says,
// page controls offset by the page's place in the tab control.
TEST_F(CollectionWindowTest, WidgetsFollowTheLayoutAfterAResize)
{
    load();
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
    // 12000 by 9000 twips is an outer size of 800 by 600 pixels at fifteen twips per pixel.
    m_window->windowTwips().setOuterWidth(12000);
    m_window->windowTwips().setOuterHeight(9000);
    // The layout follows resize events, so the check polls until the tab control reaches its new
    // place.
    QTRY_COMPARE(m_window->controlGeometry().rect(u"SSTab1"_s),
                 ui::TwipsRect::of(120, 720, 11760, 7380));

    const ui::TwipsGeometry& model = m_window->controlGeometry();
    // Picture and statistics areas that grow with the window. Their sizes are fixed numbers, so a
    // change in the layout rules shows here directly.
    EXPECT_EQ(model.rect(u"picCanvas"_s), ui::TwipsRect::of(240, 480, 10248, 5797.5));
    EXPECT_EQ(model.rect(u"DataGridStatistics"_s), ui::TwipsRect::of(120, 2178, 11520, 4902));
    for (const QString& name : model.names()) {
        SCOPED_TRACE(name.toStdString());
        QWidget* widget = control(name);
        QWidget* parent = widget->parentWidget();
        // Only a widget whose direct parent is its tab page counts as on a page. Controls inside
        // frames and controls outside the pages are compared without an offset.
        const bool onPage = tabOf(widget) >= 0 && parent == m_window->tabPage(tabOf(widget));
        const ui::TwipsRect rect = model.rect(name);
        // The model places page controls relative to the tab control, so the page's origin in
        // tab-control coordinates is added to the widget's position.
        const QPoint origin = onPage ? parent->mapTo(m_window->tabControl(), QPoint()) : QPoint();
        EXPECT_EQ(QRect(widget->pos() + origin, widget->size()),
                  pixels(rect.left, rect.top, rect.width, rect.height));
    }
}

}
}
