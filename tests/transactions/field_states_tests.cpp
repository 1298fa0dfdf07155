/*
 * Tests the functions that enable and clear the fields of the Receipt and Disposition pages, and
 * the invalid name message. The fixture supplies the pages as m_receipt and m_disposition. The
 * constant lists name the controls of each page by objectName: the person choice, the other
 * fields, and the controls that hold text. Helpers set controls by name and read back which ones
 * are enabled or non-empty. Each test therefore prepares a page, calls one function, and compares
 * ordered lists of names, so the order of names in these lists matters.
 */
#include "platform/ui/message_service.h"
#include "transactions/field_states.h"
#include "transactions_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {
namespace {

using testing::TransactionsFixture;

// The receipt side's person choice: the two combos and the new-person button. Enable leaves these
// on even when no name is shown.
const QStringList receiptChoice = {u"ComboRecName"_s, u"ComboRecBusName"_s, u"cmdRecNewPerson"_s};
const QStringList receiptFields = {u"DTPickerRecDate"_s, u"txtPurchPrice"_s, u"ComboRecCity"_s,
                                   u"txtRecLic"_s,       u"ComboRecState"_s, u"txtRecStreet1"_s,
                                   u"txtRecStreet2"_s,   u"ComboRecZip"_s};
const QStringList dispositionChoice = {u"ComboDispName"_s, u"ComboDispBusName"_s,
                                       u"cmdDispNewPers"_s};
// Beside the kinds of field the receipt side has, the disposition side has a date of birth, the
// known check box and two further combos.
const QStringList dispositionFields = {
    u"DTPickerDispDate"_s, u"txtSalesPrice"_s,  u"ComboDispCity"_s,  u"txtDispLic"_s,
    u"ComboDispState"_s,   u"txtDispStreet1"_s, u"txtDispStreet2"_s, u"ComboDispZip"_s,
    u"DTPickerDispDOB"_s,  u"CheckKnown"_s,     u"ComboDispID"_s,    u"ComboDispAlienRes"_s};
// Holds only combos and line edits, because fillTexts and nonEmptyTexts treat every name that is
// not a combo as a QLineEdit.
const QStringList receiptTexts = {u"ComboRecName"_s,  u"txtPurchPrice"_s,   u"ComboRecCity"_s,
                                  u"txtRecLic"_s,     u"ComboRecBusName"_s, u"ComboRecState"_s,
                                  u"txtRecStreet1"_s, u"txtRecStreet2"_s,   u"ComboRecZip"_s};
const QStringList dispositionTexts = {
    u"ComboDispName"_s,    u"txtSalesPrice"_s,  u"ComboDispCity"_s,    u"txtDispLic"_s,
    u"ComboDispBusName"_s, u"ComboDispState"_s, u"txtDispStreet1"_s,   u"txtDispStreet2"_s,
    u"ComboDispZip"_s,     u"ComboDispID"_s,    u"ComboDispAlienRes"_s};

class FieldStatesTest : public TransactionsFixture {
protected:
    // The names of the page's controls among names that are enabled.
    static QStringList enabled(const QWidget* page, const QStringList& names)
    {
        QStringList result;
        for (const QString& name : names) {
            const auto* control = page->findChild<QWidget*>(name);
            EXPECT_NE(control, nullptr) << name.toStdString();
            if (control && control->isEnabled())
                result.append(name);
        }
        return result;
    }

    static void setEnabled(QWidget* page, const QStringList& names, bool on)
    {
        // Precondition: every name is a child of page, since the lookup's result is used without a
        // check.
        for (const QString& name : names)
            page->findChild<QWidget*>(name)->setEnabled(on);
    }

    // Two entries in every list the tabs show.
    void fillLists()
    {
        // Two persons, each with a name and a business name, so both name combos get two entries.
        run(u"Insert into Person (SeqKey, lastName, firstName, BusName) values "
            u"(1, 'One', 'A', 'One Co'), (2, 'Two', 'B', 'Two Co')"_s);
        // After the insert, the person rows are reopened and the person list refilled, so the
        // combos see the new rows.
        reopenPersons();
        m_data.personLists().persons.refill();
        for (const data::PickList list :
             {data::PickList::City, data::PickList::State, data::PickList::Zip,
              data::PickList::DispID, data::PickList::AlienRes}) {
            const data::PickListSource& source = data::pickListSource(list);
            // Each pick list's source points, as a member pointer, at the record set that holds
            // its rows. That record set is replaced by a fresh one opened on the list's SQL before
            // two values are offered.
            data::RecordsetPtr& rows = m_data.*source.rows;
            rows = std::make_unique<db::Recordset>();
            rows->open(main(), source.sql.toString());
            m_data.pickLists()[list].offer(u"one"_s);
            m_data.pickLists()[list].offer(u"two"_s);
        }
    }

    static void fillTexts(QWidget* page, const QStringList& names)
    {
        for (const QString& name : names) {
            // A ui::ComboBox takes its text through setShownText. Any other name is filled as a
            // line edit.
            if (auto* combo = page->findChild<ui::ComboBox*>(name)) {
                combo->setShownText(u"text of "_s + name);
            } else {
                page->findChild<QLineEdit*>(name)->setText(u"text of "_s + name);
            }
        }
    }

    static QStringList nonEmptyTexts(const QWidget* page, const QStringList& names)
    {
        QStringList result;
        for (const QString& name : names) {
            const auto* combo = page->findChild<QComboBox*>(name);
            // Combos are read through currentText, and all other names as line edits.
            const QString text =
                combo ? combo->currentText() : page->findChild<QLineEdit*>(name)->text();
            if (!text.isEmpty())
                result.append(name);
        }
        return result;
    }
};

// Without a name or business name shown only the person choice opens; nothing is ever
// disabled by Enable.
TEST_F(FieldStatesTest, EnableWithoutANameOpensThePersonChoice)
{
    // Blanks alone count as no name. The disposition side shows nothing at all, and both sides
    // must behave alike.
    m_receipt->nameCombo()->setShownText(u"   "_s);
    enableReceiptFields(*m_receipt);
    enableDispositionFields(*m_disposition);
    const QStringList receiptAll = receiptChoice + receiptFields;
    const QStringList dispositionAll = dispositionChoice + dispositionFields;
    // Only the person choice and the date picker of each side end up enabled.
    EXPECT_EQ(enabled(m_receipt.get(), receiptAll),
              receiptChoice + QStringList{u"DTPickerRecDate"_s});
    EXPECT_EQ(enabled(m_disposition.get(), dispositionAll),
              dispositionChoice + QStringList{u"DTPickerDispDate"_s});

    // Second pass: with every field already on, Enable switches nothing off, even though no name
    // is shown.
    setEnabled(m_receipt.get(), receiptFields, true);
    setEnabled(m_disposition.get(), dispositionFields, true);
    enableReceiptFields(*m_receipt);
    enableDispositionFields(*m_disposition);
    EXPECT_EQ(enabled(m_receipt.get(), receiptAll), receiptAll);
    EXPECT_EQ(enabled(m_disposition.get(), dispositionAll), dispositionAll);
}

TEST_F(FieldStatesTest, EnableWithANameOrBusinessOpensTheSide)
{
    // A business name alone opens the receipt side. On the disposition side, a name that is only a
    // comma and a first name is enough.
    m_receipt->businessNameCombo()->setShownText(u"Gun Shop"_s);
    m_disposition->nameCombo()->setShownText(u", Ann"_s);
    enableReceiptFields(*m_receipt);
    enableDispositionFields(*m_disposition);
    EXPECT_EQ(enabled(m_receipt.get(), receiptChoice + receiptFields),
              receiptChoice + receiptFields);
    EXPECT_EQ(enabled(m_disposition.get(), dispositionChoice + dispositionFields),
              dispositionChoice + dispositionFields);
    // The known check box stays hidden after Enable.
    EXPECT_TRUE(m_disposition->knownBox()->isHidden());
    for (const QString& button : {u"cmdNewRec"_s, u"cmdRemoveRec"_s})
        EXPECT_TRUE(m_receipt->findChild<QWidget*>(button)->isEnabled());
}

TEST_F(FieldStatesTest, ClearEmptiesAndDisablesTheSideButItsButtons)
{
    // The lists are filled so the test can show that Clear empties the texts but keeps each
    // combo's two entries.
    fillLists();
    fillTexts(m_receipt.get(), receiptTexts);
    fillTexts(m_disposition.get(), dispositionTexts);
    m_receipt->datePicker()->setValue(QDateTime(QDate(2005, 4, 30), QTime(10, 0)));
    m_disposition->datePicker()->setValue(QDateTime(QDate(2005, 4, 30), QTime(10, 0)));
    m_disposition->dateOfBirthPicker()->setValue(QDateTime(QDate(1960, 1, 1), QTime(0, 0)));
    m_disposition->knownBox()->setChecked(true);
    setEnabled(m_receipt.get(), receiptChoice + receiptFields, true);
    setEnabled(m_disposition.get(), dispositionChoice + dispositionFields, true);
    // Remove starts off disabled. This shows that Clear leaves the side's buttons as they were
    // rather than switching them on.
    m_receipt->removeButton()->setEnabled(false);

    clearReceiptFields(*m_receipt);
    clearDispositionFields(*m_disposition);

    EXPECT_EQ(enabled(m_receipt.get(), receiptChoice + receiptFields), QStringList());
    EXPECT_EQ(enabled(m_disposition.get(), dispositionChoice + dispositionFields), QStringList());
    EXPECT_EQ(nonEmptyTexts(m_receipt.get(), receiptTexts), QStringList());
    EXPECT_EQ(nonEmptyTexts(m_disposition.get(), dispositionTexts), QStringList());
    EXPECT_EQ(m_receipt->datePicker()->value(), std::nullopt);
    EXPECT_EQ(m_disposition->datePicker()->value(), std::nullopt);
    EXPECT_EQ(m_disposition->dateOfBirthPicker()->value(), std::nullopt);
    // Clear leaves the known box checked and does not empty the combos' lists.
    EXPECT_TRUE(m_disposition->knownBox()->isChecked());
    EXPECT_EQ(m_receipt->nameCombo()->count(), 2);
    EXPECT_EQ(m_disposition->alienDocumentCombo()->count(), 2);
    EXPECT_TRUE(m_receipt->addButton()->isEnabled());
    EXPECT_FALSE(m_receipt->removeButton()->isEnabled());
    EXPECT_TRUE(m_disposition->addButton()->isEnabled());
}

TEST_F(FieldStatesTest, TheInvalidNameMessage)
{
    // The recorder captures messages instead of showing a box. Exactly one message must be
    // recorded, with this text, title and OK button.
    ui::MessageRecorder messages;
    showInvalidNameMessage();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              u"Invalid name selection.  Must select existing name or use "
              u"New Person button to add a new name."_s);
    EXPECT_EQ(messages.shown()[0].title, u"Tessarine"_s);
    EXPECT_EQ(messages.shown()[0].buttons, ui::MsgButtons::Ok);
}

}
}
