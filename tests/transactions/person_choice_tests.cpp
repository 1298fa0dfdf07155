#include "person_tabs_fixture.h"

#include "support/modal_answer.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {
namespace {

const QString kInvalidName = u"Invalid name selection.  Must select existing name or use New "
                             u"Person button to add a new name."_s;

// Two namesakes Ann Baker (1 with a business, 2 without), Carl Dunn (3) who bought and sold
// item 1, and Zed Able (4) whose business "Dunn Arms" he shares with Carl.
class PersonChoiceTest : public testing::PersonTabsFixture {
protected:
    void SetUp() override
    {
        PersonTabsFixture::SetUp();
        loadWith(
            u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt');"
            u"Insert into Person (SeqKey, lastName, firstName, BusName, Street1) values "
            u"(1, 'Baker', 'Ann', 'Baker Guns', '1 Elm'), (2, 'Baker', 'Ann', '', '2 Elm'),"
            u"(3, 'Dunn', 'Carl', 'Dunn Arms', '5 Oak'), (4, 'Able', 'Zed', 'Zed Co', '7 Ash');"
            u"Insert into Receipt (ItemSeqKey, PersonSeqKey) values (1, 3);"
            u"Insert into Disposition (ItemSeqKey, PersonSeqKey) values (1, 3)"_s);
        selectItem(1);
    }

    // The user picks the entry from the combo's list.
    static void pick(ui::ComboBox* combo, const QString& entry)
    {
        combo->setFocus(Qt::MouseFocusReason);
        const int index = combo->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    QString linked(const QString& table)
    {
        return rows(u"Select PersonSeqKey from "_s + table).value(0);
    }
};

TEST_F(PersonChoiceTest, ANameOfOnePersonLinksItAtOnce)
{
    showTab(2);
    pick(m_receipt->comboName(), u"Able, Zed"_s);
    EXPECT_EQ(linked(u"Receipt"_s), u"4"_s);
    EXPECT_EQ(m_receipt->txtStreet1()->text(), u"7 Ash"_s);
    EXPECT_EQ(m_receipt->snapshot().Street1, u"7 Ash"_s);
    EXPECT_EQ(m_receipt->comboName()->shownText(), u"Able, Zed"_s);
    EXPECT_TRUE(m_receipt->txtStreet2()->hasFocus());
    EXPECT_EQ(linked(u"Disposition"_s), u"3"_s);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(PersonChoiceTest, NamesakesAreChosenInTheDialog)
{
    showTab(3);
    tessarine::testing::whenShown(u"frmSelectPerson"_s, [](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>(u"ComboPerson"_s);
        EXPECT_EQ(list->count(), 2);
        list->setCurrentRow(1);
        EXPECT_TRUE(list->item(1)->text().startsWith(u"3, Ann Baker, Baker Guns, , 1 Elm"_s));
        static_cast<QDialog*>(dialog)->accept();
    });
    pick(m_disposition->comboName(), u"Baker, Ann"_s);
    EXPECT_EQ(linked(u"Disposition"_s), u"1"_s);
    EXPECT_EQ(m_disposition->comboBusName()->shownText(), u"Baker Guns"_s);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(PersonChoiceTest, AnAbandonedChoiceKeepsThePersonLinked)
{
    showTab(2);
    tessarine::testing::whenShown(u"frmSelectPerson"_s,
                                  [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    pick(m_receipt->comboName(), u"Baker, Ann"_s);
    EXPECT_EQ(m_messages.texts(), QStringList{kInvalidName});
    EXPECT_EQ(linked(u"Receipt"_s), u"3"_s);
    EXPECT_EQ(m_receipt->comboName()->shownText(), u"Dunn, Carl"_s) << "at once";
    // Leaving the name, wherever the window's activation put the focus back.
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    m_receipt->comboName()->setFocus(Qt::MouseFocusReason);
    m_receipt->cmdRemove()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(m_receipt->comboName()->shownText(), u"Dunn, Carl"_s);
}

TEST_F(PersonChoiceTest, ABusinessNameLinksItsPerson)
{
    showTab(3);
    pick(m_disposition->comboBusName(), u"Zed Co"_s);
    EXPECT_EQ(linked(u"Disposition"_s), u"4"_s);
    EXPECT_EQ(m_disposition->comboName()->shownText(), u"Able, Zed"_s);

    sql(u"Delete from Person Where SeqKey = 4"_s);
    pick(m_disposition->comboBusName(), u"Zed Co"_s);
    EXPECT_EQ(m_messages.texts(), QStringList{kInvalidName});
    EXPECT_EQ(m_disposition->comboBusName()->shownText(), QString());
}

TEST_F(PersonChoiceTest, TypingIsRefusedAndArrowsStillChoose)
{
    showTab(2);
    ui::ComboBox* combo = m_receipt->comboName();
    combo->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(combo, Qt::Key_X);
    QTest::keyClick(combo, Qt::Key_Backspace);
    EXPECT_EQ(combo->shownText(), u"Dunn, Carl"_s);
    EXPECT_EQ(m_messages.texts().size(), 2);
    EXPECT_EQ(m_messages.texts().value(0),
              u"Please do not type in this field.  Select from those already available or add "
              u"new person using New Person button."_s);
    EXPECT_EQ(linked(u"Receipt"_s), u"3"_s);
}

TEST_F(PersonChoiceTest, ARefusedLinkKeepsThePersonWithoutAMessage)
{
    sql(u"Create Trigger refuseLink Before Update On Receipt "
        u"Begin Select Raise(Abort, 'refused'); End"_s);
    showTab(2);
    pick(m_receipt->comboName(), u"Able, Zed"_s);
    EXPECT_EQ(linked(u"Receipt"_s), u"3"_s);
    EXPECT_EQ(m_receipt->comboName()->shownText(), u"Dunn, Carl"_s);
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

    struct Combo {
        const char* name;
        int tab;
        ui::ComboBox* (PersonTabPage::*combo)() const;
    };
    static constexpr Combo kCombos[] = {
        {"ComboRecName", 2, &PersonTabPage::comboName},
        {"ComboRecBusName", 2, &PersonTabPage::comboBusName},
        {"ComboDispName", 3, &PersonTabPage::comboName},
        {"ComboDispBusName", 3, &PersonTabPage::comboBusName},
    };

    ui::ComboBox* comboOf(const Combo& c) const
    {
        PersonTabPage* page = c.tab == 2 ? static_cast<PersonTabPage*>(m_receipt)
                                         : static_cast<PersonTabPage*>(m_disposition);
        return (page->*c.combo)();
    }

    // Closes every choose-person dialog the moment it opens, and counts them.
    void watchForChoices()
    {
        m_dialogWatch.callOnTimeout([this] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->objectName() == u"frmSelectPerson"_s && window->isVisible()) {
                    ++m_choicesOpened;
                    static_cast<QDialog*>(window)->reject();
                }
        });
        m_dialogWatch.start(5);
    }

    QTimer m_dialogWatch;
    int m_choicesOpened = 0;
};

TEST_F(PersonComboLeaveTest, LeavingAPersonComboOrItsWindowLooksNothingUpAndWritesNothing)
{
    loadWith(QString());
    watchForChoices();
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
                ASSERT_FALSE(shown.isEmpty());
                combo->setFocus(Qt::TabFocusReason);
                way.leave(combo);
                QApplication::processEvents();
                EXPECT_EQ(m_choicesOpened, 0);
                EXPECT_EQ(m_messages.texts(), QStringList());
                EXPECT_EQ(rows(u"Select what from Writes"_s), QStringList());
                EXPECT_EQ(combo->shownText(), shown);
                EXPECT_FALSE(m_receipt->txtStreet2()->hasFocus());
                EXPECT_FALSE(m_disposition->txtStreet2()->hasFocus());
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
            loadWith(QString());
            watchForChoices();
            selectItem(item);
            showTab(c.tab);
            comboOf(c)->setFocus(Qt::TabFocusReason);
            m_window->close();
            QApplication::processEvents();
            EXPECT_EQ(m_choicesOpened, 0);
            EXPECT_EQ(m_messages.texts(), QStringList());
            EXPECT_EQ(column(u"Select what from Writes"_s), QStringList());
            delete m_window;
        }
    }
}
}
}
