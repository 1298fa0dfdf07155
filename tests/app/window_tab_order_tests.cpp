// Tab walks every window's controls in reading order: top to bottom, left to right within a
// row, each frame's controls where the frame stands; a form of blocks is filled block after
// block.
#include "app_version.h"
#include "collection/collection_window.h"
#include "collection/item_selector.h"
#include "core/about_window.h"
#include "core/ffl_data_window.h"
#include "core/login_dialog.h"
#include "core/user_admin_window.h"
#include "data/data_fixture.h"
#include "data/databases.h"
#include "exchange/exp_imp_window.h"
#include "exchange/utilities_window.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"
#include "reports/report_criteria_dialog.h"
#include "transactions/choose_person_dialog.h"
#include "transactions/new_name_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace tessarine {
namespace {

// A control of the window's own, not one of the parts Qt makes and names.
bool isNamed(const QWidget& widget)
{
    return !widget.objectName().isEmpty() && !widget.objectName().startsWith(u"qt_"_s);
}

class WindowTabOrderTest : public data::testing::ProgramFolderFixture {
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        layOut();
        m_session.setAccessLevel(data::AccessLevel::Administrator);
    }

    void TearDown() override
    {
        ui::step([this] { m_session.closeDatabases(); });
        ProgramFolderFixture::TearDown();
    }

    // The persons the new person dialog would append to; none open.
    data::RecordsetPtr m_persons;

    // The controls Tab stops at, by name, from the named control until Tab comes back to it
    // or reaches a grid, where Tab moves between cells; a control made of parts (a date
    // picker's box and date) counts once.
    static QStringList tabChain(QWidget& window, const QString& first)
    {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        auto* start = window.findChild<QWidget*>(first);
        EXPECT_NE(start, nullptr) << first.toStdString();
        if (!start)
            return {};
        start->setFocus(Qt::TabFocusReason);
        const QWidget* const origin = QApplication::focusWidget();
        QStringList names;
        for (int stop = 0; stop < 200; ++stop) {
            const QWidget* focused = QApplication::focusWidget();
            if (!focused)
                break;
            if (stop > 0 && focused == origin)
                break;
            while (focused != &window && !isNamed(*focused))
                focused = focused->parentWidget();
            if (names.isEmpty() || names.last() != focused->objectName())
                names.append(focused->objectName());
            if (qobject_cast<const ui::DataGrid*>(focused))
                break;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return names;
    }

    // Every control enabled, as the window's commands enable them by turns.
    static QWidget* everyControlOpen(QWidget* window)
    {
        for (auto* control : window->findChildren<QWidget*>())
            control->setEnabled(true);
        return window;
    }

    ui::MessageRecorder m_messages;
};

TEST_F(WindowTabOrderTest, TabVisitsTheDialogsInReadingOrder)
{
    m_session.openDatabases();
    const struct {
        const char* name;
        std::function<QWidget*()> make;
        QStringList chain;
    } windows[] = {
        {"login",
         [this] { return new core::LoginDialog(m_session); },
         {u"txtUserName"_s, u"txtPassword"_s, u"cmdOK"_s, u"cmdCancel"_s}},
        {"licence data",
         [this] {
             auto* window = new core::FFLDataWindow(m_session);
             window->findChild<QCheckBox*>(u"chkExpWarning"_s)->click();
             return window;
         },
         // One block after the other: the name, the licence, the warning, the premises and
         // the mailing address.
         {u"txtLicenseeLastName"_s,
          u"txtLicenseeFirstName"_s,
          u"txtLicenseeMiddleName"_s,
          u"txtLicenseNumber"_s,
          u"dtExpirationDate"_s,
          u"txtLicenseType"_s,
          u"chkExpWarning"_s,
          u"txtExpirationWarningPeriod"_s,
          u"txtPremiseStreet1"_s,
          u"txtPremiseStreet2"_s,
          u"txtPremiseCity"_s,
          u"txtPremiseState"_s,
          u"txtPremiseZip"_s,
          u"txtMailingStreet1"_s,
          u"txtMailingStreet2"_s,
          u"txtMailingCity"_s,
          u"txtMailingState"_s,
          u"txtMailingZip"_s,
          u"cmdSave"_s,
          u"cmdCancel"_s}},
        {"new person",
         [this] { return new transactions::NewNameDialog(nullptr, m_session, m_persons); },
         {u"txtFirstName"_s, u"txtMI"_s, u"txtLastName"_s, u"txtBusName"_s, u"txtStreet1"_s,
          u"txtLicNo"_s, u"OKButton"_s, u"CancelButton"_s}},
        {"users",
         [this] { return everyControlOpen(new core::UsersWindow(m_session)); },
         {u"txtFields_0"_s, u"txtFields_1"_s, u"cmbAccessLevel"_s, u"cmdAdd"_s, u"cmdEdit"_s,
          u"cmdDelete"_s, u"cmdRefresh"_s, u"cmdClose"_s, u"cmdFirst"_s, u"cmdPrevious"_s,
          u"cmdNext"_s, u"cmdLast"_s}},
        {"about", [] { return new core::AboutWindow; }, {u"cmdOK"_s, u"cmdSysInfo"_s}},
        // The options are one stop: the arrow keys move between them.
        {"utilities",
         [this] {
             return new exchange::UtilitiesWindow(m_session, core::MainWindowHandle(m_session));
         },
         {u"OptSelUtilitie_3"_s, u"Command1"_s}},
        {"export",
         [this] {
             auto* window =
                 new exchange::ExpImpWindow(m_session, core::MainWindowHandle(m_session));
             window->setMode(exchange::ExpImpWindow::Mode::Export, QString(), {});
             return window;
         },
         {u"cmbData"_s, u"cmbSeparator"_s, u"txtFileName"_s, u"chkHeadings"_s, u"Command1"_s,
          u"Command2"_s}},
        {"choose person",
         [] { return new transactions::ChoosePersonDialog; },
         {u"ComboPerson"_s, u"cmdOK"_s}},
        {"report criteria",
         [] {
             // Every box open, as choosing a field, an operator and a value opens the next.
             return everyControlOpen(new reports::ReportCriteriaDialog);
         },
         {u"cmbSortField_0"_s,   u"cmbSortOrder_0"_s, u"cmbFilterField_0"_s, u"cmbCompOp_0"_s,
          u"txtFltrBy_0"_s,      u"cmbAndOr_0"_s,     u"cmbSortField_1"_s,   u"cmbSortOrder_1"_s,
          u"cmbFilterField_1"_s, u"cmbCompOp_1"_s,    u"txtFltrBy_1"_s,      u"cmbAndOr_1"_s,
          u"cmbSortField_2"_s,   u"cmbSortOrder_2"_s, u"cmbFilterField_2"_s, u"cmbCompOp_2"_s,
          u"txtFltrBy_2"_s,      u"cmbSortField_3"_s, u"cmbSortOrder_3"_s,   u"CancelButton"_s,
          u"OKButton"_s}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        QPointer<QWidget> window = w.make();
        EXPECT_EQ(tabChain(*window, w.chain.first()).join(u" "_s).toStdString(),
                  w.chain.join(u" "_s).toStdString());
        delete window;
    }
    EXPECT_EQ(m_messages.texts().join(u"\n"_s).toStdString(), "");
}

// An item bought from and sold to a person, with a picture, so every field of both tabs and
// both picture commands are open.
TEST_F(WindowTabOrderTest, TabVisitsEveryTabOfTheMainWindowInReadingOrder)
{
    openMain().execute(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt');"
                       u"Insert into Person (SeqKey, lastName, firstName, BusName, Street1) values "
                       u"(1, 'Dunn', 'Carl', 'Dunn Arms', '5 Oak');"
                       u"Insert into Receipt (ItemSeqKey, PersonSeqKey) values (1, 1);"
                       u"Insert into Disposition (ItemSeqKey, PersonSeqKey) values (1, 1);"
                       u"Insert into Picture (ItemSeqKey, ItemPicture) values (1, NULL)"_s);
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(kProgramFolderAssets) + u"/coyote2a.gif"_s,
                            file(u"coyote2a.gif"_s)));
    // From the tab control through the page, and on to the window's top row unless a grid
    // keeps Tab.
    const QStringList top = {u"comboItemSelect"_s, u"cmdNew"_s, u"cmdDuplicate"_s,
                             u"CommandDeleteRecord"_s};
    const QStringList pages[] = {
        // The pictures' First, Previous, Next and Last buttons after Add and Remove Picture.
        {u"cmdLoad"_s, u"CommandDeletePicture"_s, u"AdoPictures"_s, u"txtZoomMultiplier"_s,
         u"cmdZoom"_s, u"cmdRestore"_s, u"cmdFitPicture"_s, u"DTPickerDateCaptured"_s},
        {u"ComboManufacturer"_s, u"ComboImporter"_s, u"ComboModel"_s, u"ComboType"_s,
         u"ComboCalOrGauge"_s, u"txtSerialNumber"_s, u"ChkCandR"_s, u"txtAppraisedValue"_s,
         u"dtAppraised"_s, u"comboAppraisedBy"_s, u"comboCondition"_s, u"txtConditionComments"_s,
         u"txtComments"_s},
        {u"cmdRemoveRec"_s, u"ComboRecName"_s, u"DTPickerRecDate"_s, u"txtPurchPrice"_s,
         u"ComboRecBusName"_s, u"txtRecLic"_s, u"cmdRecNewPerson"_s, u"txtRecStreet1"_s,
         u"txtRecStreet2"_s, u"ComboRecCity"_s, u"ComboRecState"_s, u"ComboRecZip"_s},
        {u"cmdRemoveDisp"_s, u"ComboDispName"_s, u"DTPickerDispDate"_s, u"txtSalesPrice"_s,
         u"ComboDispBusName"_s, u"txtDispLic"_s, u"cmdDispNewPers"_s, u"ComboDispID"_s,
         u"DTPickerDispDOB"_s, u"txtDispStreet1"_s, u"txtDispStreet2"_s, u"ComboDispCity"_s,
         u"ComboDispState"_s, u"ComboDispZip"_s, u"ComboDispAlienRes"_s},
        {u"cmbSelectTable"_s, u"DataGridTableEdits"_s},
        {u"cmdCriteria"_s, u"cmdRefresh"_s, u"comboItemSelection"_s, u"Command3"_s,
         u"cmdPrintRpt"_s, u"DataGridStatistics"_s},
    };
    const bool endsInGrid[] = {false, false, false, false, true, true};
    for (int tab = 0; tab < collection::CollectionWindow::tabCount; ++tab) {
        SCOPED_TRACE(tab);
        // Closing the window closes the databases.
        m_session.openDatabases();
        QPointer<collection::CollectionWindow> window =
            new collection::CollectionWindow(m_session, core::MainWindowHandle(m_session));
        window->itemSelector().select(0);
        window->tabControl()->setCurrentIndex(tab);
        const QStringList chain =
            QStringList{u"SSTab1"_s} + pages[tab] + (endsInGrid[tab] ? QStringList() : top);
        EXPECT_EQ(tabChain(*window, u"SSTab1"_s).join(u" "_s).toStdString(),
                  chain.join(u" "_s).toStdString());
        window->close();
    }
    EXPECT_EQ(m_messages.texts().join(u"\n"_s).toStdString(), "");
}

}
}
