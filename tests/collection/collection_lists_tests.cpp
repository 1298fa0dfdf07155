#include "collection/add_to_lookup_list.h"
#include "collection/collection_window.h"
#include "collection/collection_window_fixture.h"
#include "collection/combo_loads.h"
#include "collection/pick_lists.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/focus_leave.h"
#include "platform/ui/nullable_date_picker.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tessarine::collection {
namespace {

using comboLoads::AddToLookupList;

// The main window over a laid-out program folder; its set-up fills the pick lists from the
// rows put into the main database before it is loaded.
class CollectionListsTest : public testing::CollectionWindowFixture {
protected:
    ui::ComboBox* combo(const QString& name) const { return control<ui::ComboBox>(name); }

    // The combo as the user leaves it after typing the text.
    ui::ComboBox* typed(const QString& name, const QString& text) const
    {
        ui::ComboBox* box = combo(name);
        box->setShownText(text);
        return box;
    }

    QStringList entries(const QString& name) const
    {
        QStringList listed;
        const ui::ComboBox* box = combo(name);
        for (int index = 0; box && index < box->count(); ++index)
            listed.append(box->itemText(index));
        return listed;
    }

    static QStringList keys(db::Recordset& list, const QString& key)
    {
        QStringList values;
        for (list.moveFirst(); !list.eof(); list.moveNext())
            values.append(list.field(key).toString());
        return values;
    }
};

TEST_F(CollectionListsTest, TheFrameSortsEveryListButTheConditionsAndTheReceiptNames)
{
    load();
    const std::pair<const char*, bool> sorted[] = {
        {"comboItemSelect", true},  {"ComboManufacturer", true}, {"ComboImporter", true},
        {"ComboModel", true},       {"ComboType", true},         {"ComboCalOrGauge", true},
        {"comboAppraisedBy", true}, {"comboCondition", false},   {"cmbSelectTable", true},
        {"ComboRecName", false},    {"ComboRecBusName", true},   {"ComboRecCity", true},
        {"ComboRecState", true},    {"ComboRecZip", true},       {"ComboDispName", true},
        {"ComboDispBusName", true}, {"ComboDispID", true},       {"ComboDispCity", true},
        {"ComboDispState", true},   {"ComboDispZip", true},      {"ComboDispAlienRes", true},
    };
    for (const auto& [name, isSorted] : sorted) {
        if (const ui::ComboBox* box = combo(QString::fromLatin1(name))) {
            EXPECT_EQ(box->isSorted(), isSorted) << name;
        }
    }
    for (const char* name : {"dtAppraised", "DTPickerDateCaptured", "DTPickerRecDate",
                             "DTPickerDispDate", "DTPickerDispDOB"})
        EXPECT_NE(m_window->findChild<ui::NullableDatePicker*>(QString::fromLatin1(name)), nullptr)
            << name;
}

// Each list comes in its recordset's order, sorted by the combo where it sorts; a value of
// two rows is listed twice and a row without a key does not stop the loader. Nothing is
// selected and every recordset is left past its last row.
TEST_F(CollectionListsTest, TheSetUpFillsEveryPickList)
{
    onMain(u"Insert into Manufacturer (MFGCode) values ('Smith'), ('ruger'), ('Remington');"
           u"Insert into Importer (IMPCode) values ('Interarms');"
           u"Insert into Model (Model) values ('1911'), ('Model 10');"
           u"Insert into Type (Type) values ('Revolver'), ('Pistol');"
           u"Insert into CalOrGauge (CalOrGauge) values ('.45 ACP'), ('12 ga');"
           u"Insert into Appraiser (appraiser) values ('Jones');"
           u"Insert into NRAConditions (ConditionCode) values ('Poor'), ('Excellent'), ('Good');"
           u"Insert into City (City) values ('Boston'), ('Austin'), ('Boston');"
           u"Insert into State (State) values ('TX'), ('MA');"
           u"Insert into Zip (Zip) values ('02134'), (NULL);"
           u"Insert into DispID (DispID) values ('Passport'), ('Drivers License');"
           u"Insert into Alien (ResDOC) values ('I-551')"_s);
    load();
    const std::pair<const char*, QStringList> lists[] = {
        {"ComboManufacturer", {u"Remington"_s, u"ruger"_s, u"Smith"_s}},
        {"ComboImporter", {u"Interarms"_s}},
        {"ComboModel", {u"1911"_s, u"Model 10"_s}},
        {"ComboType", {u"Pistol"_s, u"Revolver"_s}},
        {"ComboCalOrGauge", {u".45 ACP"_s, u"12 ga"_s}},
        {"comboAppraisedBy", {u"Jones"_s}},
        {"comboCondition", {u"Poor"_s, u"Excellent"_s, u"Good"_s}},
        {"ComboRecCity", {u"Austin"_s, u"Boston"_s, u"Boston"_s}},
        {"ComboDispCity", {u"Austin"_s, u"Boston"_s, u"Boston"_s}},
        {"ComboRecState", {u"MA"_s, u"TX"_s}},
        {"ComboDispState", {u"MA"_s, u"TX"_s}},
        {"ComboRecZip", {QString(), u"02134"_s}},
        {"ComboDispZip", {QString(), u"02134"_s}},
        {"ComboDispID", {u"Drivers License"_s, u"Passport"_s}},
        {"ComboDispAlienRes", {u"I-551"_s}},
    };
    for (const auto& [name, expected] : lists) {
        SCOPED_TRACE(name);
        EXPECT_EQ(entries(QString::fromLatin1(name)), expected);
        EXPECT_EQ(combo(QString::fromLatin1(name))->currentIndex(), -1);
        EXPECT_EQ(combo(QString::fromLatin1(name))->shownText(), QString());
    }
    data::CollectionData& copies = collection();
    for (const data::RecordsetPtr* list :
         {&copies.manufacturers, &copies.importers, &copies.models, &copies.types, &copies.calibres,
          &copies.appraisers, &copies.conditions, &copies.cities, &copies.states, &copies.zips,
          &copies.dispositionIds, &copies.alienDocuments})
        EXPECT_TRUE((*list)->eof() && !(*list)->bof());
}

// The receipt and disposition city combos share one recordset: whichever loads second
// starts where the first left it, past the last row, and still lists every row.
TEST_F(CollectionListsTest, ALoaderListsEveryRowWhereverItsRecordsetStandsAndKeepsTheText)
{
    onMain(u"Insert into City (City) values ('Boston'), ('Austin')"_s);
    load();
    auto& cities = *collection().cities;
    typed(u"ComboRecCity"_s, u"Typed"_s);
    combo(u"ComboDispCity"_s)->setCurrentIndex(0);
    for (const bool receiptFirst : {true, false}) {
        SCOPED_TRACE(receiptFirst);
        cities.moveFirst();
        ui::ComboBox* first = combo(receiptFirst ? u"ComboRecCity"_s : u"ComboDispCity"_s);
        ui::ComboBox* second = combo(receiptFirst ? u"ComboDispCity"_s : u"ComboRecCity"_s);
        comboLoads::loadList(*first, cities, u"City");
        comboLoads::loadList(*second, cities, u"City");
        EXPECT_EQ(entries(u"ComboRecCity"_s), (QStringList{u"Austin"_s, u"Boston"_s}));
        EXPECT_EQ(entries(u"ComboDispCity"_s), (QStringList{u"Austin"_s, u"Boston"_s}));
        EXPECT_EQ(combo(u"ComboRecCity"_s)->shownText(), u"Typed"_s);
        EXPECT_EQ(combo(u"ComboDispCity"_s)->shownText(), u"Austin"_s);
        EXPECT_EQ(combo(u"ComboDispCity"_s)->currentIndex(), -1);
        EXPECT_TRUE(cities.eof());
    }

    ui::ComboBox* alien = typed(u"ComboDispAlienRes"_s, u"I-94"_s);
    reloadPickList(*m_window, PickList::AlienRes);
    EXPECT_EQ(alien->count(), 0);
    EXPECT_EQ(alien->shownText(), u"I-94"_s);
}

// The condition combo keeps the grades' own order; its tooltip describes the shown code
// when a row holds that very code with a description, and stays as it was otherwise.
TEST_F(CollectionListsTest, TheConditionListAndItsDescriptions)
{
    onMain(u"Insert into NRAConditions (ConditionCode, Description) values "
           u"('Poor', 'Rusted'), ('Excellent', 'As new'), ('Good', NULL), ('Fair', 'Worn'), "
           u"('Good', 'Some wear')"_s);
    load();
    EXPECT_EQ(entries(u"comboCondition"_s),
              (QStringList{u"Poor"_s, u"Excellent"_s, u"Good"_s, u"Fair"_s, u"Good"_s}));

    const struct {
        const char* shown;
        const char* tooltip;
    } tooltips[] = {{"Excellent", "As new"},
                    {"excellent", "before"},
                    {"Good", "Some wear"},
                    {"Unknown", "before"}};
    ui::ComboBox* condition = combo(u"comboCondition"_s);
    for (const auto& c : tooltips) {
        SCOPED_TRACE(c.shown);
        condition->setToolTip(u"before"_s);
        condition->setShownText(QString::fromLatin1(c.shown));
        reloadPickList(*m_window, PickList::Condition);
        EXPECT_EQ(condition->toolTip(), QString::fromLatin1(c.tooltip));
        EXPECT_EQ(condition->shownText(), QString::fromLatin1(c.shown));
    }

    const std::pair<const char*, QString> descriptions[] = {
        {"Fair", u"Worn"_s}, {"fair", QString()}, {"Good", u"Some wear"_s}, {"Mint", QString()}};
    db::Recordset& conditions = *collection().conditions;
    for (const auto& [code, description] : descriptions)
        EXPECT_EQ(comboLoads::conditionDescription(conditions, QString::fromLatin1(code)),
                  description)
            << code;
    onMain(u"Delete from NRAConditions"_s);
    conditions.requery();
    EXPECT_EQ(comboLoads::conditionDescription(conditions, u"Fair"_s), QString());
}

// A loader traps nothing: a failure ends it with no text shown and goes to its caller.
TEST_F(CollectionListsTest, AFailingLoaderPassesTheFailureOn)
{
    onMain(u"Insert into City (City) values ('Boston')"_s);
    load();
    auto& cities = collection().cities;
    cities = std::make_unique<db::Recordset>();
    cities->open(m_session.main(), u"Select City as Town from City"_s);
    ui::ComboBox* receiptCity = typed(u"ComboRecCity"_s, u"Typed"_s);
    EXPECT_THROW(reloadPickList(*m_window, PickList::City), db::DbError);
    EXPECT_EQ(receiptCity->count(), 0);
    EXPECT_EQ(receiptCity->shownText(), QString());
}

// Only a typed text that no row holds exactly is added, and it is listed in the list's
// order at once, while the combo goes on showing it.
TEST_F(CollectionListsTest, ATypedValueIsAddedWhenNoRowHoldsItExactly)
{
    onMain(u"Insert into Manufacturer (MFGCode) values ('Ruger'), ('Colt')"_s);
    load();
    auto& manufacturers = *collection().manufacturers;
    ui::ComboBox* manufacturer = combo(u"ComboManufacturer"_s);
    const struct {
        const char* text;
        bool picked;
        bool added;
    } cases[] = {{"Colt", false, false},  {"colt", false, true},    {"Colt ", false, true},
                 {"", false, true},       {"Walther", false, true}, {"Walther", false, false},
                 {"Zastava", true, false}};
    QStringList expectedRows = {u"Ruger"_s, u"Colt"_s};
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        SCOPED_TRACE(c.text);
        manufacturer->setShownText(text);
        if (c.picked) {
            manufacturer->addEntry(text);
            manufacturer->setCurrentIndex(manufacturer->findText(text));
        }
        offerToPickList(*m_window, *manufacturer, PickList::Manufacturer);
        if (c.added)
            expectedRows.append(text);
        EXPECT_EQ(column(u"Select MFGCode from Manufacturer Order By rowid"_s), expectedRows);
        EXPECT_EQ(manufacturer->shownText(), text);
        if (!c.picked) {
            EXPECT_EQ(entries(u"ComboManufacturer"_s), keys(manufacturers, u"MFGCode"_s));
        }
    }

    // A key that cannot be read counts as found: nothing is added on a guess.
    manufacturer->setShownText(u"Mauser"_s);
    AddToLookupList(*manufacturer, manufacturers, u"NoSuchColumn"_s,
                    [&] { reloadPickList(*m_window, PickList::Manufacturer); });
    EXPECT_EQ(column(u"Select count(*) from Manufacturer"_s), QStringList{u"6"_s});
    EXPECT_EQ(m_messages.texts(), QStringList());
}

TEST_F(CollectionListsTest, AnEmptyListTakesTheFirstValue)
{
    load();
    ui::ComboBox* appraiser = typed(u"comboAppraisedBy"_s, u"Jones"_s);
    offerToPickList(*m_window, *appraiser, PickList::Appraiser);
    EXPECT_EQ(column(u"Select appraiser from Appraiser"_s), QStringList{u"Jones"_s});
    EXPECT_EQ(entries(u"comboAppraisedBy"_s), QStringList{u"Jones"_s});
    EXPECT_EQ(appraiser->currentIndex(), -1);
}

// A city typed on the Receipt tab is at once in the city lists of both tabs.
TEST_F(CollectionListsTest, ASharedListReloadsEveryComboThatShowsIt)
{
    onMain(u"Insert into City (City) values ('Boston')"_s);
    load();
    typed(u"ComboDispCity"_s, u"Boston"_s);
    ui::ComboBox* receiptCity = typed(u"ComboRecCity"_s, u"Austin"_s);
    offerToPickList(*m_window, *receiptCity, PickList::City);
    EXPECT_EQ(entries(u"ComboRecCity"_s), (QStringList{u"Austin"_s, u"Boston"_s}));
    EXPECT_EQ(entries(u"ComboDispCity"_s), (QStringList{u"Austin"_s, u"Boston"_s}));
    EXPECT_EQ(receiptCity->shownText(), u"Austin"_s);
    EXPECT_EQ(combo(u"ComboDispCity"_s)->shownText(), u"Boston"_s);
}

// A typed condition gets its place in the grades' order from the database: the next
// number, so it comes last.
TEST_F(CollectionListsTest, ATypedConditionIsNumberedByTheDatabase)
{
    onMain(u"Insert into NRAConditions (ConditionCode, Description, seqKey) values "
           u"('Excellent', 'As new', 7), ('Good', 'Some wear', 3)"_s);
    load();
    ui::ComboBox* condition = typed(u"comboCondition"_s, u"Fair"_s);
    offerToPickList(*m_window, *condition, PickList::Condition);
    EXPECT_EQ(column(u"Select seqKey || ' ' || ifnull(Description, '(Null)') from NRAConditions "
                     u"Where ConditionCode = 'Fair'"_s),
              QStringList{u"8 (Null)"_s});
    EXPECT_EQ(entries(u"comboCondition"_s), (QStringList{u"Good"_s, u"Excellent"_s, u"Fair"_s}));
    EXPECT_EQ(keys(*collection().conditions, u"ConditionCode"_s),
              (QStringList{u"Good"_s, u"Excellent"_s, u"Fair"_s}));
}

// A row the table refuses is dropped without a message; the lists show what the table
// holds and the combo keeps the typed text.
TEST_F(CollectionListsTest, ARefusedValueLeavesTheListAsTheTableHoldsIt)
{
    onMain(u"Drop table City; Create table City (City TEXT COLLATE NOCASE UNIQUE);"
           u"Insert into City (City) values ('Boston')"_s);
    load();
    ui::ComboBox* receiptCity = typed(u"ComboRecCity"_s, u"boston"_s);
    offerToPickList(*m_window, *receiptCity, PickList::City);
    EXPECT_EQ(column(u"Select City from City"_s), QStringList{u"Boston"_s});
    EXPECT_EQ(entries(u"ComboRecCity"_s), QStringList{u"Boston"_s});
    EXPECT_EQ(entries(u"ComboDispCity"_s), QStringList{u"Boston"_s});
    EXPECT_EQ(receiptCity->shownText(), u"boston"_s);
    EXPECT_FALSE(collection().cities->editPending());
    EXPECT_EQ(m_messages.texts(), QStringList());
}

// The field holding the focus is saved before the tab switch runs, once, also when code
// switches the tab while another window is active and the hidden field gets no focus event.
TEST_F(CollectionListsTest, ATabSwitchFirstCommitsTheFocusedField)
{
    load();
    m_window->show();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    auto* serial = m_window->findChild<QLineEdit*>(u"txtSerialNumber"_s);
    std::vector<QString> happened;
    QObject::connect(ui::FocusLeave::of(serial), &ui::FocusLeave::lostFocus,
                     [&] { happened.push_back(u"saved "_s + serial->text()); });
    QObject::connect(m_window, &CollectionWindow::tabSwitched,
                     [&](int left) { happened.push_back(u"left "_s + QString::number(left)); });

    for (const bool fromAnotherWindow : {false, true}) {
        SCOPED_TRACE(fromAnotherWindow);
        happened.clear();
        m_window->tabControl()->setCurrentIndex(1);
        happened.clear();
        serial->setFocus();
        QTest::keyClicks(serial, u"A"_s);
        QWidget other;
        if (fromAnotherWindow) {
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        }
        m_window->tabControl()->setCurrentIndex(2);
        EXPECT_EQ(happened, (std::vector<QString>{u"saved "_s + serial->text(), u"left 1"_s}));
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    }
}

}
}
