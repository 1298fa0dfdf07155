/*
 * Tests how the receipt and disposition tabs link a person to the selected item through their name
 * and business-name combos, and what happens when a pick is refused, abandoned or never made.
 * PersonChoiceTest loads a small database and selects item 1. Each test shows a tab, makes the
 * user's choice by emitting activated, and then checks the stored link, the shown texts, the focus
 * and the messages caught by m_messages. PersonComboLeaveTest counts every write to Receipt and
 * Disposition with triggers and rejects any choose-person dialog from a polling timer. That proves
 * that leaving a combo, switching windows or closing the window looks nobody up and writes
 * nothing.
 */
#include "person_tabs_fixture.h"

#include "support/modal_answer.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QAbstractItemView>
#include <QDialog>
#include <QListWidget>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {
namespace {

// The exact message shown when a pick does not end in one stored person, as after a rejected
// dialog or a deleted person. It is compared whole, so any change in wording fails the tests.
const QString kInvalidName = u"Invalid name selection.  Must select existing name or use New "
                             u"Person button to add a new name."_s;

// Two namesakes Ann Baker (1 with a business, 2 without), Carl Dunn (3) who bought and sold
// item 1, and Zed Able (4) whose business "Dunn Arms" he shares with Carl.
class PersonChoiceTest : public testing::PersonTabsFixture {
protected:
    void SetUp() override
    {
        // The base fixture must be set up before loadWith can fill its database.
        PersonTabsFixture::SetUp();
        loadWith(
            u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt');"
            u"Insert into Person (SeqKey, lastName, firstName, BusName, Street1) values "
            u"(1, 'Baker', 'Ann', 'Baker Guns', '1 Elm'), (2, 'Baker', 'Ann', '', '2 Elm'),"
            u"(3, 'Dunn', 'Carl', 'Dunn Arms', '5 Oak'), (4, 'Able', 'Zed', 'Zed Co', '7 Ash');"
            u"Insert into Receipt (ItemSeqKey, PersonSeqKey) values (1, 3);"
            u"Insert into Disposition (ItemSeqKey, PersonSeqKey) values (1, 3)"_s);
        // With item 1 selected, both tabs start linked to Carl Dunn (3), so a link still reading
        // "3" means nothing was written.
        selectItem(1);
    }

    // The user picks the entry from the combo's list.
    static void pick(ui::ComboBox* combo, const QString& entry)
    {
        // Gives the combo the focus a click would give before the choice is made.
        combo->setFocus(Qt::MouseFocusReason);
        const int index = combo->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        combo->setCurrentIndex(index);
        // QComboBox emits activated only on a user's choice, not on setCurrentIndex, so it is
        // emitted here by hand to act as the pick.
        emit combo->activated(index);
    }

    QString linked(const QString& table)
    {
        // Returns the first row's PersonSeqKey as text; QStringList::value gives an empty string
        // if the table has no row.
        return rows(u"Select PersonSeqKey from "_s + table).value(0);
    }
};

// "Able, Zed" belongs to one person, so the receipt links person 4 without a dialog and fills the
// address. The disposition still reading 3 shows that only the shown tab's row is written.
TEST_F(PersonChoiceTest, ANameOfOnePersonLinksItAtOnce)
{
    showTab(2);
    pick(m_receipt->nameCombo(), u"Able, Zed"_s);
    EXPECT_EQ(linked(u"Receipt"_s), u"4"_s);
    EXPECT_EQ(m_receipt->street1Box()->text(), u"7 Ash"_s);
    EXPECT_EQ(m_receipt->snapshot().street1, u"7 Ash"_s);
    EXPECT_EQ(m_receipt->nameCombo()->shownText(), u"Able, Zed"_s);
    EXPECT_TRUE(m_receipt->street2Box()->hasFocus());
    EXPECT_EQ(linked(u"Disposition"_s), u"3"_s);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(PersonChoiceTest, NamesakesAreChosenInTheDialog)
{
    showTab(3);
    // The handler is registered before the pick because the dialog opens modally inside pick and
    // would otherwise block it.
    tessarine::testing::whenShown(u"frmSelectPerson"_s, [](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>(u"ComboPerson"_s);
        EXPECT_EQ(list->count(), 2);
        list->setCurrentRow(1);
        EXPECT_TRUE(list->item(1)->text().startsWith(u"3, Ann Baker, Baker Guns, , 1 Elm"_s));
        static_cast<QDialog*>(dialog)->accept();
    });
    pick(m_disposition->nameCombo(), u"Baker, Ann"_s);
    EXPECT_EQ(linked(u"Disposition"_s), u"1"_s);
    EXPECT_EQ(m_disposition->businessNameCombo()->shownText(), u"Baker Guns"_s);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(PersonChoiceTest, AnAbandonedChoiceKeepsThePersonLinked)
{
    showTab(2);
    // Rejecting the dialog abandons the choice between the two Ann Bakers.
    tessarine::testing::whenShown(u"frmSelectPerson"_s,
                                  [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    pick(m_receipt->nameCombo(), u"Baker, Ann"_s);
    EXPECT_EQ(m_messages.texts(), QStringList{kInvalidName});
    EXPECT_EQ(linked(u"Receipt"_s), u"3"_s);
    // The combo must show the linked person again as soon as the pick returns, not only after the
    // focus leaves.
    EXPECT_EQ(m_receipt->nameCombo()->shownText(), u"Dunn, Carl"_s) << "at once";
    // Leaving the name, wherever the window's activation put the focus back.
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    m_receipt->nameCombo()->setFocus(Qt::MouseFocusReason);
    // Moving the focus from the name to the button sends the focus-out. The shown name must still
    // be the linked one and must not fall back to the abandoned entry.
    m_receipt->removeButton()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(m_receipt->nameCombo()->shownText(), u"Dunn, Carl"_s);
}

TEST_F(PersonChoiceTest, ABusinessNameLinksItsPerson)
{
    showTab(3);
    // A business name held by one person links that person and also fills the name combo.
    pick(m_disposition->businessNameCombo(), u"Zed Co"_s);
    EXPECT_EQ(linked(u"Disposition"_s), u"4"_s);
    EXPECT_EQ(m_disposition->nameCombo()->shownText(), u"Able, Zed"_s);

    // The combo's list is not refilled by this delete, since pick finds "Zed Co" again. The pick
    // then resolves to nobody, gives kInvalidName and clears the business combo.
    sql(u"Delete from Person Where SeqKey = 4"_s);
    pick(m_disposition->businessNameCombo(), u"Zed Co"_s);
    EXPECT_EQ(m_messages.texts(), QStringList{kInvalidName});
    EXPECT_EQ(m_disposition->businessNameCombo()->shownText(), QString());
}

// Only a key that would change the text is refused, in each of the four combos: the box
// shows and the text stays. Every other key types nothing and shows nothing.
TEST_F(PersonChoiceTest, OnlyKeysThatTypeAreRefused)
{
    const QString kTypingRefused =
        u"Please do not type in this field.  Select from those already available or add new "
        u"person using New Person button."_s;
    // Puts text on the clipboard so that Ctrl+V would really change the text.
    QGuiApplication::clipboard()->setText(u"pasted"_s);
    // refused marks the keys that would change the text. Moves, modifiers alone, copy, Enter,
    // Escape, Alt and function keys are let through without a message.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool refused;
    } keys[] = {
        {"letter", Qt::Key_X, Qt::NoModifier, true},
        {"capital", Qt::Key_X, Qt::ShiftModifier, true},
        {"digit", Qt::Key_5, Qt::NoModifier, true},
        {"space", Qt::Key_Space, Qt::NoModifier, true},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, true},
        {"delete", Qt::Key_Delete, Qt::NoModifier, true},
        {"paste", Qt::Key_V, Qt::ControlModifier, true},
        {"cut", Qt::Key_X, Qt::ControlModifier, true},
        {"shift", Qt::Key_Shift, Qt::NoModifier, false},
        {"control", Qt::Key_Control, Qt::NoModifier, false},
        {"copy", Qt::Key_C, Qt::ControlModifier, false},
        {"left", Qt::Key_Left, Qt::NoModifier, false},
        {"right", Qt::Key_Right, Qt::NoModifier, false},
        {"home", Qt::Key_Home, Qt::ShiftModifier, false},
        {"end", Qt::Key_End, Qt::NoModifier, false},
        {"enter", Qt::Key_Return, Qt::NoModifier, false},
        {"escape", Qt::Key_Escape, Qt::NoModifier, false},
        {"help", Qt::Key_F1, Qt::NoModifier, false},
        {"function key", Qt::Key_F2, Qt::NoModifier, false},
        {"alt", Qt::Key_Alt, Qt::NoModifier, false},
    };
    // Two tabs times two combos give the four combos the key table is run over.
    for (const auto& [tab, page] : {std::pair<int, PersonTabPage*>{2, m_receipt},
                                    std::pair<int, PersonTabPage*>{3, m_disposition}}) {
        showTab(tab);
        for (ui::ComboBox* combo : {page->nameCombo(), page->businessNameCombo()}) {
            // Taken once per combo, because no key in the table may change what it shows.
            const QString shown = combo->shownText();
            for (const auto& k : keys) {
                SCOPED_TRACE(combo->objectName().toStdString() + " " + k.name);
                // Only the messages added by this key are compared, through mid(before).
                const qsizetype before = m_messages.texts().size();
                combo->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(combo, k.key, k.modifiers);
                EXPECT_EQ(m_messages.texts().mid(before),
                          k.refused ? QStringList{kTypingRefused} : QStringList());
                EXPECT_EQ(combo->shownText(), shown);
            }
        }
    }
    // No key, Enter and the arrows included, changed either link.
    EXPECT_EQ(linked(u"Receipt"_s), u"3"_s);
    EXPECT_EQ(linked(u"Disposition"_s), u"3"_s);
}

// The keys that move do in the person combos what they do in any combo.
TEST_F(PersonChoiceTest, MovingKeysWorkInThePersonCombos)
{
    showTab(2);
    ui::ComboBox* name = m_receipt->nameCombo();
    ui::ComboBox* busName = m_receipt->businessNameCombo();

    // Into the combo by the arrow key from the button before it, and back by Shift+Tab.
    m_receipt->removeButton()->setFocus(Qt::TabFocusReason);
    // Right on the button moves the focus into the name combo, and Shift+Backtab takes it back.
    QTest::keyClick(m_receipt->removeButton(), Qt::Key_Right);
    EXPECT_TRUE(name->hasFocus());
    QTest::keyClick(name, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(m_receipt->removeButton()->hasFocus());

    // Alt+Down and F4 open the list; Alt and a letter open the menu.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Down, Qt::AltModifier}, std::pair{Qt::Key_F4, Qt::NoModifier}}) {
        busName->setFocus(Qt::MouseFocusReason);
        // Each key must open the list; hidePopup closes it so the next key starts from a closed
        // combo.
        QTest::keyClick(busName, key, modifiers);
        EXPECT_TRUE(busName->view()->isVisible()) << key;
        busName->hidePopup();
    }
    auto* file = m_window->findChild<QMenu*>(u"mnuFile"_s);
    name->setFocus(Qt::MouseFocusReason);
    // Alt+F pressed in the combo must still reach the menu bar. The menu opens asynchronously, so
    // the test waits up to 1000 ms for it.
    QTest::keyClick(name, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, 1000));
    file->hide();
    EXPECT_TRUE(m_messages.texts().isEmpty());

    // Up picks the name before, which is chosen as a click chooses it.
    name->setFocus(Qt::MouseFocusReason);
    // setCurrentIndex emits no activated, so nothing is picked yet.
    name->setCurrentIndex(name->findText(u"Baker, Ann"_s));
    // "Able, Zed" sorts just before "Baker, Ann". Up moves to it and handles it as a pick: the
    // link becomes 4 and the focus goes to Street2.
    QTest::keyClick(name, Qt::Key_Up);
    EXPECT_EQ(name->shownText(), u"Able, Zed"_s);
    EXPECT_EQ(linked(u"Receipt"_s), u"4"_s);
    EXPECT_TRUE(m_receipt->street2Box()->hasFocus());
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(PersonChoiceTest, ARefusedLinkKeepsThePersonWithoutAMessage)
{
    // The trigger aborts every update on Receipt. The link write fails, the tab goes back to Dunn,
    // Carl, and no message is shown.
    sql(u"Create Trigger refuseLink Before Update On Receipt "
        u"Begin Select Raise(Abort, 'refused'); End"_s);
    showTab(2);
    pick(m_receipt->nameCombo(), u"Able, Zed"_s);
    EXPECT_EQ(linked(u"Receipt"_s), u"3"_s);
    EXPECT_EQ(m_receipt->nameCombo()->shownText(), u"Dunn, Carl"_s);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// Item 1 belongs to Carl Dunn of "Dunn Arms", a name and a business that nobody else has;
// item 2 to the first of two Ann Bakers who share "Baker Guns". Every write to a receipt or a
// disposition is counted; the rows are dated, so a date left as it was writes nothing.
class PersonComboLeaveTest : public testing::PersonTabsFixture {
protected:
    void SetUp() override
    {
        PersonTabsFixture::SetUp();
        // The rows go in through onMain; each test then calls loadWith with an empty string before
        // it uses the tabs.
        onMain(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt'), (2, 'Ruger');"
               u"Insert into Person (SeqKey, lastName, firstName, BusName, Street1) values "
               u"(1, 'Baker', 'Ann', 'Baker Guns', '1 Elm'), (2, 'Baker', 'Ann', 'Baker Guns', "
               u"'2 Elm'), (3, 'Dunn', 'Carl', 'Dunn Arms', '5 Oak');"
               u"Insert into Receipt (ItemSeqKey, PersonSeqKey, Date) values "
               u"(1, 3, '2001-02-03 00:00:00'), (2, 1, '2001-02-03 00:00:00');"
               u"Insert into Disposition (ItemSeqKey, PersonSeqKey, Date) values "
               u"(1, 3, '2002-03-04 00:00:00'), (2, 1, '2002-03-04 00:00:00');"
               u"Create Table Writes (what TEXT);"
               u"Create Trigger receiptWrite After Update On Receipt "
               u"Begin Insert into Writes values ('Receipt'); End;"
               u"Create Trigger dispositionWrite After Update On Disposition "
               u"Begin Insert into Writes values ('Disposition'); End"_s);
    }

    // One person combo: a name for the trace, its tab number, and the PersonTabPage getter that
    // returns it.
    struct Combo {
        const char* name;
        int tab;
        ui::ComboBox* (PersonTabPage::*combo)() const;
    };
    static constexpr Combo kCombos[] = {
        {"ComboRecName", 2, &PersonTabPage::nameCombo},
        {"ComboRecBusName", 2, &PersonTabPage::businessNameCombo},
        {"ComboDispName", 3, &PersonTabPage::nameCombo},
        {"ComboDispBusName", 3, &PersonTabPage::businessNameCombo},
    };

    ui::ComboBox* comboOf(const Combo& c) const
    {
        // Tab 2 is the receipt page and any other tab the disposition page. Both are cast to
        // PersonTabPage so the conditional has one type for the member-pointer call.
        PersonTabPage* page = c.tab == 2 ? static_cast<PersonTabPage*>(m_receipt)
                                         : static_cast<PersonTabPage*>(m_disposition);
        return (page->*c.combo)();
    }

    // Closes every choose-person dialog the moment it opens, and counts them.
    void watchForChoices()
    {
        // The dialog is modal and runs its own event loop, so a polling timer is what can reach it
        // while it is open. Each visible frmSelectPerson is counted and then rejected.
        m_dialogWatch.callOnTimeout([this] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->objectName() == u"frmSelectPerson"_s && window->isVisible()) {
                    ++m_choicesOpened;
                    static_cast<QDialog*>(window)->reject();
                }
        });
        // Polls every 5 ms.
        m_dialogWatch.start(5);
    }

    QTimer m_dialogWatch;
    int m_choicesOpened = 0;
};

TEST_F(PersonComboLeaveTest, LeavingAPersonComboOrItsWindowLooksNothingUpAndWritesNothing)
{
    // Loads no extra rows.
    loadWith(QString());
    watchForChoices();
    // A second top-level window to take activation away from the main one.
    QWidget otherWindow;
    const struct {
        const char* way;
        std::function<void(ui::ComboBox*)> leave;
    } ways[] = {
        {"Tab", [](ui::ComboBox* combo) { QTest::keyClick(combo, Qt::Key_Tab); }},
        {"a window switch",
         [&](ui::ComboBox*) {
             otherWindow.show();
             otherWindow.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&otherWindow));
             m_window->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
         }},
    };
    // Item 1 has a unique name and business; item 2 has namesakes sharing a business. Neither may
    // open the dialog on leaving.
    for (int item : {1, 2}) {
        selectItem(item);
        for (const Combo& c : kCombos) {
            for (const auto& way : ways) {
                SCOPED_TRACE(u"item %1, %2, %3"_s.arg(item)
                                 .arg(QString::fromLatin1(c.name), QString::fromLatin1(way.way))
                                 .toStdString());
                showTab(c.tab);
                ui::ComboBox* combo = comboOf(c);
                const QString shown = combo->shownText();
                // Ensures a linked person is actually shown, or the "unchanged" checks would pass
                // trivially.
                ASSERT_FALSE(shown.isEmpty());
                combo->setFocus(Qt::TabFocusReason);
                way.leave(combo);
                // Delivers the focus-out and any handling it posts before the checks run.
                QApplication::processEvents();
                EXPECT_EQ(m_choicesOpened, 0);
                EXPECT_EQ(m_messages.texts(), QStringList());
                // Any update of a receipt or disposition row would leave a line in Writes.
                EXPECT_EQ(rows(u"Select what from Writes"_s), QStringList());
                EXPECT_EQ(combo->shownText(), shown);
                // After a pick the focus moves to Street2; here it must not.
                EXPECT_FALSE(m_receipt->street2Box()->hasFocus());
                EXPECT_FALSE(m_disposition->street2Box()->hasFocus());
            }
        }
    }
}

// The close-down runs while the combo still holds the focus; nothing may choose after it.
TEST_F(PersonComboLeaveTest, ClosingTheWindowFromAPersonComboChoosesNothing)
{
    for (int item : {1, 2}) {
        for (const Combo& c : kCombos) {
            SCOPED_TRACE(u"item %1, %2"_s.arg(item).arg(QString::fromLatin1(c.name)).toStdString());
            // Each pass closes and deletes the window, so the tabs are loaded afresh every time.
            loadWith(QString());
            watchForChoices();
            selectItem(item);
            showTab(c.tab);
            comboOf(c)->setFocus(Qt::TabFocusReason);
            // The window closes while the combo still holds the focus, so the focus-out arrives
            // during the close-down.
            m_window->close();
            QApplication::processEvents();
            EXPECT_EQ(m_choicesOpened, 0);
            EXPECT_EQ(m_messages.texts(), QStringList());
            EXPECT_EQ(column(u"Select what from Writes"_s), QStringList());
            // The closed window is deleted before the next pass loads again.
            delete m_window;
        }
    }
}
}
}
