/*
 * Tests item keys past 32767, the top of the signed 16-bit range, through the item commands and
 * the person tabs. SetUp loads items 32766 and 32767, with a receipt and a disposition for person
 * 1 on the latter, and selects it. Each test then adds, copies or loads an item keyed 32768 and
 * checks the combo text, the shown key, the stored rows and both tabs. Table rows are compared as
 * strings of columns joined by '|', with null shown as "(Null)".
 */
#include "person_tabs_fixture.h"

#include "collection/item_commands.h"
#include "platform/ui/message_service.h"

using namespace Qt::StringLiterals;

namespace tessarine::transactions {
namespace {

// Two items at the top of the 16-bit range, the second bought from and sold to Ann Baker: the
// next item added gets the key 32768.
class LargeItemKeysTest : public testing::PersonTabsFixture {
protected:
    void SetUp() override
    {
        PersonTabsFixture::SetUp();
        // The largest key is 32767, so the next item gets the largest plus one: 32768.
        loadWith(u"Insert into Firearm (SeqKey, Manufacturer) values (32766, 'Colt'), "
                 u"(32767, 'Ruger');"
                 u"Insert into Person (SeqKey, lastName, firstName, Street1) values "
                 u"(1, 'Baker', 'Ann', '1 Elm');"
                 u"Insert into Receipt (ItemSeqKey, PersonSeqKey, purchPrice) values "
                 u"(32767, 1, 250);"
                 u"Insert into Disposition (ItemSeqKey, PersonSeqKey, salePrice) values "
                 u"(32767, 1, 300)"_s);
        selectItem(32767);
    }

    const collection::ItemCommands& commands() const { return m_window->itemCommands(); }
    QString selected() const { return control<ui::ComboBox>(u"comboItemSelect"_s)->currentText(); }
    QStringList items() { return rows(u"Select SeqKey, Manufacturer from Firearm"_s); }
    QStringList sideRows(const QString& table)
    {
        // Ordered by item key, so the expected lists come out in a fixed order.
        return rows(u"Select ItemSeqKey, PersonSeqKey from "_s + table + u" Order By ItemSeqKey"_s);
    }
    void click(const QString& button) { QTest::mouseClick(control(button), Qt::LeftButton); }

    // Neither tab shows the item shown before: both are empty, with only Add to press.
    void expectNoRowShown()
    {
        // Both pages are handled through their common base, whose accessors the checks use.
        for (PersonTabPage* page :
             {static_cast<PersonTabPage*>(m_receipt), static_cast<PersonTabPage*>(m_disposition)}) {
            EXPECT_EQ(page->priceBox()->text(), QString()) << page->objectName().toStdString();
            EXPECT_EQ(page->nameCombo()->shownText(), QString());
            EXPECT_TRUE(page->addButton()->isEnabled());
            EXPECT_FALSE(page->removeButton()->isEnabled());
        }
    }
};

TEST_F(LargeItemKeysTest, AnAddedItemPastTheLargestSmallKeyIsShownWrittenAndGetsItsOwnRows)
{
    showTab(1);
    commands().addItem();
    // The new item's placeholder label ends with its key in brackets.
    EXPECT_EQ(selected(), u"0 New Item      (32768)"_s);
    EXPECT_EQ(shownKey(), u"32768"_s);
    expectNoRowShown();

    auto* manufacturer = control<ui::ComboBox>(u"ComboManufacturer"_s);
    // Leaving the edited manufacturer combo for the cmdNew button writes the item row. The label
    // then changes from the placeholder to the manufacturer.
    editAndLeave(
        manufacturer, [&] { manufacturer->setShownText(u"Sig"_s); }, control(u"cmdNew"_s));
    EXPECT_EQ(items(), (QStringList{u"32766|Colt"_s, u"32767|Ruger"_s, u"32768|Sig"_s}));
    EXPECT_EQ(selected(), u"Sig      (32768)"_s);

    showTab(2);
    // Pressing Add on each tab gives item 32768 a row with no person yet, beside item 32767's row.
    click(u"cmdNewRec"_s);
    showTab(3);
    click(u"cmdNewDisp"_s);
    for (const QString& table : {u"Receipt"_s, u"Disposition"_s})
        EXPECT_EQ(sideRows(table), (QStringList{u"32767|1"_s, u"32768|(Null)"_s}));
    EXPECT_TRUE(m_disposition->removeButton()->isEnabled());

    // Removing the disposition deletes only item 32768's row. The receipt rows and item 32767
    // stay, and no message is shown.
    click(u"cmdRemoveDisp"_s);
    EXPECT_EQ(sideRows(u"Disposition"_s), QStringList{u"32767|1"_s});
    EXPECT_EQ(sideRows(u"Receipt"_s), (QStringList{u"32767|1"_s, u"32768|(Null)"_s}));
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
}

TEST_F(LargeItemKeysTest, ALargeKeysRowsLoadAndTheOtherTabReloadsThem)
{
    commands().addItem();
    // Rows for 32768 are inserted straight into the tables. The item is then selected again so
    // that both tabs load them.
    sql(u"Insert into Receipt (ItemSeqKey, PersonSeqKey, purchPrice) values (32768, 1, 40);"
        u"Insert into Disposition (ItemSeqKey, PersonSeqKey, salePrice) values (32768, 1, 90)"_s);
    selectItem(32768);
    EXPECT_EQ(m_receipt->priceBox()->text(), u"40"_s);
    EXPECT_EQ(m_disposition->priceBox()->text(), u"90"_s);
    EXPECT_EQ(m_receipt->nameCombo()->shownText(), u"Baker, Ann"_s);

    // A person field saved on the Receipt tab shows on the Disposition tab once it is left.
    showTab(2);
    QLineEdit* street2 = m_receipt->street2Box();
    // Leaving street 2 for the Remove button saves the person field. The Disposition tab keeps its
    // old text until it is shown again.
    editAndLeave(
        street2, [&] { street2->setText(u"Apt 9"_s); }, m_receipt->removeButton());
    EXPECT_EQ(m_disposition->street2Box()->text(), QString());
    // Switching the current tab directly makes the Disposition tab reload the person and keep its
    // price.
    m_window->tabControl()->setCurrentIndex(3);
    EXPECT_EQ(m_disposition->street2Box()->text(), u"Apt 9"_s);
    EXPECT_EQ(m_disposition->priceBox()->text(), u"90"_s);
}

TEST_F(LargeItemKeysTest, ACopyPastTheLargestSmallKeyIsShownAndDeletedAlone)
{
    // The copy of item 32767 gets key 32768, but none of the original's receipt or disposition
    // rows, as expectNoRowShown and the receipt rows afterwards show.
    commands().duplicateItem();
    EXPECT_EQ(selected(), u"Ruger      (32768)"_s);
    EXPECT_EQ(shownKey(), u"32768"_s);
    expectNoRowShown();

    // Answers Yes ahead of time to the confirmation that deleteItem asks for.
    m_messages.answerNext(ui::MsgAnswer::Yes);
    commands().deleteItem();
    EXPECT_EQ(items(), (QStringList{u"32766|Colt"_s, u"32767|Ruger"_s}));
    // After the copy is deleted, the first remaining item is shown.
    EXPECT_EQ(shownKey(), u"32766"_s);
    EXPECT_EQ(sideRows(u"Receipt"_s), QStringList{u"32767|1"_s});
}

}
}
