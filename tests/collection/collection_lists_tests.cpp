#include "collection/collection_window.h"
#include "collection/collection_window_fixture.h"
#include "collection/pick_lists.h"
#include "data/list_binding.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/entry_order.h"
#include "platform/ui/focus_leave.h"
#include "platform/ui/nullable_date_picker.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine::collection {
namespace {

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

    // The entries of the list the combo shows.
    QStringList entries(const QString& name) const
    {
        QStringList listed;
        const QAbstractItemModel* list = combo(name)->model();
        for (int row = 0; row < list->rowCount(); ++row)
            listed.append(list->index(row, 0).data(Qt::EditRole).toString());
        return listed;
    }

    data::PickListModel& list(PickList list) const { return collection().pickLists()[list]; }

    static QStringList keys(db::Recordset& list, const QString& key)
    {
        QStringList values;
        for (list.moveFirst(); !list.eof(); list.moveNext())
            values.append(list.field(key).toString());
        return values;
    }
};

// Every combo that shows a list shows the collection data's one model of it; the lists but
// the conditions and the receipt's names are sorted, and so is the list picker.
TEST_F(CollectionListsTest, EveryComboShowsItsListsModel)
{
    load();
    const data::PersonLists& persons = collection().personLists();
    const std::pair<const char*, const QAbstractItemModel*> shown[] = {
        {"comboItemSelect", &collection().itemList()},
        {"ComboManufacturer", &list(PickList::Manufacturer)},
        {"ComboImporter", &list(PickList::Importer)},
        {"ComboModel", &list(PickList::Model)},
        {"ComboType", &list(PickList::Type)},
        {"ComboCalOrGauge", &list(PickList::CalOrGauge)},
        {"comboAppraisedBy", &list(PickList::Appraiser)},
        {"comboCondition", &list(PickList::Condition)},
        {"ComboRecName", &persons.receiptNames},
        {"ComboRecBusName", &persons.businessNames},
        {"ComboRecCity", &list(PickList::City)},
        {"ComboRecState", &list(PickList::State)},
        {"ComboRecZip", &list(PickList::Zip)},
        {"ComboDispName", &persons.dispositionNames},
        {"ComboDispBusName", &persons.businessNames},
        {"ComboDispID", &list(PickList::DispID)},
        {"ComboDispCity", &list(PickList::City)},
        {"ComboDispState", &list(PickList::State)},
        {"ComboDispZip", &list(PickList::Zip)},
        {"ComboDispAlienRes", &list(PickList::AlienRes)},
    };
    for (const auto& [name, model] : shown)
        EXPECT_EQ(combo(QString::fromLatin1(name))->model(), model) << name;
    for (std::size_t index = 0; index < data::pickListCount; ++index) {
        const auto pickList = PickList(index);
        EXPECT_EQ(data::pickListSource(pickList).order,
                  pickList == PickList::Condition ? data::ListOrder::AsRead
                                                  : data::ListOrder::IgnoringCase)
            << index;
    }
    EXPECT_EQ(entries(u"cmbSelectTable"_s),
              (QStringList{u"Appraiser"_s, u"Caliber Or Gauge"_s, u"City"_s,
                           u"Disposition Alien Residence"_s, u"Disposition ID"_s, u"Importer"_s,
                           u"Manufacturer"_s, u"Model"_s, u"NRA Condition"_s, u"Person"_s,
                           u"State"_s, u"Type"_s, u"Zip"_s}));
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

// The receipt and disposition city combos show one list of one recordset: a refill starts
// from the first row wherever the recordset stands, past the last row after an earlier
// refill, and lists every row; both combos keep what they showed.
TEST_F(CollectionListsTest, ARefillListsEveryRowWhereverItsRecordsetStandsAndKeepsTheText)
{
    onMain(u"Insert into City (City) values ('Boston'), ('Austin')"_s);
    load();
    auto& cities = *collection().cities;
    typed(u"ComboRecCity"_s, u"Typed"_s);
    combo(u"ComboDispCity"_s)->setCurrentIndex(0);
    for (const bool fromFirstRow : {true, false}) {
        SCOPED_TRACE(fromFirstRow);
        if (fromFirstRow)
            cities.moveFirst();
        else
            ASSERT_TRUE(cities.eof());
        list(PickList::City).refill();
        EXPECT_EQ(entries(u"ComboRecCity"_s), (QStringList{u"Austin"_s, u"Boston"_s}));
        EXPECT_EQ(entries(u"ComboDispCity"_s), (QStringList{u"Austin"_s, u"Boston"_s}));
        EXPECT_EQ(combo(u"ComboRecCity"_s)->shownText(), u"Typed"_s);
        EXPECT_EQ(combo(u"ComboDispCity"_s)->shownText(), u"Austin"_s);
        // A refill that changes no row leaves the combos as they were, a pick a pick.
        EXPECT_EQ(combo(u"ComboDispCity"_s)->currentIndex(), 0);
        EXPECT_TRUE(cities.eof());
    }

    ui::ComboBox* alien = typed(u"ComboDispAlienRes"_s, u"I-94"_s);
    list(PickList::AlienRes).refill();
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
        list(PickList::Condition).refill();
        EXPECT_EQ(condition->toolTip(), QString::fromLatin1(c.tooltip));
        EXPECT_EQ(condition->shownText(), QString::fromLatin1(c.shown));
    }

    const std::pair<const char*, QString> descriptions[] = {
        {"Fair", u"Worn"_s}, {"fair", QString()}, {"Good", u"Some wear"_s}, {"Mint", QString()}};
    data::PickListModel& conditions = list(PickList::Condition);
    for (const auto& [code, description] : descriptions)
        EXPECT_EQ(conditions.descriptionOf(QString::fromLatin1(code)).value_or(QString()),
                  description)
            << code;
    onMain(u"Delete from NRAConditions"_s);
    collection().conditions->requery();
    EXPECT_EQ(conditions.descriptionOf(u"Fair"_s), std::nullopt);
}

// A refill traps nothing: a failure ends it with no text shown and goes to its caller.
TEST_F(CollectionListsTest, AFailingRefillPassesTheFailureOn)
{
    onMain(u"Insert into City (City) values ('Boston')"_s);
    load();
    auto& cities = collection().cities;
    cities = std::make_unique<db::Recordset>();
    cities->open(m_session.main(), u"Select City as Town from City"_s);
    ui::ComboBox* receiptCity = typed(u"ComboRecCity"_s, u"Typed"_s);
    EXPECT_THROW(list(PickList::City).refill(), db::DbError);
    EXPECT_EQ(receiptCity->count(), 0);
    EXPECT_EQ(receiptCity->shownText(), QString());
    EXPECT_EQ(combo(u"ComboDispCity"_s)->shownText(), QString());
}

// Only a typed text that no row holds exactly is added, and it is listed in the list's
// order at once, while the combo goes on showing it.
TEST_F(CollectionListsTest, ATypedValueIsAddedWhenNoRowHoldsItExactly)
{
    onMain(u"Insert into Manufacturer (MFGCode) values ('Ruger'), ('Colt')"_s);
    load();
    auto& manufacturers = *collection().manufacturers;
    ui::ComboBox* manufacturer = combo(u"ComboManufacturer"_s);
    // The table loses Ruger behind the list's back: a pick of it still adds nothing.
    onMain(u"Delete from Manufacturer Where MFGCode = 'Ruger'"_s);
    const struct {
        const char* text;
        bool picked;
        bool added;
    } cases[] = {{"Ruger", true, false},   {"Colt", false, false}, {"colt", false, true},
                 {"Colt ", false, true},   {"", false, true},      {"Walther", false, true},
                 {"Walther", false, false}};
    QStringList expectedRows = {u"Colt"_s};
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        SCOPED_TRACE(c.text);
        manufacturer->setShownText(text);
        if (c.picked)
            manufacturer->setCurrentIndex(manufacturer->findText(text));
        data::offerTypedText(*manufacturer, list(PickList::Manufacturer));
        if (c.added)
            expectedRows.append(text);
        EXPECT_EQ(column(u"Select MFGCode from Manufacturer Order By rowid"_s), expectedRows);
        EXPECT_EQ(manufacturer->shownText(), text);
        if (!c.picked) {
            EXPECT_EQ(entries(u"ComboManufacturer"_s), keys(manufacturers, u"MFGCode"_s));
        }
    }

    // A key that cannot be read counts as found: nothing is added on a guess.
    data::offerToList(manufacturers, u"NoSuchColumn", u"Mauser"_s,
                      [&] { list(PickList::Manufacturer).refill(); });
    EXPECT_EQ(column(u"Select count(*) from Manufacturer"_s), QStringList{u"5"_s});
    EXPECT_EQ(m_messages.texts(), QStringList());
}

TEST_F(CollectionListsTest, AnEmptyListTakesTheFirstValue)
{
    load();
    ui::ComboBox* appraiser = typed(u"comboAppraisedBy"_s, u"Jones"_s);
    data::offerTypedText(*appraiser, list(PickList::Appraiser));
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
    data::offerTypedText(*receiptCity, list(PickList::City));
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
    data::offerTypedText(*condition, list(PickList::Condition));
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
    data::offerTypedText(*receiptCity, list(PickList::City));
    EXPECT_EQ(column(u"Select City from City"_s), QStringList{u"Boston"_s});
    EXPECT_EQ(entries(u"ComboRecCity"_s), QStringList{u"Boston"_s});
    EXPECT_EQ(entries(u"ComboDispCity"_s), QStringList{u"Boston"_s});
    EXPECT_EQ(receiptCity->shownText(), u"boston"_s);
    EXPECT_FALSE(collection().cities->editPending());
    EXPECT_EQ(m_messages.texts(), QStringList());
}

// A value typed into a pick-list combo and left joins its list once, in the list's order,
// and every combo that shows the list shows it there: the Description tab's lists, and the
// person fields' lists of either tab, the city, state and zip lists on both tabs.
TEST_F(CollectionListsTest, ATypedValueShowsOnceInEveryComboOfItsListInItsOrder)
{
    onMain(u"Insert into Person (SeqKey, lastName, firstName) values (1, 'Doe', 'Jane');"
           u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Alpha');"
           u"Insert into Receipt (ItemSeqKey, PersonSeqKey) values (1, 1);"
           u"Insert into Disposition (ItemSeqKey, PersonSeqKey) values (1, 1);"
           u"Insert into Manufacturer (MFGCode) values ('Alpha'), ('Zulu');"
           u"Insert into Importer (IMPCode) values ('Alpha'), ('Zulu');"
           u"Insert into Model (Model) values ('Alpha'), ('Zulu');"
           u"Insert into Type (Type) values ('Alpha'), ('Zulu');"
           u"Insert into CalOrGauge (CalOrGauge) values ('Alpha'), ('Zulu');"
           u"Insert into Appraiser (appraiser) values ('Alpha'), ('Zulu');"
           u"Insert into NRAConditions (ConditionCode) values ('Zulu'), ('Alpha');"
           u"Insert into City (City) values ('Alpha'), ('Zulu');"
           u"Insert into State (State) values ('Alpha'), ('Zulu');"
           u"Insert into Zip (Zip) values ('Alpha'), ('Zulu');"
           u"Insert into DispID (DispID) values ('Alpha'), ('Zulu');"
           u"Insert into Alien (ResDOC) values ('Alpha'), ('Zulu')"_s);
    load();
    m_window->show();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));

    const struct {
        const char* typedInto;
        int tab;
        const char* table;
        const char* key;
        std::vector<const char*> shownBy;
    } lists[] = {
        {"ComboManufacturer", 1, "Manufacturer", "MFGCode", {"ComboManufacturer"}},
        {"ComboImporter", 1, "Importer", "IMPCode", {"ComboImporter"}},
        {"ComboModel", 1, "Model", "Model", {"ComboModel"}},
        {"ComboType", 1, "Type", "Type", {"ComboType"}},
        {"ComboCalOrGauge", 1, "CalOrGauge", "CalOrGauge", {"ComboCalOrGauge"}},
        {"comboAppraisedBy", 1, "Appraiser", "appraiser", {"comboAppraisedBy"}},
        {"comboCondition", 1, "NRAConditions", "ConditionCode", {"comboCondition"}},
        {"ComboRecCity", 2, "City", "City", {"ComboRecCity", "ComboDispCity"}},
        {"ComboDispState", 3, "State", "State", {"ComboRecState", "ComboDispState"}},
        {"ComboRecZip", 2, "Zip", "Zip", {"ComboRecZip", "ComboDispZip"}},
        {"ComboDispZip", 3, "Zip", "Zip", {"ComboRecZip", "ComboDispZip"}},
        {"ComboDispID", 3, "DispID", "DispID", {"ComboDispID"}},
        {"ComboDispAlienRes", 3, "Alien", "ResDOC", {"ComboDispAlienRes"}},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.typedInto);
        const QString value =
            l.tab == 1 ? u"middle"_s : u"middle "_s + QLatin1StringView(l.typedInto);
        m_window->tabControl()->setCurrentIndex(l.tab);
        ui::ComboBox* typedInto = combo(QString::fromLatin1(l.typedInto));
        ASSERT_TRUE(typedInto->isEnabled());
        typedInto->setFocus(Qt::MouseFocusReason);
        typedInto->setShownText(value);
        control(u"cmdNew"_s)->setFocus(Qt::TabFocusReason);

        EXPECT_EQ(typedInto->shownText(), value);
        EXPECT_EQ(column(u"Select count(*) from "_s + QLatin1StringView(l.table) + u" Where "
                         + QLatin1StringView(l.key) + u" = '" + value + u"'"),
                  QStringList{u"1"_s});
        for (const char* shownBy : l.shownBy) {
            const QStringList shown = entries(QString::fromLatin1(shownBy));
            EXPECT_EQ(shown.count(value), 1) << shownBy;
            if (l.table == std::string_view("NRAConditions")) {
                EXPECT_EQ(shown, (QStringList{u"Zulu"_s, u"Alpha"_s, value})) << shownBy;
            } else {
                EXPECT_EQ(shown.first(), u"Alpha"_s) << shownBy;
                EXPECT_EQ(shown.last(), u"Zulu"_s) << shownBy;
                EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(),
                                           [](const QString& a, const QString& b) {
                                               return ui::compareIgnoringCase(a, b) < 0;
                                           }))
                    << shownBy;
            }
        }
    }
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
