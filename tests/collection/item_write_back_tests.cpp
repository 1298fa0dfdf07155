/*
 * Tests that edits on the collection window's description tab are written back to the shown
 * Firearm row. Leaving a changed control writes it once, a value the row refuses is dropped
 * without a message, a typed code joins its lookup list, and no write selects or reloads the item
 * again. The fixture seeds two items and their lookup lists, plus triggers: one logs every Firearm
 * update into WriteLog, the other aborts an update that puts 'REFUSED' in a text column. Set-up
 * selects item 1 and shows the window on tab 1. Parameterized suites run each FieldCase through
 * the same enter, set and leave steps and read the results back with database queries.
 */
#include "collection/collection_window.h"
#include "collection/collection_window_fixture.h"
#include "collection/item_selector.h"
#include "data/item_display_text.h"
#include "data/item_list_model.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/nullable_date_picker.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine::collection {
namespace {

// Two items and their lists. Every write to Firearm is logged, and a text field refuses
// "REFUSED" as a column refuses a text too long for it.
const QString kCollection =
    u"Insert into Firearm (SeqKey, Manufacturer, Importer, Model, SerialNo, Type, CalOrGauge, "
    u"ConditionCode, CondComments, Comments, CandR, curValue, dateCurValue, appraisedBy) values "
    u"(1, 'Colt', 'Imp', 'Python', 'S1', 'Revolver', '.357', 'Good', 'worn', 'note', 0, 100, "
    u"'2001-02-03 04:05:06', 'Ann'), (2, 'Ruger', NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    u"NULL, NULL, NULL, NULL, NULL);"
    u"Insert into Manufacturer (MFGCode) values ('Colt'), ('Ruger'), ('Smith');"
    u"Insert into NRAConditions (ConditionCode, Description) values ('Good', 'Good condition'), "
    u"('Fine', 'Fine condition');"
    u"Insert into Receipt (ItemSeqKey, purchPrice) values (1, 100);"
    u"Create Table WriteLog (SeqKey INTEGER);"
    u"Create Trigger logWrites After Update On Firearm Begin "
    u"Insert Into WriteLog values (new.SeqKey); End;"
    u"Create Trigger refuseWrites Before Update On Firearm When 'REFUSED' In (new.Manufacturer, "
    u"new.Importer, new.Model, new.SerialNo, new.Type, new.CalOrGauge, new.ConditionCode, "
    u"new.CondComments, new.Comments, new.appraisedBy) Begin Select Raise(Abort, 'too long'); "
    u"End"_s;

// m_selections lets each test prove that a write did not make the selector choose an item again.
class ItemWriteBackTest : public testing::CollectionWindowFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first. The seed rows are inserted before load() so the selector's
        // list already holds both items.
        CollectionWindowFixture::SetUp();
        onMain(kCollection);
        load();
        selectItem(1);
        m_window->show();
        m_window->activateWindow();
        // editAndLeave works through focus changes, and Qt sends focus-in and focus-out events
        // only to widgets of the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
        m_window->tabControl()->setCurrentIndex(1);
        // Connected after selectItem(1), so the count starts at zero and counts only the
        // selections a test causes.
        QObject::connect(&m_window->itemSelector(), &ItemSelector::chosen, m_window,
                         [this] { ++m_selections; });
    }

    void selectItem(int key)
    {
        ItemSelector& selector = m_window->itemSelector();
        // Every entry ends in its key in brackets, so key 1 matches "(1)". The opening bracket
        // keeps it from also matching "(11)".
        const QString ending = u'(' + QString::number(key) + u')';
        const int index =
            selector.findEntry([&](const QString& entry) { return entry.endsWith(ending); });
        ASSERT_GE(index, 0) << key;
        selector.select(index);
    }

    // The user enters the control, sets its value and moves on to a button.
    void editAndLeave(const QString& name, const QString& value)
    {
        QWidget* edited = control(name);
        edited->setFocus(Qt::MouseFocusReason);
        setShown(edited, value);
        // Moving the focus to a button makes the edited control lose it, and that is the step that
        // triggers the write-back.
        control(u"cmdNew"_s)->setFocus(Qt::TabFocusReason);
    }

    static void setShown(QWidget* edited, const QString& value)
    {
        // Dispatches on the control's class. A check box takes "1" as checked and anything else as
        // unchecked. A control of any other class is taken to be a date picker, and its value is
        // parsed as an ISO date-time.
        if (auto* combo = qobject_cast<ui::ComboBox*>(edited))
            combo->setShownText(value);
        else if (auto* line = qobject_cast<QLineEdit*>(edited))
            line->setText(value);
        else if (auto* box = qobject_cast<QPlainTextEdit*>(edited))
            box->setPlainText(value);
        else if (auto* check = qobject_cast<QCheckBox*>(edited))
            check->setChecked(value == u"1"_s);
        else
            static_cast<ui::NullableDatePicker*>(edited)->setValue(
                QDateTime::fromString(value, Qt::ISODate));
    }

    // Gives back the same string forms setShown takes, so a value read here can be set again
    // unchanged. An empty date picker yields an empty string.
    static QString shownValue(QWidget* shown)
    {
        if (auto* combo = qobject_cast<ui::ComboBox*>(shown))
            return combo->shownText();
        if (auto* line = qobject_cast<QLineEdit*>(shown))
            return line->text();
        if (auto* box = qobject_cast<QPlainTextEdit*>(shown))
            return box->toPlainText();
        if (auto* check = qobject_cast<QCheckBox*>(shown))
            return check->isChecked() ? u"1"_s : u"0"_s;
        const auto date = static_cast<ui::NullableDatePicker*>(shown)->value();
        return date ? date->toString(Qt::ISODate) : QString();
    }

    QString stored(const QString& column, int key = 1)
    {
        // value(0) yields an empty string when no row matches. A NULL column comes back as
        // "(Null)", as the later checks on item 2 expect.
        return this
            ->column(u"Select "_s + column + u" from Firearm where SeqKey = "_s
                     + QString::number(key))
            .value(0);
    }
    // Each update of a Firearm row adds one WriteLog row, so this counts the writes.
    qsizetype writes() { return column(u"Select SeqKey from WriteLog"_s).size(); }
    QString selectorText() const { return m_window->itemSelector().combo().currentText(); }
    QStringList entries() const
    {
        QStringList listed;
        const ui::ComboBox& selector = m_window->itemSelector().combo();
        for (int index = 0; index < selector.count(); ++index)
            listed.append(selector.itemText(index));
        return listed;
    }
    // The item's display text as the database holds it.
    QString storedDisplayText(int key)
    {
        // A separate connection reads the row as stored, independent of the window's own
        // recordset.
        db::Connection main = openMain();
        db::Recordset item;
        item.open(main, u"Select * from Firearm where SeqKey = ?"_s, {db::Value(key)});
        return data::itemDisplayText(item);
    }

    int m_selections = 0;
};

// changed is the value as typed and storedChanged the value as the database returns it, so "12.50"
// reads back as "12.5" and an ISO date-time reads back with a space in place of the T.
struct FieldCase {
    const char* label;
    QString control;
    QString column;
    QString changed;
    QString storedChanged;
    // A value the row refuses; empty when the field has none.
    QString refused;
    // Whether the column is part of the item's entry in the selector.
    bool inDisplayText;
};

// gtest prints a parameter through this overload, so failure messages name the field by its label.
void PrintTo(const FieldCase& field, std::ostream* out)
{
    *out << field.label;
}

// The order counts: LeavesTheOtherFields finds the edited field by its index here and drops it
// from both lists before comparing.
const FieldCase kFields[] = {
    {"manufacturer", u"ComboManufacturer"_s, u"Manufacturer"_s, u"Smith"_s, u"Smith"_s,
     u"REFUSED"_s, true},
    {"importer", u"ComboImporter"_s, u"Importer"_s, u"Other"_s, u"Other"_s, u"REFUSED"_s, true},
    {"model", u"ComboModel"_s, u"Model"_s, u"Mini"_s, u"Mini"_s, u"REFUSED"_s, true},
    {"serial", u"txtSerialNumber"_s, u"SerialNo"_s, u"S2"_s, u"S2"_s, u"REFUSED"_s, true},
    {"type", u"ComboType"_s, u"Type"_s, u"Rifle"_s, u"Rifle"_s, u"REFUSED"_s, true},
    {"calibre", u"ComboCalOrGauge"_s, u"CalOrGauge"_s, u".22"_s, u".22"_s, u"REFUSED"_s, true},
    {"candr", u"ChkCandR"_s, u"CandR"_s, u"1"_s, u"1"_s, QString(), false},
    {"value", u"txtAppraisedValue"_s, u"curValue"_s, u"12.50"_s, u"12.5"_s, u"abc"_s, false},
    {"appraiser", u"comboAppraisedBy"_s, u"appraisedBy"_s, u"Bob"_s, u"Bob"_s, u"REFUSED"_s, false},
    {"date", u"dtAppraised"_s, u"dateCurValue"_s, u"2005-06-07T08:09:10"_s,
     u"2005-06-07 08:09:10"_s, QString(), false},
    {"condition", u"comboCondition"_s, u"ConditionCode"_s, u"Fine"_s, u"Fine"_s, u"REFUSED"_s,
     false},
    {"condcomments", u"txtConditionComments"_s, u"CondComments"_s, u"scratched"_s, u"scratched"_s,
     u"REFUSED"_s, false},
    {"comments", u"txtComments"_s, u"Comments"_s, u"kept"_s, u"kept"_s, u"REFUSED"_s, false},
};

class EveryFieldTest : public ItemWriteBackTest,
                       public ::testing::WithParamInterface<FieldCase> { };
// A separate type, so it can be instantiated with only the fields that have a refused value.
class RefusedValueTest : public EveryFieldTest { };

TEST_P(EveryFieldTest, WritesAChangeOnceAndAChangeBackAgain)
{
    const FieldCase& field = GetParam();
    const QString loaded = shownValue(control(field.control));
    const QString storedBefore = stored(field.column);

    // Setting the value already shown is not a change, so nothing is written.
    editAndLeave(field.control, loaded);
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(m_selections, 0);

    editAndLeave(field.control, field.changed);
    EXPECT_EQ(stored(field.column), field.storedChanged);
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(m_selections, 0);
    if (field.inDisplayText) {
        EXPECT_TRUE(selectorText().contains(field.storedChanged + u' '))
            << selectorText().toStdString();
    }
    // Only key 1 is logged, so no other row was updated.
    EXPECT_EQ(column(u"Select SeqKey from WriteLog"_s), QStringList{u"1"_s});

    // Entering and leaving the control again without an edit writes nothing more.
    control(field.control)->setFocus(Qt::MouseFocusReason);
    control(u"cmdNew"_s)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(writes(), 1);

    // The value written is remembered, so setting the loaded value back is a change too.
    editAndLeave(field.control, loaded);
    EXPECT_EQ(stored(field.column), storedBefore);
    EXPECT_EQ(writes(), 2);
    // Item 2's column stays as seeded: 'Ruger' for Manufacturer, NULL for every other field.
    EXPECT_EQ(stored(field.column, 2),
              field.column == u"Manufacturer"_s ? u"Ruger"_s : u"(Null)"_s);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_P(RefusedValueTest, IsDroppedWithoutAMessage)
{
    const FieldCase& field = GetParam();
    const QString loaded = shownValue(control(field.control));
    const QString storedBefore = stored(field.column);
    // The trigger aborts the update, so the WriteLog insert from the after-update trigger never
    // runs and the stored value stays.
    editAndLeave(field.control, field.refused);
    EXPECT_EQ(stored(field.column), storedBefore);
    EXPECT_EQ(writes(), 0);
    EXPECT_TRUE(m_messages.texts().isEmpty());
    // A field the item's entry shows shows the stored value again; the others keep what was
    // typed.
    EXPECT_EQ(shownValue(control(field.control)), field.inDisplayText ? loaded : field.refused);
    // The entry lists manufacturer, importer, model, type, calibre and serial number, then the
    // key.
    EXPECT_EQ(selectorText(), u"Colt Imp Python Revolver .357 S1 (1)"_s);
    EXPECT_EQ(m_selections, 0);
    // The recordset's edit is not left pending after the refused write.
    EXPECT_FALSE(collection().items->editPending());
}

// Writing a field changes that field alone: nothing is selected or loaded again, so the other
// fields, the Receipt tab and the current tab stay as they were, and the selector stays on the
// item, whose entry shows the stored fields in its sorted place.
TEST_P(EveryFieldTest, LeavesTheOtherFieldsTheTabsAndTheSelectorAsTheyWere)
{
    const FieldCase& field = GetParam();
    // Shown but not yet left: loading the item again would put the stored text back.
    const QString notLeft =
        field.control == u"txtComments"_s ? u"txtConditionComments"_s : u"txtComments"_s;
    control<QPlainTextEdit>(notLeft)->setPlainText(u"not left yet"_s);
    // Stored behind the window's back: loading the Receipt tab again would show it.
    onMain(u"Update Receipt set purchPrice = 999 where ItemSeqKey = 1"_s);
    const auto shownFields = [this] {
        QStringList shown;
        for (const FieldCase& each : kFields)
            shown.append(shownValue(control(each.control)));
        return shown;
    };
    QStringList otherFields = shownFields();
    const auto edited =
        std::find_if(std::begin(kFields), std::end(kFields),
                     [&](const FieldCase& each) { return each.control == field.control; });
    // The edited field's index in kFields, which is also its place in the shownFields() lists.
    const qsizetype editedAt = std::distance(std::begin(kFields), edited);
    // Item 2's entry as listed before the edit, found by its "(2)" ending.
    const QString otherEntry = entries().filter(u"(2)"_s).value(0);

    editAndLeave(field.control, field.changed);

    EXPECT_EQ(stored(field.column), field.storedChanged);
    QStringList shownAfter = shownFields();
    // The edited field's value is meant to change, so it is removed from both lists before they
    // are compared.
    otherFields.removeAt(editedAt);
    shownAfter.removeAt(editedAt);
    EXPECT_EQ(shownAfter, otherFields);
    // Still the loaded 100 rather than 999, so the Receipt tab was not loaded again.
    EXPECT_EQ(control<QLineEdit>(u"txtPurchPrice"_s)->text(), u"100"_s);
    EXPECT_EQ(m_window->tabControl()->currentIndex(), 1);
    EXPECT_EQ(m_selections, 0);

    const ui::ComboBox& selector = m_window->itemSelector().combo();
    // The entry may move when the list is sorted again, but the selector still points at item 1's
    // row.
    EXPECT_EQ(selector.currentIndex(), collection().itemList().rowOfKey(1));
    EXPECT_EQ(selectorText(), storedDisplayText(1));
    // The expected list is both entries as stored, sorted without regard to case.
    QStringList sorted{storedDisplayText(1), otherEntry};
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(entries(), sorted);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

std::string fieldLabel(const ::testing::TestParamInfo<FieldCase>& field)
{
    // Used as the test name suffix, so every label must be unique and made only of letters, digits
    // or underscores.
    return field.param.label;
}

// The fields whose column can refuse a value the control holds.
std::vector<FieldCase> refusingFields()
{
    // Keeps only the cases with a refused value, which leaves out the check box and the date.
    std::vector<FieldCase> fields;
    std::copy_if(std::begin(kFields), std::end(kFields), std::back_inserter(fields),
                 [](const FieldCase& field) { return !field.refused.isEmpty(); });
    return fields;
}

INSTANTIATE_TEST_SUITE_P(Description, EveryFieldTest, ::testing::ValuesIn(kFields), fieldLabel);
INSTANTIATE_TEST_SUITE_P(Description, RefusedValueTest, ::testing::ValuesIn(refusingFields()),
                         fieldLabel);

// An emptied manufacturer is neither written nor added to the list, and the control shows "Colt"
// again.
TEST_F(ItemWriteBackTest, AnEmptiedManufacturerIsPutBackAndABlankIsWritten)
{
    editAndLeave(u"ComboManufacturer"_s, QString());
    EXPECT_EQ(control<ui::ComboBox>(u"ComboManufacturer"_s)->shownText(), u"Colt"_s);
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(m_selections, 0);
    EXPECT_EQ(selectorText(), u"Colt Imp Python Revolver .357 S1 (1)"_s);
    EXPECT_EQ(column(u"Select MFGCode from Manufacturer"_s).size(), 3);

    // A single blank is a value, not an empty field: it is written and added as a manufacturer
    // code.
    editAndLeave(u"ComboManufacturer"_s, u" "_s);
    EXPECT_EQ(stored(u"Manufacturer"_s), u" "_s);
    EXPECT_TRUE(column(u"Select MFGCode from Manufacturer"_s).contains(u" "_s));
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(ItemWriteBackTest, ATypedValueIsAddedOnceAsTypedAndListedAtOnce)
{
    editAndLeave(u"ComboManufacturer"_s, u"colt"_s);
    EXPECT_EQ(stored(u"Manufacturer"_s), u"colt"_s);
    // The where clause matches both spellings, so MFGCode comparisons ignore case. The typed
    // spelling is still stored as its own code.
    EXPECT_EQ(column(u"Select MFGCode from Manufacturer where MFGCode = 'colt'"_s),
              (QStringList{u"Colt"_s, u"colt"_s}));
    auto* manufacturers = control<ui::ComboBox>(u"ComboManufacturer"_s);
    EXPECT_GE(manufacturers->findText(u"colt"_s, Qt::MatchExactly | Qt::MatchCaseSensitive), 0);
    EXPECT_EQ(selectorText(), u"colt Imp Python Revolver .357 S1 (1)"_s);

    selectItem(2);
    editAndLeave(u"ComboManufacturer"_s, u"colt"_s);
    EXPECT_EQ(stored(u"Manufacturer"_s, 2), u"colt"_s);
    // The second "colt" finds the code just added, so the list grows only from three to four.
    EXPECT_EQ(column(u"Select MFGCode from Manufacturer"_s).size(), 4);

    // The list has its own order: an added code goes last and names no description.
    editAndLeave(u"comboCondition"_s, u"Poor"_s);
    EXPECT_EQ(column(u"Select ConditionCode || '/' || ifnull(Description, '') from NRAConditions "
                     u"order by seqKey"_s),
              (QStringList{u"Good/Good condition"_s, u"Fine/Fine condition"_s, u"Poor/"_s}));
    auto* conditions = control<ui::ComboBox>(u"comboCondition"_s);
    EXPECT_EQ(conditions->itemText(2), u"Poor"_s);
    EXPECT_EQ(conditions->toolTip(), QString());
    // "Good" is already listed, so no row is added and its description becomes the tooltip.
    editAndLeave(u"comboCondition"_s, u"Good"_s);
    EXPECT_EQ(column(u"Select ConditionCode from NRAConditions"_s).size(), 3);
    EXPECT_EQ(conditions->toolTip(), u"Good condition"_s);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(ItemWriteBackTest, APickIsWrittenOnceAndTouchesNoList)
{
    auto* manufacturers = control<ui::ComboBox>(u"ComboManufacturer"_s);
    manufacturers->setFocus(Qt::MouseFocusReason);
    // From "Colt", the next entry down the list is "Ruger".
    manufacturers->setCurrentIndex(manufacturers->findText(u"Colt"_s));
    // A pick writes at once, before the focus leaves, and the selector's entry follows it.
    QTest::keyClick(manufacturers, Qt::Key_Down);
    EXPECT_EQ(stored(u"Manufacturer"_s), u"Ruger"_s);
    EXPECT_EQ(m_selections, 0);
    EXPECT_EQ(selectorText(), u"Ruger Imp Python Revolver .357 S1 (1)"_s);
    control(u"cmdNew"_s)->setFocus(Qt::TabFocusReason);
    // Leaving after the pick does not write the same value a second time.
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(column(u"Select MFGCode from Manufacturer"_s).size(), 3);
}

// A condition code picked from the list shows its description as the combo's tooltip, as a
// typed one does.
TEST_F(ItemWriteBackTest, APickedConditionShowsItsDescriptionAsTheTooltip)
{
    auto* conditions = control<ui::ComboBox>(u"comboCondition"_s);
    conditions->setFocus(Qt::MouseFocusReason);
    // The list follows seqKey: "Good", then "Fine".
    conditions->setCurrentIndex(conditions->findText(u"Good"_s));
    const struct {
        Qt::Key key;
        QString code;
        QString tooltip;
    } picks[] = {
        {Qt::Key_Down, u"Fine"_s, u"Fine condition"_s},
        {Qt::Key_Up, u"Good"_s, u"Good condition"_s},
    };
    // Down moves from "Good" to "Fine" and Up back again. Each pick writes the code and sets that
    // code's description as the tooltip.
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.code.toStdString());
        QTest::keyClick(conditions, pick.key);
        EXPECT_EQ(stored(u"ConditionCode"_s), pick.code);
        EXPECT_EQ(conditions->toolTip(), pick.tooltip);
    }
}

TEST_F(ItemWriteBackTest, NamingANewItemRemovesItsMark)
{
    onMain(u"Insert into Firearm (SeqKey, Manufacturer) values (3, '0 New Item')"_s);
    // The requery and refill put item 3 into the list. The fields left NULL show as blanks in its
    // entry.
    collection().items->requery();
    m_window->itemSelector().refillAndSelect(0);
    selectItem(3);
    EXPECT_EQ(selectorText(), u"0 New Item      (3)"_s);
    editAndLeave(u"ComboManufacturer"_s, u"Smith"_s);
    EXPECT_EQ(selectorText(), u"Smith      (3)"_s);
    // findEntry returns a negative index when no entry matches, so no entry still starts with the
    // new-item text.
    EXPECT_LT(m_window->itemSelector().findEntry(
                  [](const QString& entry) { return entry.startsWith(u"0 New Item"_s); }),
              0);
}

TEST_F(ItemWriteBackTest, TheItemShownIsWrittenWhereverTheItemsStand)
{
    // Moves the recordset to item 2 while item 1 stays shown; the write still goes to key 1.
    collection().items->moveLast();
    editAndLeave(u"txtComments"_s, u"shown item"_s);
    EXPECT_EQ(stored(u"Comments"_s), u"shown item"_s);
    EXPECT_EQ(stored(u"Comments"_s, 2), u"(Null)"_s);

    // Deleted behind the tab's back: no row has the shown key, and nothing is written.
    db::Recordset& items = *collection().items;
    items.moveFirst();
    // Deletes item 1's row through the recordset, which leaves the shown key with no row.
    items.deleteCurrent();
    items.moveFirst();
    editAndLeave(u"txtComments"_s, u"lost"_s);
    EXPECT_EQ(column(u"Select SeqKey from WriteLog"_s), QStringList{u"1"_s});
    EXPECT_EQ(stored(u"Comments"_s, 2), u"(Null)"_s);
}

TEST_F(ItemWriteBackTest, AReadOnlyUserWritesNothing)
{
    // With read-only access, none of the edits below writes anything, adds a manufacturer code or
    // selects an item: not a text, not a typed combo value, not a check box set directly or
    // clicked with the mouse.
    m_session.setAccessLevel(data::AccessLevel::ReadOnly);
    editAndLeave(u"txtComments"_s, u"changed"_s);
    editAndLeave(u"ComboManufacturer"_s, u"Typed"_s);
    editAndLeave(u"ChkCandR"_s, u"1"_s);
    auto* candR = control<QCheckBox>(u"ChkCandR"_s);
    candR->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(candR, Qt::LeftButton);
    control(u"cmdNew"_s)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(column(u"Select MFGCode from Manufacturer"_s).size(), 3);
    EXPECT_EQ(m_selections, 0);
}

}
}
