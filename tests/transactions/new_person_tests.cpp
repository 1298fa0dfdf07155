/*
 * Tests the New Person dialog opened from the Receipt and Disposition tabs. It covers the checks
 * that refuse an entry, storing and linking a new person, the ways to cancel, failed stores and
 * the key limit, and a read-only user. SetUp loads one item with a receipt from person 3 and a
 * disposition with no person, plus persons 1 and 7. The dialog is modal, so newPerson arms
 * whenShown before it clicks: the act runs inside the dialog's event loop, and the click returns
 * only once the dialog closes. Every message goes to m_messages, which records it instead of
 * showing it.
 */
#include "person_tabs_fixture.h"

#include "support/modal_answer.h"
#include "transactions/new_name_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {
namespace {

const QString kErrorTitle = u"TRAVEX Error"_s;

// The dialog's six boxes, in the order of the Person columns they fill.
struct Entry {
    QString last;
    QString first;
    QString mi;
    QString busName;
    QString street1;
    QString licNo;
};

// Fills the six boxes from an Entry. The widget must be a NewNameDialog, since it is cast without
// a check.
void type(QWidget* dialog, const Entry& entry)
{
    auto* window = static_cast<NewNameDialog*>(dialog);
    window->lastNameBox()->setText(entry.last);
    window->firstNameBox()->setText(entry.first);
    window->middleInitialBox()->setText(entry.mi);
    window->businessNameBox()->setText(entry.busName);
    window->street1Box()->setText(entry.street1);
    window->licenceNumberBox()->setText(entry.licNo);
}

void clickOK(QWidget* dialog)
{
    dialog->findChild<QPushButton*>(u"OKButton"_s)->click();
}

// Item 1 bought from Carl Dunn (3) and sold to nobody yet; Ann Baker (1) has a licence and a
// business, Zed Co (7) is a business alone.
class NewPersonTest : public testing::PersonTabsFixture {
protected:
    void SetUp() override
    {
        PersonTabsFixture::SetUp();
        // Person keys 1, 3 and 7 leave gaps. A new key is the largest plus one, 8, and is not used
        // to fill a gap.
        loadWith(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt');"
                 u"Insert into Person (SeqKey, lastName, firstName, BusName, Street1, LicenseNo) "
                 u"values (1, 'Baker', 'Ann', 'Baker Guns', '1 Elm', 'LIC-1'),"
                 u"(3, 'Dunn', 'Carl', '', '5 Oak', ''), (7, '', '', 'Zed Co', '7 Ash', '');"
                 u"Insert into Receipt (ItemSeqKey, PersonSeqKey) values (1, 3);"
                 u"Insert into Disposition (ItemSeqKey) values (1)"_s);
        selectItem(1);
    }

    // Clicks the tab's New Person button; act runs in the dialog once it shows.
    void newPerson(PersonTabPage* page, std::function<void(QWidget*)> act)
    {
        // Must be armed before the click, because the click blocks in the dialog's own event loop
        // until the dialog closes.
        tessarine::testing::whenShown(u"frmNewName"_s, std::move(act));
        page->newPersonButton()->click();
    }

    QStringList persons() { return rows(u"Select * from Person Order by SeqKey"_s); }
};

TEST_F(NewPersonTest, EachRefusalKeepsTheDialogWithItsEntries)
{
    showTab(2);
    const QStringList before = persons();
    struct Case {
        const char* what;
        Entry entry;
        QString message;
        QString focus;  // empty: the focus stays on OK
    };
    const QString names = u"First and last name or business name are required."_s;
    const QString address =
        u"You must enter either the first line of the address or a license number."_s;
    const QString duplicate = u"System detected that this person has already been entered."_s;
    // The cases are typed one over another in the same open dialog. After each refusal, the dialog
    // and its boxes must be as they were.
    const Case cases[] = {
        {"last name only", {u"Smith"_s, {}, {}, {}, u"9 Pine"_s, {}}, names, u"txtFirstName"_s},
        {"blanks count as blank",
         {u"  "_s, u"Jo"_s, {}, u"   "_s, u"9 Pine"_s, {}},
         names,
         u"txtFirstName"_s},
        {"no street nor licence",
         {u"Smith"_s, u"Jo"_s, {}, {}, u"  "_s, u" "_s},
         address,
         u"txtStreet1"_s},
        {"licence in another case", {u"Cole"_s, u"Al"_s, {}, {}, {}, u"lic-1"_s}, duplicate, {}},
        {"all four texts",
         {u"BAKER"_s, u"ann"_s, {}, u"baker guns"_s, u"1 ELM"_s, {}},
         duplicate,
         {}},
    };
    newPerson(m_receipt, [&](QWidget* dialog) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            type(dialog, c.entry);
            auto* ok = dialog->findChild<QPushButton*>(u"OKButton"_s);
            // OK gets the focus first, so a refusal that moves no focus leaves it there, as the
            // empty focus of the duplicate cases expects.
            ok->setFocus(Qt::MouseFocusReason);
            const std::size_t shown = m_messages.shown().size();
            ok->click();
            // Each click must add exactly one message.
            ASSERT_EQ(m_messages.shown().size(), shown + 1);
            EXPECT_EQ(m_messages.shown().back().text, c.message);
            EXPECT_EQ(m_messages.shown().back().title, kErrorTitle);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->focusWidget()->objectName(),
                      c.focus.isEmpty() ? u"OKButton"_s : c.focus);
            EXPECT_EQ(static_cast<NewNameDialog*>(dialog)->street1Box()->text(), c.entry.street1);
        }
        // Cancel ends the dialog's loop so that newPerson returns. The final check then shows that
        // none of the refused entries was stored.
        dialog->findChild<QPushButton*>(u"CancelButton"_s)->click();
    });
    EXPECT_EQ(persons(), before);
}

// A new person is stored as typed with the next key, becomes the row's person and is
// listed on both tabs.
TEST_F(NewPersonTest, ANewPersonIsStoredLinkedAndListed)
{
    showTab(2);
    // The same name and street as Carl Dunn but no business: only a licence would match.
    newPerson(m_receipt, [](QWidget* dialog) {
        // Blanks around the middle initial and the licence are kept. They are stored as typed, as
        // the row checked below shows.
        type(dialog, {u"Dunn"_s, u"Carl"_s, u" Q "_s, {}, u"5 Oak"_s, u"L-2 "_s});
        // The name is now shared: the user picks the new one among the namesakes.
        tessarine::testing::whenShown(u"frmSelectPerson"_s, [](QWidget* choose) {
            auto* list = choose->findChild<QListWidget*>(u"ComboPerson"_s);
            ASSERT_EQ(list->count(), 2);
            EXPECT_EQ(list->item(1)->text(), u"4, Carl Dunn, , L-2 , 5 Oak"_s);
            list->setCurrentRow(1);
            static_cast<QDialog*>(choose)->accept();
        });
        clickOK(dialog);
    });
    // Key 8 is the largest key, 7, plus one. City was not entered, so it is stored as null.
    EXPECT_EQ(rows(u"Select SeqKey, lastName, firstName, MI, BusName, Street1, LicenseNo, City "
                   u"from Person Where SeqKey = 8"_s),
              QStringList{u"8|Dunn|Carl| Q ||5 Oak|L-2 |(Null)"_s});
    EXPECT_EQ(rows(u"Select PersonSeqKey from Receipt"_s), QStringList{u"8"_s});
    EXPECT_EQ(m_receipt->nameCombo()->shownText(), u"Dunn, Carl"_s);
    EXPECT_EQ(m_receipt->licenceNumberBox()->text(), u"L-2 "_s);
    // Sorted after Carl Dunn (3), the row's position is that of key 8.
    EXPECT_EQ(m_receipt->personPosition(), 4);
    EXPECT_EQ(m_receipt->personTable().at(4)[5], u"L-2 "_s);
    EXPECT_EQ(m_disposition->personTable().at(4)[5], u"L-2 "_s);
    EXPECT_GE(m_disposition->nameCombo()->findText(u"Dunn, Carl"_s), 0);
    // Three names in each list: persons 1 and 3 and the new one. Person 7 has no name, which is
    // why the count was two before.
    EXPECT_EQ(m_receipt->nameCombo()->count(), 3);
    EXPECT_EQ(m_disposition->nameCombo()->count(), 3);
    // After the dialog, the focus goes back to the receipt's name combo.
    EXPECT_EQ(m_window->focusWidget(), m_receipt->nameCombo());
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// A business alone is linked through its business name; on the Disposition tab it joins
// the Receipt tab's lists too.
TEST_F(NewPersonTest, ABusinessIsLinkedByItsBusinessName)
{
    showTab(3);
    newPerson(m_disposition, [](QWidget* dialog) {
        // No name at all: the business name passes the name check, and the licence passes the
        // address check.
        type(dialog, {{}, {}, {}, u"Acme Arms"_s, {}, u"FFL-9"_s});
        clickOK(dialog);
    });
    EXPECT_EQ(rows(u"Select PersonSeqKey from Disposition"_s), QStringList{u"8"_s});
    // The Receipt row keeps person 3. Only the Disposition row is linked to the new key.
    EXPECT_EQ(rows(u"Select PersonSeqKey from Receipt"_s), QStringList{u"3"_s});
    EXPECT_EQ(m_disposition->businessNameCombo()->shownText(), u"Acme Arms"_s);
    EXPECT_EQ(m_disposition->licenceNumberBox()->text(), u"FFL-9"_s);
    EXPECT_GE(m_receipt->businessNameCombo()->findText(u"Acme Arms"_s), 0);
    EXPECT_EQ(m_receipt->nameCombo()->shownText(), u"Dunn, Carl"_s);
    EXPECT_EQ(m_disposition->personPosition(), 1);
    EXPECT_EQ(m_receipt->personPosition(), 4);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(NewPersonTest, CancelAndTheCloseBoxChangeNothing)
{
    showTab(2);
    const QStringList before = persons();
    const qint16 position = m_receipt->personPosition();
    // Three ways to close without storing: the Cancel button, the close box and Escape.
    const std::function<void(QWidget*)> ways[] = {
        [](QWidget* dialog) { dialog->findChild<QPushButton*>(u"CancelButton"_s)->click(); },
        [](QWidget* dialog) { dialog->close(); },
        [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); },
    };
    for (const auto& way : ways) {
        newPerson(m_receipt, [&](QWidget* dialog) {
            type(dialog, {u"New"_s, u"Nora"_s, {}, u"Nu Co"_s, u"1 Way"_s, {}});
            way(dialog);
        });
        EXPECT_EQ(persons(), before);
        EXPECT_EQ(m_receipt->nameCombo()->shownText(), u"Dunn, Carl"_s);
        // Still two names, so nothing was added to the list.
        EXPECT_EQ(m_receipt->nameCombo()->count(), 2);
        EXPECT_EQ(m_receipt->personPosition(), position);
    }
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// A store that fails, or a largest key of 32767, is told and keeps the dialog; the key is the
// largest plus 1 whatever gaps there are, 1 in an empty table.
TEST_F(NewPersonTest, KeysAndStoresThatCannotBe)
{
    showTab(2);
    // The trigger aborts every insert into Person, so the first OK must report the failed store.
    sql(u"Create Trigger refuse Before Insert on Person Begin Select raise(abort, 'no'); End"_s);
    newPerson(m_receipt, [&](QWidget* dialog) {
        type(dialog, {u"Ng"_s, u"Li"_s, {}, {}, u"2 Elm"_s, {}});
        clickOK(dialog);
        EXPECT_EQ(m_messages.texts(), QStringList{u"The new person could not be saved."_s});
        EXPECT_EQ(m_messages.shown().back().title, kErrorTitle);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(static_cast<NewNameDialog*>(dialog)->lastNameBox()->text(), u"Ng"_s);

        // With the trigger gone and a person at 32767, the next key would pass the largest allowed
        // key, so OK is refused again.
        sql(u"Drop Trigger refuse; Update Person set SeqKey = 32767 where SeqKey = 7"_s);
        clickOK(dialog);
        // The second recorded message, after the failed store.
        EXPECT_EQ(m_messages.texts().value(1), u"No more persons can be added."_s);
        EXPECT_TRUE(dialog->isVisible());

        // With the table empty, the new key is 1, and this OK stores the person and closes the
        // dialog.
        sql(u"Delete from Person"_s);
        clickOK(dialog);
    });
    EXPECT_EQ(rows(u"Select SeqKey, lastName from Person"_s), QStringList{u"1|Ng"_s});
    EXPECT_EQ(rows(u"Select PersonSeqKey from Receipt"_s), QStringList{u"1"_s});
}

TEST_F(NewPersonTest, AReadOnlyUserEntersNobody)
{
    // With read-only access, asking for a new person must open no modal window.
    m_session.setAccessLevel(data::AccessLevel::ReadOnly);
    bool shown = false;
    // If the click opens a modal window, this runs inside its event loop and closes it. Otherwise
    // it runs in processEvents below, finds no modal window, and leaves shown false.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    // Emits the signal directly, so the handler runs whether or not the button is enabled.
    emit m_disposition->newPersonButton()->clicked();
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
}

}
}
