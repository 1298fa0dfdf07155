#include "collection/arrange_controls.h"
#include "collection/collection_window.h"
#include "collection/collection_window_fixture.h"
#include "data/databases.h"
#include "data/first_run.h"
#include "data/run_state.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/files/line_file.h"
#include "platform/files/program_folder.h"
#include "platform/text/regional.h"
#include "platform/ui/message_service.h"
#include "platform/ui/pointer.h"
#include "platform/ui/step.h"

#include <QAbstractButton>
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

using namespace Qt::StringLiterals;

namespace tessarine::collection {
namespace {

const QStringList tabCaptions = {u"Pictures"_s,    u"Description"_s, u"Receipt"_s,
                                 u"Disposition"_s, u"List Edits"_s,  u"Statistics"_s};

class CollectionWindowTest : public testing::CollectionWindowFixture {
protected:
    QString defaultTab()
    {
        db::Connection main = openMain();
        db::Statement statement = main.prepare(u"Select defaultTab from System"_s);
        return statement.step() ? statement.column(0).toString() : u"(no row)"_s;
    }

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
    const int x = qRound(left / 15);
    const int y = qRound(top / 15);
    return {x, y, qRound((left + width) / 15) - x, qRound((top + height) / 15) - y};
}

struct Place {
    const char* name;
    int tab;                // -1: on the window itself
    const char* container;  // empty: the window's client area or the tab control
    double left;
    double top;
    double width;  // 0: only the corner is given
    double height;
};

const Place designedPlaces[] = {
    {"lblItem", -1, "", 120, 48, 492, 288},
    {"comboItemSelect", -1, "", 600, 0, 8410, 280},
    {"cmdNew", -1, "", 120, 360, 1330, 310},
    {"cmdDuplicate", -1, "", 1560, 360, 2530, 310},
    {"CommandDeleteRecord", -1, "", 4200, 360, 1330, 310},
    {"SSTab1", -1, "", 120, 720, 8890, 6010},

    {"picCanvas", 0, "", 240, 480, 7215, 4455},
    {"picPicture", 0, "picCanvas", 0, 0, 2175, 1935},
    {"picCanvas2", 0, "", 240, 480, 7215, 4455},
    {"picPicture2", 0, "picCanvas2", 0, 0, 7215, 4455},
    {"picCanvas3", 0, "", 240, 480, 7215, 4455},
    {"picPicture3", 0, "picCanvas3", 0, 0, 7215, 4455},
    {"vslPicPicture", 0, "", 7440, 480, 210, 4452},
    {"vslPicPicture2", 0, "", 7440, 480, 210, 4452},
    {"vslPicPicture3", 0, "", 7440, 480, 210, 4452},
    {"hslPicPicture", 0, "", 240, 4920, 7212, 195},
    {"hslPicPicture2", 0, "", 240, 4920, 7212, 195},
    {"hslPicPicture3", 0, "", 240, 4920, 7212, 195},
    {"AdoPictures", 0, "", 240, 5160, 7215, 315},
    {"Label2", 0, "", 240, 5520, 1695, 255},
    {"DTPickerDateCaptured", 0, "", 2100, 5520, 1570, 370},
    {"TxtPath", 0, "", 3840, 5520, 4815, 300},
    {"cmdLoad", 0, "", 7800, 480, 852, 612},
    {"CommandDeletePicture", 0, "", 7800, 1200, 852, 612},
    {"lblMultiplier", 0, "", 7800, 2160, 900, 492},
    {"txtZoomMultiplier", 0, "", 7800, 2640, 540, 408},
    {"UDMultiplier", 0, "", 8400, 2640, 192, 408},
    {"cmdZoom", 0, "", 7800, 3120, 852, 612},
    {"cmdRestore", 0, "", 7800, 3840, 852, 612},
    {"cmdFitPicture", 0, "", 7800, 4560, 852, 612},

    {"ComboManufacturer", 1, "", 360, 720, 1810, 280},
    {"lblManufacturer", 1, "", 360, 480, 0, 0},
    {"ComboImporter", 1, "", 2280, 720, 2530, 280},
    {"lblImporter", 1, "", 2280, 480, 0, 0},
    {"ComboModel", 1, "", 4920, 720, 3610, 280},
    {"lblModel", 1, "", 4920, 480, 0, 0},
    {"ComboType", 1, "", 360, 1320, 2170, 280},
    {"lblType", 1, "", 360, 1080, 0, 0},
    {"ComboCalOrGauge", 1, "", 2640, 1320, 3250, 280},
    {"lblCalOrGauge", 1, "", 2640, 1080, 0, 0},
    {"txtSerialNumber", 1, "", 6000, 1320, 1330, 300},
    {"lblSerialNumber", 1, "", 6000, 1080, 0, 0},
    {"ChkCandR", 1, "", 7560, 1320, 132, 200},
    {"lblCandR", 1, "", 7800, 1320, 0, 0},
    {"txtAppraisedValue", 1, "", 360, 1920, 1212, 300},
    {"lblAppraisedValue", 1, "", 360, 1680, 0, 0},
    {"dtAppraised", 1, "", 1680, 1920, 1570, 290},
    {"lblAppraised", 1, "", 1680, 1680, 0, 0},
    {"comboAppraisedBy", 1, "", 3360, 1920, 3850, 280},
    {"lblAppraisedBy", 1, "", 3360, 1680, 0, 0},
    {"comboCondition", 1, "", 360, 2640, 1570, 280},
    {"lblCondition", 1, "", 360, 2400, 0, 0},
    {"txtConditionComments", 1, "", 2160, 2640, 6370, 1090},
    {"lblConditionComments", 1, "", 2160, 2400, 6610, 250},
    {"txtComments", 1, "", 360, 4080, 8170, 1692},
    {"lblComments", 1, "", 360, 3840, 5410, 250},
    {"txtSeqKey", 1, "", 1200, 3120, 490, 370},
    {"txtMaxSeqKey", 1, "", 480, 3120, 490, 370},
    {"Label12", 1, "", 7440, 1560, 1210, 490},

    {"cmdNewRec", 2, "", 240, 480, 1212, 250},
    {"cmdRemoveRec", 2, "", 240, 840, 1212, 250},
    {"DTPickerRecDate", 2, "", 240, 1440, 1455, 285},
    {"lblRecDate", 2, "", 240, 1200, 0, 0},
    {"txtPurchPrice", 2, "", 1800, 1440, 975, 300},
    {"lblPurchPrice", 2, "", 1800, 1200, 0, 0},
    {"ComboRecName", 2, "", 3360, 720, 4572, 280},
    {"lblRecName", 2, "", 3360, 480, 0, 0},
    {"lblRecSelectPerson", 2, "", 1560, 480, 0, 0},
    {"ComboRecBusName", 2, "", 3360, 1440, 4572, 280},
    {"lblRecBusName", 2, "", 3120, 1200, 0, 0},
    {"FrameAddress", 2, "", 720, 1920, 7332, 3852},
    {"txtRecLic", 2, "FrameAddress", 2640, 240, 3012, 288},
    {"lblRecLic", 2, "FrameAddress", 1320, 240, 0, 0},
    {"cmdRecNewPerson", 2, "FrameAddress", 5880, 240, 1212, 372},
    {"Frame3", 2, "FrameAddress", 240, 600, 6852, 3132},
    {"txtRecStreet1", 2, "Frame3", 1080, 720, 5652, 288},
    {"lblRecStreet1", 2, "Frame3", 360, 720, 612, 252},
    {"txtRecStreet2", 2, "Frame3", 1080, 1080, 5652, 288},
    {"lblRecStreet2", 2, "Frame3", 360, 1080, 612, 252},
    {"ComboRecCity", 2, "Frame3", 1080, 1440, 3012, 280},
    {"lblRecCity", 2, "Frame3", 360, 1440, 612, 252},
    {"ComboRecState", 2, "Frame3", 1080, 1800, 3012, 280},
    {"lblRecState", 2, "Frame3", 360, 1800, 612, 252},
    {"ComboRecZip", 2, "Frame3", 1080, 2160, 1572, 280},
    {"lblRecZip", 2, "Frame3", 360, 2160, 612, 252},
    {"Line3", 2, "", 0, 0, 0, 0},
    {"Line4", 2, "", 0, 0, 0, 0},

    {"cmdNewDisp", 3, "", 240, 480, 1212, 250},
    {"cmdRemoveDisp", 3, "", 240, 840, 1212, 250},
    {"DTPickerDispDate", 3, "", 240, 1440, 1455, 285},
    {"lblDispDate", 3, "", 240, 1200, 0, 0},
    {"txtSalesPrice", 3, "", 1800, 1440, 975, 300},
    {"lblSalesPrice", 3, "", 1800, 1200, 0, 0},
    {"ComboDispName", 3, "", 3360, 720, 4572, 280},
    {"lblDispName", 3, "", 3360, 480, 0, 0},
    {"lblDispSelectPerson", 3, "", 1560, 480, 0, 0},
    {"ComboDispBusName", 3, "", 3360, 1440, 4572, 280},
    {"lblDispBusName", 3, "", 3120, 1200, 0, 0},
    {"Frame1", 3, "", 720, 1920, 7332, 3852},
    {"txtDispLic", 3, "Frame1", 2640, 240, 3012, 288},
    {"lblDispLic", 3, "Frame1", 1320, 240, 0, 0},
    {"cmdDispNewPers", 3, "Frame1", 5880, 240, 1212, 372},
    {"Frame2", 3, "Frame1", 240, 600, 6852, 3132},
    {"ComboDispID", 3, "Frame2", 1080, 360, 2892, 280},
    {"lblDispID", 3, "Frame2", 600, 360, 0, 0},
    {"DTPickerDispDOB", 3, "Frame2", 4920, 360, 1455, 285},
    {"lblDispDOB", 3, "Frame2", 4200, 360, 0, 0},
    {"txtDispStreet1", 3, "Frame2", 1080, 720, 5652, 288},
    {"lblDispStreet1", 3, "Frame2", 360, 720, 612, 252},
    {"txtDispStreet2", 3, "Frame2", 1080, 1080, 5652, 288},
    {"lblDispStreet2", 3, "Frame2", 360, 1080, 612, 252},
    {"ComboDispCity", 3, "Frame2", 1080, 1440, 3012, 280},
    {"lblDispCity", 3, "Frame2", 360, 1440, 612, 252},
    {"ComboDispState", 3, "Frame2", 1080, 1800, 3012, 280},
    {"lblDispState", 3, "Frame2", 360, 1800, 612, 252},
    {"ComboDispZip", 3, "Frame2", 1080, 2160, 1572, 280},
    {"lblDispZip", 3, "Frame2", 360, 2160, 612, 252},
    {"ComboDispAlienRes", 3, "Frame2", 2880, 2640, 3612, 280},
    {"lblDispAlienRes", 3, "Frame2", 240, 2640, 0, 0},
    {"CheckKnown", 3, "Frame2", 4560, 1680, 132, 192},
    {"lblKnown", 3, "Frame2", 4800, 1680, 0, 0},
    {"Line1", 3, "", 0, 0, 0, 0},
    {"Line2", 3, "", 0, 0, 0, 0},

    {"Label33", 4, "", 240, 360, 1335, 255},
    {"cmbSelectTable", 4, "", 1440, 360, 2412, 280},
    {"lblHint1", 4, "", 4080, 360, 4330, 490},
    {"DataGridTableEdits", 4, "", 240, 840, 8415, 4935},

    {"cmdCriteria", 5, "", 1200, 600, 1212, 372},
    {"cmdRefresh", 5, "", 2520, 600, 1212, 372},
    {"Frame4", 5, "", 3840, 360, 2172, 732},
    {"comboItemSelection", 5, "", 3960, 684, 0, 0},
    {"Command3", 5, "", 5280, 600, 612, 372},
    {"cmdPrintRpt", 5, "", 6120, 600, 1212, 372},
    {"DataGridStatistics", 5, "", 120, 2160, 8650, 3730},
    {"lblCumulative", 5, "", 120, 1200, 0, 0},
    {"lblCurrentValues", 5, "", 4440, 1200, 0, 0},
    {"lblDispositionedValues", 5, "", 6720, 1200, 0, 0},
    {"Line5", 5, "", 0, 0, 0, 0},
    {"Line6", 5, "", 0, 0, 0, 0},
    {"Line7", 5, "", 0, 0, 0, 0},
    {"lblItemCount", 5, "", 120, 1440, 0, 0},
    {"txtItemCount", 5, "", 120, 1728, 492, 300},
    {"lblTotalCost", 5, "", 720, 1440, 0, 0},
    {"txtTotalCost", 5, "", 720, 1728, 972, 300},
    {"lblTotCumValue", 5, "", 1800, 1440, 0, 0},
    {"txtTotCumValue", 5, "", 1800, 1728, 972, 300},
    {"lblTotCumNetValue", 5, "", 2880, 1440, 0, 0},
    {"txtTotCumNetValue", 5, "", 2880, 1728, 972, 300},
    {"lblTotalValue", 5, "", 4440, 1440, 0, 0},
    {"txtTotalValue", 5, "", 4440, 1728, 972, 300},
    {"lblNetValue", 5, "", 5520, 1440, 0, 0},
    {"txtNetValue", 5, "", 5520, 1728, 972, 300},
    {"lblTotalProceeds", 5, "", 6720, 1440, 0, 0},
    {"txtTotalProceeds", 5, "", 6720, 1728, 972, 300},
    {"lblNetProceeds", 5, "", 7800, 1440, 0, 0},
    {"txtNetProceeds", 5, "", 7800, 1728, 972, 300},
};

// Before the window is shown no layout has run: every control stands at its designed place,
// on its tab, in its container's coordinates. A corner of 0, 0 with no size marks a control
// whose place the tab leaves open; only its tab is checked.
TEST_F(CollectionWindowTest, EveryControlStandsOnItsTabAtItsDesignedPlace)
{
    load();
    QWidget* client = m_window->centralWidget();
    for (const Place& place : designedPlaces) {
        SCOPED_TRACE(place.name);
        QWidget* widget = control(QString::fromLatin1(place.name));
        if (!widget)
            continue;
        EXPECT_EQ(tabOf(widget), place.tab);
        if (place.width == 0 && place.left == 0)
            continue;
        const QString containerName = QString::fromLatin1(place.container);
        QWidget* container = !containerName.isEmpty() ? control(containerName)
                             : place.tab < 0        ? client
                                                    : m_window->tabControl();
        const QRect expected = pixels(place.left, place.top, place.width, place.height);
        const QRect shown(widget->mapTo(container, QPoint()), widget->size());
        EXPECT_EQ(shown.topLeft(), expected.topLeft());
        if (place.width != 0) {
            EXPECT_EQ(shown.size(), expected.size());
            EXPECT_EQ(m_window->controlGeometry().rect(QString::fromLatin1(place.name)),
                      ui::TwipsRect::of(place.left, place.top, place.width, place.height));
        }
    }
}

TEST_F(CollectionWindowTest, CaptionsAndTexts)
{
    load();
    EXPECT_EQ(m_window->windowTitle(), u" Tessarine Firearms Collection"_s);
    EXPECT_EQ(m_window->objectName(), u"frmCollection"_s);
    QStringList captions;
    for (int index = 0; index < m_window->tabControl()->count(); ++index)
        captions.append(m_window->tabControl()->tabText(index));
    EXPECT_EQ(captions, tabCaptions);
    EXPECT_EQ(m_window->tabControl()->currentIndex(), 0);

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
    auto* goTo = control<QComboBox>(u"comboItemSelection"_s);
    QStringList entries;
    for (int index = 0; index < goTo->count(); ++index)
        entries.append(goTo->itemText(index));
    EXPECT_EQ(entries, (QStringList{u"Pictures"_s, u"Description"_s, u"Receipt"_s, u"Disposition"_s}));
    EXPECT_FALSE(goTo->isEditable());
    EXPECT_EQ(goTo->currentText(), u"Pictures"_s);

    auto* lists = control<QComboBox>(u"cmbSelectTable"_s);
    EXPECT_EQ(lists->count(), 13);
    EXPECT_EQ(lists->itemText(1), u"Caliber Or Guage"_s);
    EXPECT_EQ(lists->currentText(), QString());
    EXPECT_TRUE(control<QComboBox>(u"comboItemSelect"_s)->isEditable());

    const char* hidden[] = {"txtComments",    "txtConditionComments", "lblComments",
                            "picCanvas2",     "picCanvas3",           "picPicture2",
                            "picPicture3",    "vslPicPicture",        "vslPicPicture2",
                            "vslPicPicture3", "hslPicPicture",        "hslPicPicture2",
                            "hslPicPicture3", "TxtPath",              "txtSeqKey",
                            "txtMaxSeqKey",   "Label12",              "CheckKnown",
                            "lblKnown"};
    for (const char* name : hidden)
        EXPECT_TRUE(control(QString::fromLatin1(name))->isHidden()) << name;
    for (const char* name : {"picCanvas", "picPicture", "AdoPictures", "lblConditionComments"})
        EXPECT_FALSE(control(QString::fromLatin1(name))->isHidden()) << name;

    const char* disabled[] = {
        "CommandDeleteRecord", "CommandDeletePicture", "TxtPath",           "txtPurchPrice",
        "ComboRecName",        "ComboRecBusName",      "txtRecLic",         "cmdRecNewPerson",
        "txtRecStreet1",       "txtRecStreet2",        "ComboRecCity",      "ComboRecState",
        "ComboRecZip",         "txtSalesPrice",        "ComboDispName",     "ComboDispBusName",
        "txtDispLic",          "ComboDispID",          "DTPickerDispDOB",   "txtDispStreet1",
        "txtDispStreet2",      "ComboDispCity",        "ComboDispState",    "ComboDispZip",
        "ComboDispAlienRes",   "CheckKnown",           "txtItemCount",      "txtTotalCost",
        "txtTotCumValue",      "txtTotCumNetValue",    "txtTotalValue",     "txtNetValue",
        "txtTotalProceeds",    "txtNetProceeds"};
    for (const char* name : disabled)
        EXPECT_FALSE(control(QString::fromLatin1(name))->isEnabled()) << name;
    for (const char* name : {"cmdNew", "cmdDuplicate", "cmdLoad", "cmdDispNewPers", "cmdNewRec",
                             "cmdRemoveRec", "DTPickerRecDate"})
        EXPECT_TRUE(control(QString::fromLatin1(name))->isEnabled()) << name;
}

// One line per menu: its entries in order, a submenu or item as name:caption, "-" a separator.
QStringList entriesOf(const QList<QAction*>& actions)
{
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
    EXPECT_EQ(entriesOf(m_window->menuBar()->actions()),
              (QStringList{u"mnuFile:&File"_s, u"mnuUtilities:&Utilities"_s,
                           u"mnuReports:&Reports"_s, u"mnuHelp:&Help"_s}));
    const std::pair<const char*, QStringList> menus[] = {
        {"mnuFile", {u"-"_s, u"mnuExit:Exit"_s}},
        {"mnuUtilities", {u"mnuSecurity:Security"_s, u"mnuDBUtilities:Database"_s, u"mnuFFL:FFL"_s}},
        {"mnuSecurity", {u"mnuEnableSecurity:enabled"_s, u"mnuUserMgt:User Management"_s}},
        {"mnuFFL", {u"mnuFFLEditData:Edit Data"_s}},
        {"mnuReports",
         {u"mnuCR:C and R Bound Book Format"_s, u"mnuDescription:Description"_s,
          u"mnuDescriptionSingle:Current Item With First Picture"_s, u"mnuLabels:Labels"_s}},
        {"mnuCR",
         {u"mnuCandRAll:All"_s, u"mnuCandROnly:C and R Only"_s, u"mnuCandRCriteria:Select Criteria"_s,
          u"mnuRecDisp:Blank Receipt/Disposition"_s}},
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
    EXPECT_FALSE(control<QMenu>(u"mnuFile"_s)->separatorsCollapsible());
}

TEST_F(CollectionWindowTest, SecurityMenuMirrorsTheFlag)
{
    for (const bool enabled : {true, false}) {
        data::runState().gblnSecurityEnabled = enabled;
        load();
        auto* item = control<QAction>(u"mnuEnableSecurity"_s);
        EXPECT_TRUE(item->isCheckable());
        EXPECT_EQ(item->isChecked(), enabled);
        delete m_window;
        data::CloseDatabases();
    }
}

TEST_F(CollectionWindowTest, SetUpOpensTheSharedRecordsets)
{
    load();
    auto& state = data::runState();
    for (const data::RecordsetPtr* open :
         {&state.adoPersonRS, &state.adoFirearmRS, &state.adoManufacturerRS, &state.adoImporterRS,
          &state.adoTypeRS, &state.adoCalOrGaugeRS, &state.adoAppraiserRS,
          &state.adoNRAConditionsRS, &state.adoModelRS, &state.adoCityRS, &state.adoStateRS,
          &state.adoZipRS, &state.adoDispIDRS, &state.adoAlienRS})
        EXPECT_TRUE(*open && (*open)->isOpen());
    for (const data::RecordsetPtr* unopened :
         {&state.adoReportRS, &state.adoBoundBookRS, &state.adoSystemRS, &state.adoReceiptViewRS,
          &state.adoReceiptRS, &state.adoDispositionViewRS, &state.adoDispositionRS})
        EXPECT_TRUE(*unopened && !(*unopened)->isOpen());
    EXPECT_FALSE(ui::Pointer::isHourglass());
}

TEST_F(CollectionWindowTest, PersonsAndItemsComeInTheirOrder)
{
    onMain(u"Insert into Person (SeqKey, lastName, firstName) values (1, 'Young', 'Al'), "
           u"(2, 'Adams', 'Zoe'), (3, 'Adams', 'Bob');"
           u"Insert into Firearm (Manufacturer) values ('Walther'), ('Colt'), ('Colt')"_s);
    load();
    auto& state = data::runState();
    QStringList persons;
    for (state.adoPersonRS->moveFirst(); !state.adoPersonRS->eof(); state.adoPersonRS->moveNext())
        persons.append(state.adoPersonRS->field(u"SeqKey"_s).toString());
    EXPECT_EQ(persons, (QStringList{u"3"_s, u"2"_s, u"1"_s}));
    QStringList items;
    for (state.adoFirearmRS->moveFirst(); !state.adoFirearmRS->eof(); state.adoFirearmRS->moveNext())
        items.append(state.adoFirearmRS->field(u"SeqKey"_s).toString());
    EXPECT_EQ(items, (QStringList{u"2"_s, u"3"_s, u"1"_s}));

    auto* recNames = control<QComboBox>(u"ComboRecName"_s);
    QStringList names;
    for (int i = 0; i < recNames->count(); ++i)
        names.append(recNames->itemText(i));
    EXPECT_EQ(names, (QStringList{u"Adams, Bob"_s, u"Adams, Zoe"_s, u"Young, Al"_s}));
    EXPECT_EQ(control<QComboBox>(u"ComboDispName"_s)->count(), 3);
}

// The set-up traps nothing: the first recordset that will not open ends it, and the window
// is there all the same with the normal pointer.
TEST_F(CollectionWindowTest, AFailingRecordsetEndsTheSetUp)
{
    onMain(u"Drop table Importer"_s);
    load();
    auto& state = data::runState();
    EXPECT_TRUE(state.adoManufacturerRS->isOpen());
    EXPECT_FALSE(state.adoImporterRS->isOpen());
    EXPECT_FALSE(state.adoTypeRS->isOpen());
    EXPECT_FALSE(state.adoAlienRS->isOpen());
    EXPECT_FALSE(ui::Pointer::isHourglass());
    EXPECT_TRUE(control(u"txtComments"_s)->isHidden());
}

TEST_F(CollectionWindowTest, TheSetUpEndsWithTheExpirationWarning)
{
    // A day and an hour ahead, so the rounded count is 1 at any time of day.
    const QString tomorrow = text::Regional::dateTimeText(text::currentDateTime().addSecs(25 * 3600));
    files::writeLines(file(u"FFL.ini"_s),
                      {u"[FFL]"_s, u"LicenseeLastName="_s, u"LicenseeFirstName="_s, u"LicenseeMiddleName="_s,
                       u"LicenseNumber=1-23-456"_s, u"ExpirationDate="_s + tomorrow, u"ExpirationWarning=True"_s,
                       u"ExpirationWarningPeriod=30"_s});
    ui::MessageRecorder messages;
    load();
    EXPECT_EQ(messages.texts(), QStringList{u"Your FFL will expire in 1 days."_s});

    delete m_window;
    m_window = nullptr;
    ui::MessageRecorder afterFailedSetUp;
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
        if (!c.withItem)
            onMain(u"Delete from Firearm"_s);
        data::runState().gstrAccessLevel = QString::fromLatin1(c.level);
        load();
        EXPECT_EQ(control(u"CommandDeleteRecord"_s)->isEnabled(), c.enabled);
        delete m_window;
        data::CloseDatabases();
        if (!c.withItem)
            onMain(u"Insert into Firearm (Manufacturer) values ('Colt')"_s);
    }
}

TEST_F(CollectionWindowTest, TabSwitchesReportTheTabLeft)
{
    load();
    std::vector<int> left;
    QObject::connect(m_window, &CollectionWindow::tabSwitched,
                     [&](int previousTab) { left.push_back(previousTab); });
    QTabBar* tabs = m_window->tabControl();
    tabs->setCurrentIndex(4);
    tabs->setCurrentIndex(2);
    tabs->setCurrentIndex(2);
    EXPECT_EQ(left, (std::vector<int>{0, 4}));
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_window.isNull());
        EXPECT_EQ(defaultTab(), tabCaptions.at(c.tab));
        EXPECT_FALSE(data::runState().gdbMain.has_value());
        EXPECT_FALSE(data::runState().adoPersonRS);
        EXPECT_TRUE(QFile::exists(file(u"Startup.ini"_s)));
    }
}

TEST_F(CollectionWindowTest, UnloadWithoutASettingsRowStillClosesDown)
{
    onMain(u"Delete from System"_s);
    load();
    m_window->tabControl()->setCurrentIndex(4);
    m_window->close();
    EXPECT_EQ(defaultTab(), u"(no row)"_s);
    EXPECT_FALSE(data::runState().gdbMain.has_value());
}

// The one check of the adapter: after a resize the widgets stand where the layout model says,
// page controls offset by the page's place in the tab control.
TEST_F(CollectionWindowTest, WidgetsFollowTheLayoutAfterAResize)
{
    load();
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
    m_window->windowTwips().setOuterWidth(12000);
    m_window->windowTwips().setOuterHeight(9000);
    QTRY_COMPARE(m_window->controlGeometry().rect(u"SSTab1"_s),
                 ui::TwipsRect::of(120, 720, 11760, 7380));

    const ui::TwipsGeometry& model = m_window->controlGeometry();
    EXPECT_EQ(model.rect(u"picCanvas"_s), ui::TwipsRect::of(240, 480, 10248, 5797.5));
    EXPECT_EQ(model.rect(u"DataGridStatistics"_s), ui::TwipsRect::of(120, 2178, 11520, 4902));
    for (const QString& name : model.names()) {
        SCOPED_TRACE(name.toStdString());
        QWidget* widget = control(name);
        QWidget* parent = widget->parentWidget();
        const bool onPage = tabOf(widget) >= 0 && parent == m_window->tabPage(tabOf(widget));
        const ui::TwipsRect rect = model.rect(name);
        const QPoint origin = onPage ? parent->mapTo(m_window->tabControl(), QPoint()) : QPoint();
        EXPECT_EQ(QRect(widget->pos() + origin, widget->size()),
                  pixels(rect.left, rect.top, rect.width, rect.height));
    }
}

}
}
