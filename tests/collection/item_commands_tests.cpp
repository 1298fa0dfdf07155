/*
 * Tests the add, duplicate and delete item commands on a loaded collection window. Each test seeds
 * Firearm and related tables through onMain, calls load(), and then runs the commands through the
 * window's ItemCommands. Results are read back from the item selector's text, the shown key, the
 * database through keys() and column(), and the messages the fixture records.
 * m_messages.answerNext sets the reply to the next question, so a delete can be confirmed or
 * refused without a dialog.
 */
#include "collection/collection_window.h"
#include "collection/collection_window_fixture.h"
#include "collection/item_commands.h"
#include "collection/item_selector.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/nullable_date_picker.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tessarine::collection {
namespace {

// Notice shown when an add or duplicate is asked for while the marked new item is still the
// selected one.
const QString NewItemNotice = u"Please complete the last added item before adding another (at "
                              u"least change the manufacturer :)."_s;
const QString DeleteQuestion = u"Preparing to delete the current item.  Do you want to continue?"_s;

class ItemCommandsTest : public testing::CollectionWindowFixture {
protected:
    // The text currently chosen in the item selector. Entries read like "Colt      (4)", with the
    // key in brackets at the end.
    QString selected() const { return control<ui::ComboBox>(u"comboItemSelect"_s)->currentText(); }
    const ItemCommands& commands() const { return m_window->itemCommands(); }
    // Every Firearm key in ascending order, as text.
    QStringList keys() { return column(u"Select SeqKey from Firearm Order By SeqKey"_s); }
    void selectEntry(const QString& text)
    {
        ItemSelector& selector = m_window->itemSelector();
        // Selects the entry whose text matches exactly, so the spacing in an entry's text must be
        // copied as the selector builds it.
        selector.select(selector.findEntry([&](const QString& entry) { return entry == text; }));
    }
};

TEST_F(ItemCommandsTest, AddItemSelectsTheMarkedItemAndRefusesAnotherUntilItHasAManufacturer)
{
    // With keys 4 and 7, the new item's key is 8, one past the highest.
    onMain(u"Insert into Firearm (SeqKey, Manufacturer) values (4, 'Colt'), (7, 'Ruger')"_s);
    load();
    commands().addItem();
    // Adding switches to tab 1, Description, selects the new entry and enables Delete Item.
    EXPECT_EQ(m_window->tabControl()->currentIndex(), 1);
    EXPECT_EQ(selected(), u"0 New Item      (8)"_s);
    EXPECT_EQ(shownKey(), u"8"_s);
    EXPECT_EQ(control<ui::ComboBox>(u"ComboManufacturer"_s)->shownText(), u"0 New Item"_s);
    EXPECT_FALSE(m_window->itemSelector().newItemAdded());
    EXPECT_TRUE(control(u"CommandDeleteRecord"_s)->isEnabled());

    // While the marked item is selected, a second add and a duplicate are both refused with the
    // same notice. keys() shows that no row was added.
    commands().addItem();
    commands().duplicateItem();
    ASSERT_EQ(m_messages.shown().size(), 2u);
    for (const ui::ShownMessage& shown : m_messages.shown()) {
        EXPECT_EQ(shown.text, NewItemNotice);
        EXPECT_EQ(shown.title, u"TARVEX Notice"_s);
    }
    EXPECT_EQ(keys(), (QStringList{u"4"_s, u"7"_s, u"8"_s}));

    // Once the marked item is not the one selected, another can be added; the first marked
    // entry in list order is the one chosen afterwards.
    selectEntry(u"Colt      (4)"_s);
    // Adds key 9, but the selector goes back to the first "0 New Item" entry in list order, which
    // is key 8.
    commands().addItem();
    EXPECT_EQ(keys(), (QStringList{u"4"_s, u"7"_s, u"8"_s, u"9"_s}));
    EXPECT_EQ(selected(), u"0 New Item      (8)"_s);
}

// The new row stands past the 32,767th place of the items: the selector is rebuilt all the
// same and shows the new item.
TEST_F(ItemCommandsTest, AddItemPastTheLargestSmallPositionSelectsTheNewItem)
{
    // A recursive query inserts 32768 items with keys 1 to 32768, so the new item's key 32769 lies
    // past the largest signed 16-bit value.
    onMain(u"With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 32768) "
           u"Insert into Firearm (SeqKey, Manufacturer) Select i, 'Colt' From n"_s);
    load();
    commands().addItem();
    EXPECT_EQ(selected(), u"0 New Item      (32769)"_s);
    EXPECT_EQ(shownKey(), u"32769"_s);
    EXPECT_EQ(control<ui::ComboBox>(u"comboItemSelect"_s)->count(), 32769);
}

TEST_F(ItemCommandsTest, DuplicateCopiesTheRememberedFieldsAndSelectsTheCopy)
{
    // Item 3 fills every copied field and has a NULL Importer. Item 5 is mostly NULL. Only item 3
    // has a receipt.
    onMain(u"Insert into Firearm (SeqKey, Manufacturer, Importer, Model, SerialNo, Type, "
           u"CalOrGauge, ConditionCode, CondComments, Comments, CandR, curValue, dateCurValue, "
           u"appraisedBy) values "
           u"(3, 'Colt', NULL, 'Python', 'P1', 'Revolver', '.357', 'Fine', 'worn', 'boxed', 1, "
           u"12.5, '2001-02-03 04:05:06', 'Smith'), "
           u"(5, 'Ruger', 'Acme', 'Mini', NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL);"
           u"Insert into Receipt (ItemSeqKey, purchPrice) values (3, 100)"_s);
    load();
    // The picture is added after load, behind the window.
    onMain(u"Insert into Picture (ItemSeqKey, ItemPicture) values (3, 'a.jpg')"_s);
    // Duplicates item 3, which is selected at load. The copy's key is 6, one past the highest key
    // 5.
    commands().duplicateItem();
    EXPECT_EQ(m_window->tabControl()->currentIndex(), 1);
    EXPECT_EQ(selected(), u"Colt  Python Revolver .357 P1 (6)"_s);
    // SQLite's || gives NULL when any part is NULL. The expected "Colt||Python" therefore shows
    // that the copy stores empty text where the source Importer was NULL.
    EXPECT_EQ(column(u"Select Manufacturer || '|' || Importer || '|' || Model || '|' || SerialNo "
                     u"|| '|' || Type || '|' || CalOrGauge || '|' || ConditionCode || '|' || "
                     u"CondComments || '|' || Comments || '|' || CandR || '|' || curValue || '|' "
                     u"|| dateCurValue || '|' || appraisedBy from Firearm where SeqKey = 6"_s),
              QStringList{u"Colt||Python|P1|Revolver|.357|Fine|worn|boxed|1|12.5|2001-02-03 "
                          u"04:05:06|Smith"_s});
    // Neither the receipt nor the picture of item 3 is copied to the new item.
    EXPECT_EQ(column(u"Select count(*) from Receipt where ItemSeqKey = 6 union all "
                     u"Select count(*) from Picture where ItemSeqKey = 6"_s),
              (QStringList{u"0"_s, u"0"_s}));

    // No appraisal date gives a copy without one; a refused empty value stays empty.
    selectEntry(u"Ruger Acme Mini    (5)"_s);
    // Duplicating item 5 gives key 7, with the NULL appraisal date and value still NULL.
    commands().duplicateItem();
    EXPECT_EQ(selected(), u"Ruger Acme Mini    (7)"_s);
    EXPECT_EQ(column(u"Select coalesce(dateCurValue, '(none)') || coalesce(curValue, '(none)') "
                     u"from Firearm where SeqKey = 7"_s),
              QStringList{u"(none)(none)"_s});
}

TEST_F(ItemCommandsTest, DeleteAsksAndTheAnswerDecides)
{
    onMain(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt'), (2, 'Ruger'), "
           u"(3, 'Walther');"
           u"Insert into Receipt (ItemSeqKey, purchPrice) values (2, 100)"_s);
    load();
    selectEntry(u"Ruger      (2)"_s);
    // Answering No leaves all three items in place. The question must use the Yes/No buttons and
    // the title "Delete Item?".
    m_messages.answerNext(ui::MsgAnswer::No);
    commands().deleteItem();
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].text, DeleteQuestion);
    EXPECT_EQ(m_messages.shown()[0].title, u"Delete Item?"_s);
    EXPECT_EQ(m_messages.shown()[0].buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(keys(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    // Either answer shows the first item by manufacturer.
    EXPECT_EQ(shownKey(), u"1"_s);

    selectEntry(u"Ruger      (2)"_s);
    // Added behind the window, which would show its missing file's load error.
    onMain(u"Insert into Picture (ItemSeqKey, ItemPicture) values (2, 'b.jpg')"_s);
    m_messages.answerNext(ui::MsgAnswer::Yes);
    commands().deleteItem();
    // After a Yes, item 2 is gone. Its receipt and picture rows stay, and the selector drops to
    // two entries.
    EXPECT_EQ(keys(), (QStringList{u"1"_s, u"3"_s}));
    EXPECT_EQ(shownKey(), u"1"_s);
    EXPECT_EQ(control<ui::ComboBox>(u"comboItemSelect"_s)->count(), 2);
    EXPECT_EQ(column(u"Select count(*) from Receipt union all Select count(*) from Picture"_s),
              (QStringList{u"1"_s, u"1"_s}));

    // The first Yes deletes item 1 and leaves item 3. The second delete is refused with the
    // last-item notice, so key 3 remains.
    m_messages.answerNext(ui::MsgAnswer::Yes);
    commands().deleteItem();
    m_messages.answerNext(ui::MsgAnswer::Yes);
    commands().deleteItem();
    EXPECT_EQ(m_messages.shown().back().text, u"Can not delete last item!"_s);
    EXPECT_EQ(m_messages.shown().back().title, u"TARVEX No Items to Delete"_s);
    EXPECT_EQ(keys(), QStringList{u"3"_s});
}

TEST_F(ItemCommandsTest, DeleteRemovesOnlyTheItemOnScreen)
{
    onMain(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt'), (2, 'Ruger')"_s);
    load();
    selectEntry(u"Ruger      (2)"_s);
    // The current row has moved off the item shown, as an interrupted import leaves it.
    collection().items->moveFirst();
    m_messages.answerNext(ui::MsgAnswer::Yes);
    commands().deleteItem();
    EXPECT_EQ(keys(), QStringList{u"1"_s});

    // With no row under the shown key nothing is deleted and the delete error shows.
    m_window->shownItem().show(2, {});
    onMain(u"Insert into Firearm (SeqKey, Manufacturer) values (5, 'Sig')"_s);
    collection().items->requery();
    m_messages.answerNext(ui::MsgAnswer::Yes);
    commands().deleteItem();
    EXPECT_EQ(keys(), (QStringList{u"1"_s, u"5"_s}));
    EXPECT_EQ(m_messages.shown().back().title, u"TARV Delete Error"_s);
    // Only the first line of the error text, up to CR LF, is compared.
    EXPECT_EQ(m_messages.shown().back().text.section(u"\r\n"_s, 0, 0), u"3021"_s);
}

TEST_F(ItemCommandsTest, DeletingTheLastItemClearsEveryFieldOfEveryTab)
{
    onMain(u"Insert into Person (SeqKey, lastName, firstName, LicenseNo, Street1, Street2, City, "
           u"State, Zip, nonlicenseID, nonLicenseDOB, AlienResidenceDoc, CheckKnown) values (1, "
           u"'Doe', 'Jane', 'L-1', '1 Main St', 'Apt 2', 'Boston', 'MA', '02101', 'Passport', "
           u"'1970-05-06 00:00:00', 'I-94', 1);"
           u"Insert into Firearm (SeqKey, Manufacturer, Importer, Model, SerialNo, Type, "
           u"CalOrGauge, ConditionCode, CondComments, Comments, CandR, curValue, dateCurValue, "
           u"appraisedBy) values (1, 'Colt', 'Acme', 'Python', 'P1', 'Revolver', '.357', "
           u"'Fine', 'worn', 'boxed', 1, 12.5, '2001-02-03 04:05:06', 'Smith'), (2, 'Ruger', "
           u"NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL);"
           u"Insert into Receipt values (1, 1, '2001-01-01 00:00:00', 100);"
           u"Insert into Disposition values (1, 1, '2002-01-01 00:00:00', 200)"_s);
    load();
    // Removes item 2 behind the window. The window still lists two items, so the last-item refusal
    // does not apply and the delete empties the table.
    onMain(u"Delete from Firearm where SeqKey = 2"_s);
    m_messages.answerNext(ui::MsgAnswer::Yes);
    commands().deleteItem();
    ASSERT_TRUE(keys().isEmpty());

    // Every list, text field, comments box, date picker and check box on every tab must be empty.
    // No key is shown, Delete Item is disabled, and the question was the only message.
    for (const QString& name :
         {u"ComboManufacturer"_s, u"ComboImporter"_s, u"ComboModel"_s, u"ComboType"_s,
          u"ComboCalOrGauge"_s, u"comboCondition"_s, u"comboAppraisedBy"_s, u"ComboRecName"_s,
          u"ComboRecBusName"_s, u"ComboRecCity"_s, u"ComboRecState"_s, u"ComboRecZip"_s,
          u"ComboDispName"_s, u"ComboDispBusName"_s, u"ComboDispID"_s, u"ComboDispAlienRes"_s,
          u"ComboDispCity"_s, u"ComboDispState"_s, u"ComboDispZip"_s})
        EXPECT_EQ(control<ui::ComboBox>(name)->shownText(), QString()) << name.toStdString();
    for (const QString& name :
         {u"txtSeqKey"_s, u"txtSerialNumber"_s, u"txtAppraisedValue"_s, u"txtPurchPrice"_s,
          u"txtRecLic"_s, u"txtRecStreet1"_s, u"txtRecStreet2"_s, u"txtDispLic"_s,
          u"txtDispStreet1"_s, u"txtDispStreet2"_s, u"txtSalesPrice"_s})
        EXPECT_EQ(control<QLineEdit>(name)->text(), QString()) << name.toStdString();
    for (const QString& name : {u"txtConditionComments"_s, u"txtComments"_s})
        EXPECT_EQ(control<QPlainTextEdit>(name)->toPlainText(), QString()) << name.toStdString();
    for (const QString& name : {u"dtAppraised"_s, u"DTPickerDateCaptured"_s, u"DTPickerRecDate"_s,
                                u"DTPickerDispDate"_s, u"DTPickerDispDOB"_s})
        EXPECT_FALSE(control<ui::NullableDatePicker>(name)->value()) << name.toStdString();
    EXPECT_FALSE(control<QCheckBox>(u"ChkCandR"_s)->isChecked());
    EXPECT_EQ(m_window->shownItem().key(), std::nullopt);
    EXPECT_FALSE(control(u"CommandDeleteRecord"_s)->isEnabled());
    EXPECT_EQ(m_messages.texts(), QStringList{DeleteQuestion});
}

TEST_F(ItemCommandsTest, KeysAreNeverReused)
{
    onMain(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt'), (2, 'Ruger')"_s);
    load();
    // With keys 1 and 2 the added item gets key 3. After it is deleted, the next add gets 4 even
    // though the table's highest key is back to 2.
    commands().addItem();
    ASSERT_EQ(shownKey(), u"3"_s);
    m_messages.answerNext(ui::MsgAnswer::Yes);
    commands().deleteItem();
    ASSERT_EQ(keys(), (QStringList{u"1"_s, u"2"_s}));
    commands().addItem();
    EXPECT_EQ(shownKey(), u"4"_s);
    EXPECT_EQ(keys(), (QStringList{u"1"_s, u"2"_s, u"4"_s}));
}

TEST_F(ItemCommandsTest, AReadOnlyUserCannotRunThem)
{
    onMain(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt'), (2, 'Ruger')"_s);
    // Read-only is set before load, so the window is built with the lower level.
    m_session.setAccessLevel(data::AccessLevel::ReadOnly);
    load();
    // A Yes answer is queued, yet no question is ever shown. None of the three commands changes
    // the table or shows a message, and all three buttons stay disabled.
    m_messages.answerNext(ui::MsgAnswer::Yes);
    commands().addItem();
    commands().duplicateItem();
    commands().deleteItem();
    EXPECT_EQ(keys(), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_TRUE(m_messages.texts().isEmpty());
    for (const QString& name : {u"cmdNew"_s, u"cmdDuplicate"_s, u"CommandDeleteRecord"_s})
        EXPECT_FALSE(control(name)->isEnabled()) << name.toStdString();
}

}
}
