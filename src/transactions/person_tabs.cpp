/*
 * Connects the Receipt and Disposition pages' controls to the handlers that add and remove rows,
 * save the price, date and person fields, choose a person and enter a new one. The constructor
 * wires each group once, and every connection uses this object as its context. Each handler gets a
 * TabSide built from its page at the moment of the event, so it works on the page's current
 * snapshot, views and flags. The two pages are told apart by a receipt flag captured by value in
 * each connection. The person field saves all go through the one PersonFieldSaves member, which is
 * built with both pages and the pick lists.
 */
#include "transactions/person_tabs.h"

#include "platform/ui/focus_leave.h"
#include "transactions/disposition_page.h"
#include "transactions/new_person.h"
#include "transactions/person_lists.h"
#include "transactions/person_choice.h"
#include "transactions/price_date_saves.h"
#include "transactions/receipt_page.h"
#include "transactions/row_commands.h"
#include "transactions/tab_side.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {

PersonTabs::PersonTabs(ReceiptPage& receipt, DispositionPage& disposition,
                       data::PickListModels& lists, QObject* parent)
    : QObject(parent)
    , m_receipt(receipt)
    , m_disposition(disposition)
    , m_personFields(receipt, disposition, lists)
{
    // Every connection below names this object as its context, so Qt drops them all when this
    // object is destroyed.
    wireRowCommands();
    wirePriceDateSaves();
    wirePersonFieldSaves();
    wirePersonChoice();
    wireNewPerson();
}

// A new side is built on each call, so a handler reads the snapshot and views as they stand at the
// event, not as they stood at wiring time.
TabSide PersonTabs::receiptSide() const
{
    return transactions::receiptSide(m_receipt);
}

TabSide PersonTabs::dispositionSide() const
{
    return transactions::dispositionSide(m_disposition);
}

void PersonTabs::wireRowCommands()
{
    // addRow shows this text when the item's receipt rows cannot be counted or already hold a row.
    connect(m_receipt.addButton(), &QPushButton::clicked, this, [this] {
        addRow(receiptSide(),
               u"Database error.  There is already a Receipt record for this item."_s);
    });
    connect(m_disposition.addButton(), &QPushButton::clicked, this, [this] {
        addRow(dispositionSide(),
               u"Database error.  There is already a Disposition record for this item."_s);
    });
    connect(m_receipt.removeButton(), &QPushButton::clicked, this,
            [this] { removeRow(receiptSide()); });
    connect(m_disposition.removeButton(), &QPushButton::clicked, this,
            [this] { removeRow(dispositionSide()); });
}

// The side is chosen when the focus leaves, not when the connection is made, so the handler sees
// the state the last load left behind.
void PersonTabs::onLeave(QWidget* control, void (*handler)(const TabSide&), bool receipt)
{
    // One save per departure: Validate and LostFocus of a leave run it once, on LostFocus,
    // which every leave reports, also towards a button that causes no validation.
    connect(ui::FocusLeave::of(control), &ui::FocusLeave::lostFocus, this,
            [this, handler, receipt] { handler(receipt ? receiptSide() : dispositionSide()); });
}

void PersonTabs::wirePriceDateSaves()
{
    for (PersonTabPage* page :
         {static_cast<PersonTabPage*>(&m_receipt), static_cast<PersonTabPage*>(&m_disposition)}) {
        // Both pages are cast to the shared base, so the pointer comparison tells them apart. The
        // flag is then fixed in each connection it is given to.
        const bool receipt = page == &m_receipt;
        onLeave(page->priceBox(), &savePrice, receipt);
        onLeave(page->datePicker(), &saveDate, receipt);
    }
}

void PersonTabs::wirePersonFieldSaves()
{
    using Field = PersonFieldSaves::Field;
    // The control, side flag and field are captured by value, so the lambda can be reused for
    // every control in the loop.
    const auto onLeaveSave = [this](QWidget* control, bool receipt, Field field) {
        connect(ui::FocusLeave::of(control), &ui::FocusLeave::lostFocus, this,
                [this, receipt, field] { m_personFields.save(receipt, field); });
    };
    for (PersonTabPage* page :
         {static_cast<PersonTabPage*>(&m_receipt), static_cast<PersonTabPage*>(&m_disposition)}) {
        const bool receipt = page == &m_receipt;
        onLeaveSave(page->cityCombo(), receipt, Field::City);
        onLeaveSave(page->stateCombo(), receipt, Field::State);
        onLeaveSave(page->zipCombo(), receipt, Field::Zip);
        onLeaveSave(page->licenceNumberBox(), receipt, Field::LicenceNumber);
        onLeaveSave(page->street1Box(), receipt, Field::Street1);
        onLeaveSave(page->street2Box(), receipt, Field::Street2);
    }
    // These controls exist only on the Disposition page, so they are wired once with the receipt
    // flag false.
    onLeaveSave(m_disposition.identificationCombo(), false, Field::Identification);
    onLeaveSave(m_disposition.alienDocumentCombo(), false, Field::AlienDocument);
    onLeaveSave(m_disposition.dateOfBirthPicker(), false, Field::DateOfBirth);
    // The check box saves on click rather than on focus leave, because a click already settles its
    // new state.
    connect(m_disposition.knownBox(), &QCheckBox::clicked, this,
            [this] { m_personFields.save(false, Field::Known); });
}

void PersonTabs::chooseByName(bool receipt)
{
    // Only the name choice passes the side flag on. The two sides also use differently worded
    // error texts.
    if (receipt)
        choosePersonByName(receiptSide(), true, u"error updating receipt information"_s);
    else
        choosePersonByName(dispositionSide(), false, u"error updating Disposition information"_s);
}

void PersonTabs::chooseByBusinessName(bool receipt)
{
    if (receipt)
        choosePersonByBusinessName(receiptSide(), u"error updating receipt information"_s);
    else
        choosePersonByBusinessName(dispositionSide(), u"error updating disposition information"_s);
}

void PersonTabs::wirePersonChoice()
{
    // Qt emits activated only when the user picks an entry, even the one already shown, and not
    // when code sets the text. Loads therefore never trigger a choice.
    connect(m_receipt.nameCombo(), &QComboBox::activated, this, [this] { chooseByName(true); });
    connect(m_disposition.nameCombo(), &QComboBox::activated, this,
            [this] { chooseByName(false); });
    connect(m_receipt.businessNameCombo(), &QComboBox::activated, this,
            [this] { chooseByBusinessName(true); });
    connect(m_disposition.businessNameCombo(), &QComboBox::activated, this,
            [this] { chooseByBusinessName(false); });
    for (PersonTabPage* page :
         {static_cast<PersonTabPage*>(&m_receipt), static_cast<PersonTabPage*>(&m_disposition)}) {
        guardAgainstTyping(page->nameCombo());
        guardAgainstTyping(page->businessNameCombo());
        // Leaving the name puts back the person the row is linked to.
        const bool receipt = page == &m_receipt;
        // Text typed into the name and left without a pick is replaced by the side's remembered
        // name, taken from the snapshot of the last load.
        connect(ui::FocusLeave::of(page->nameCombo()), &ui::FocusLeave::lostFocus, this,
                [this, page, receipt] {
                    page->nameCombo()->setShownText(
                        (receipt ? receiptSide() : dispositionSide()).rememberedName);
                });
    }
}

void PersonTabs::newPerson(bool receipt)
{
    // Between the two tabs' listings the choice only links rows: both come from one pass.
    PersonListing listing;
    // Both loaders capture the local listing by reference, so they are valid only while
    // enterNewPerson runs.
    const auto loadReceiptLists = [this, &listing] { listing.listOn(m_receipt); };
    const auto loadDispositionLists = [this, &listing] { listing.listOn(m_disposition); };
    // The own and other loaders swap with the side, so the tab the new person was entered from is
    // always listed first. The Street1 save always writes the receipt side, whichever tab asked.
    enterNewPerson(m_receipt.window(), receipt ? receiptSide() : dispositionSide(),
                   {.chooseByName = [this, receipt] { chooseByName(receipt); },
                    .chooseByBusinessName = [this, receipt] { chooseByBusinessName(receipt); },
                    .loadOwnPersonLists = receipt ? std::function<void()>(loadReceiptLists)
                                                  : std::function<void()>(loadDispositionLists),
                    .loadOtherPersonLists = receipt ? std::function<void()>(loadDispositionLists)
                                                    : std::function<void()>(loadReceiptLists),
                    .saveReceiptStreet1 =
                        [this] { m_personFields.save(true, PersonFieldSaves::Field::Street1); }});
}

void PersonTabs::wireNewPerson()
{
    for (PersonTabPage* page :
         {static_cast<PersonTabPage*>(&m_receipt), static_cast<PersonTabPage*>(&m_disposition)}) {
        const bool receipt = page == &m_receipt;
        // Entering a new person checks nothing of the field the focus leaves.
        ui::setCausesValidation(page->newPersonButton(), false);
        // The flag is captured by value, so each button opens the new-person entry for its own
        // page.
        connect(page->newPersonButton(), &QPushButton::clicked, this,
                [this, receipt] { newPerson(receipt); });
    }
}

}
