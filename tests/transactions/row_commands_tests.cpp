/*
 * Parameterized tests that click the new and remove buttons of the Receipt and Disposition tabs,
 * then check the stored rows, which buttons and controls are enabled, and the messages shown. Each
 * test runs once for each entry of kSides, and GetParam supplies that side's table, control names
 * and refusal text. The SetUp data gives item 2 one row on each side and item 1 none, so the tests
 * pick item 1 to add a row and item 2 to remove one.
 */
#include "person_tabs_fixture.h"

#include "platform/text/regional.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {
namespace {

// Names for one tab. label names the test instance, and refusal is the exact message the tab shows
// when the item already has a row on that side.
struct SideNames {
    const char* label;
    QString table;
    QString cmdNew;
    QString cmdRemove;
    QString comboName;
    QString txtPrice;
    QString refusal;
};

const SideNames kSides[] = {
    {"receipt", u"Receipt"_s, u"cmdNewRec"_s, u"cmdRemoveRec"_s, u"ComboRecName"_s,
     u"txtPurchPrice"_s, u"Database error.  There is already a Receipt record for this item."_s},
    {"disposition", u"Disposition"_s, u"cmdNewDisp"_s, u"cmdRemoveDisp"_s, u"ComboDispName"_s,
     u"txtSalesPrice"_s,
     u"Database error.  There is already a Disposition record for this item."_s},
};

// gtest finds this PrintTo by argument-dependent lookup, so failure output prints the side's label
// instead of raw bytes.
void PrintTo(const SideNames& side, std::ostream* out)
{
    *out << side.label;
}

// Sets the suffix of each instance name, e.g.
// BothTabs/RowCommandsTest.AddAndRemoveWorkOnTheItemShownWhereverTheItemsStand/receipt.
std::string sideLabel(const ::testing::TestParamInfo<SideNames>& side)
{
    return side.param.label;
}

class RowCommandsTest : public testing::PersonTabsFixture,
                        public ::testing::WithParamInterface<SideNames> {
protected:
    void SetUp() override
    {
        PersonTabsFixture::SetUp();
        // Item 2 gets a receipt and a disposition from person 1, while item 1 gets neither.
        loadWith(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt'), (2, 'Ruger');"
                 u"Insert into Person (SeqKey, lastName, firstName) values (1, 'Baker', 'Ann');"
                 u"Insert into Receipt (ItemSeqKey, PersonSeqKey, Date) values "
                 u"(2, 1, '2001-02-03 04:05:06');"
                 u"Insert into Disposition (ItemSeqKey, PersonSeqKey, Date) values "
                 u"(2, 1, '2002-02-03 04:05:06')"_s);
    }

    QStringList sideRows()
    {
        // Each row comes back as "ItemSeqKey|PersonSeqKey", with "(Null)" for an empty person,
        // e.g. "2|1".
        return rows(u"Select ItemSeqKey, PersonSeqKey from "_s + GetParam().table);
    }
    QPushButton* button(const QString& name) { return control<QPushButton>(name); }
    void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }
};

TEST_P(RowCommandsTest, AddStoresARowDatedNowAndOpensOnlyThePersonChoice)
{
    selectItem(1);
    const QDateTime before = text::currentDateTime();
    click(GetParam().cmdNew);

    // The new row is for item 1 and has no person yet, so it reads "1|(Null)" after item 2's row.
    EXPECT_EQ(sideRows(), QStringList({u"2|1"_s, u"1|(Null)"_s}));
    // Stored with its time of day, to the second.
    const QDateTime stored =
        scalar(m_session.main(),
               u"Select Date from "_s + GetParam().table + u" Where ItemSeqKey = 1"_s)
            .toDateTime();
    // Bracketing the stored Date between the times before and after the click shows it is the
    // current moment, not a fixed or day-only value.
    EXPECT_GE(stored, before);
    EXPECT_LE(stored, text::currentDateTime());
    // With one row now stored, new is closed, while remove and the person choice open; the price
    // stays closed.
    EXPECT_FALSE(button(GetParam().cmdNew)->isEnabled());
    EXPECT_TRUE(button(GetParam().cmdRemove)->isEnabled());
    EXPECT_TRUE(control(GetParam().comboName)->isEnabled());
    EXPECT_FALSE(control(GetParam().txtPrice)->isEnabled());
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// The row belongs to the item on show, not to whatever row the items' copy stands on.
TEST_P(RowCommandsTest, AddAndRemoveWorkOnTheItemShownWhereverTheItemsStand)
{
    selectItem(1);
    // Moving the items' recordset to its last row takes it away from item 1, so the commands must
    // act on the shown item.
    collection().items->moveLast();
    click(GetParam().cmdNew);
    EXPECT_EQ(sideRows(), QStringList({u"2|1"_s, u"1|(Null)"_s}));
    click(GetParam().cmdRemove);
    EXPECT_EQ(sideRows(), QStringList{u"2|1"_s});
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_P(RowCommandsTest, AddRefusesASecondRowAndWithoutAnItem)
{
    // No current item (its entry matched no row): the editable rows cannot be counted.
    collection().receipts = std::make_unique<db::Recordset>();
    collection().dispositions = std::make_unique<db::Recordset>();
    button(GetParam().cmdNew)->setEnabled(true);
    click(GetParam().cmdNew);
    EXPECT_EQ(m_messages.texts(), QStringList{GetParam().refusal});

    // Item 2 already has a row, so the second add is refused as well. The buttons keep the states
    // forced on them just before the click.
    selectItem(2);
    button(GetParam().cmdNew)->setEnabled(true);
    button(GetParam().cmdRemove)->setEnabled(false);
    click(GetParam().cmdNew);
    EXPECT_EQ(m_messages.texts(), QStringList({GetParam().refusal, GetParam().refusal}));
    EXPECT_EQ(m_messages.shown().back().title, u"Tessarine"_s);
    EXPECT_EQ(sideRows(), QStringList{u"2|1"_s});
    EXPECT_TRUE(button(GetParam().cmdNew)->isEnabled());
    EXPECT_FALSE(button(GetParam().cmdRemove)->isEnabled());
}

TEST_P(RowCommandsTest, ARefusedAddLeavesNothingToRemove)
{
    // The trigger aborts every insert into this side's table. The failed add shows no message and
    // leaves the tab as it was with no row.
    sql(u"Create Trigger refuseRow Before Insert On "_s + GetParam().table
        + u" Begin Select Raise(Abort, 'refused'); End"_s);
    selectItem(1);
    click(GetParam().cmdNew);

    EXPECT_TRUE(m_messages.texts().isEmpty());
    EXPECT_EQ(sideRows(), QStringList{u"2|1"_s});
    EXPECT_TRUE(button(GetParam().cmdNew)->isEnabled());
    EXPECT_FALSE(button(GetParam().cmdRemove)->isEnabled());
    EXPECT_FALSE(control(GetParam().comboName)->isEnabled());
}

TEST_P(RowCommandsTest, RemoveDeletesTheItemsRowAndLeavesTheOtherSide)
{
    selectItem(2);
    click(GetParam().cmdRemove);

    EXPECT_TRUE(m_messages.texts().isEmpty());
    EXPECT_EQ(sideRows(), QStringList());
    // The side not under test, whose row for item 2 must survive.
    const QString other = GetParam().table == u"Receipt" ? u"Disposition"_s : u"Receipt"_s;
    EXPECT_EQ(rows(u"Select ItemSeqKey from "_s + other), QStringList{u"2"_s});
    // Removing the row does not delete the person it named.
    EXPECT_EQ(rows(u"Select count(*) from Person"_s), QStringList{u"1"_s});
    EXPECT_TRUE(button(GetParam().cmdNew)->isEnabled());
    EXPECT_FALSE(button(GetParam().cmdRemove)->isEnabled());
    EXPECT_FALSE(control(GetParam().comboName)->isEnabled());
    EXPECT_EQ(control<ui::ComboBox>(GetParam().comboName)->shownText(), QString());
}

TEST_P(RowCommandsTest, RemoveWithoutARowReportsTheDataLayersError)
{
    selectItem(1);
    // Item 1 has no row, so remove starts disabled. Forcing it on shows the data layer's 3021
    // error under its own title and deletes nothing.
    EXPECT_FALSE(button(GetParam().cmdRemove)->isEnabled());
    button(GetParam().cmdRemove)->setEnabled(true);
    click(GetParam().cmdRemove);
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].title, u"TARV Delete Error"_s);
    EXPECT_EQ(m_messages.shown()[0].text,
              u"3021\r\nEither BOF or EOF is True, or the current record has been deleted. "
              u"Requested operation requires a current record."_s);
    EXPECT_EQ(sideRows(), QStringList{u"2|1"_s});
}

TEST_P(RowCommandsTest, RemoveTakesOnlyTheFirstOfTwoRows)
{
    // A second row for item 2 with no person. Remove deletes only the "2|1" row, and the row left
    // still counts, so a new add is refused.
    sql(u"Insert into "_s + GetParam().table + u" (ItemSeqKey, PersonSeqKey) values (2, null)"_s);
    selectItem(2);
    click(GetParam().cmdRemove);
    EXPECT_EQ(sideRows(), QStringList{u"2|(Null)"_s});
    click(GetParam().cmdNew);
    EXPECT_EQ(m_messages.texts(), QStringList{GetParam().refusal});
}

TEST_P(RowCommandsTest, AReadOnlyUserChangesNothing)
{
    // Every button is forced on before its click. Remove and new on item 2, and new on item 1,
    // must change no row and show no message.
    m_session.setAccessLevel(data::AccessLevel::ReadOnly);
    selectItem(2);
    for (const QString& name : {GetParam().cmdRemove, GetParam().cmdNew}) {
        button(name)->setEnabled(true);
        click(name);
    }
    selectItem(1);
    button(GetParam().cmdNew)->setEnabled(true);
    click(GetParam().cmdNew);
    EXPECT_EQ(sideRows(), QStringList{u"2|1"_s});
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// Runs each test twice, once per entry of kSides.
INSTANTIATE_TEST_SUITE_P(BothTabs, RowCommandsTest, ::testing::ValuesIn(kSides), sideLabel);

}
}
