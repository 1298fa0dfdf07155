/*
 * Tests how loadReceipt and loadDisposition fill the Receipt and Disposition pages from the
 * qryReceipts and qryDispositions views for an item key, and the snapshot each page keeps of what
 * it showed. SetUp stores three firearms and two persons: Baker with every field filled, and Able
 * with mostly empty or Null fields. Each test inserts receipt or disposition rows, loads an item
 * and checks the named controls, the snapshot and personPosition. personPosition is the person's
 * place in the persons recordset counted from 1, where Able is 1 and Baker 2, or -1 for no person.
 * A Null date is kept in a snapshot as 01/01/1900, the noDate value.
 */
#include "transactions/field_states.h"
#include "transactions/receipt_views.h"
#include "transactions_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {
namespace {

using testing::TransactionsFixture;

// What a snapshot holds for a Null date.
const QDateTime noDate(QDate(1900, 1, 1), QTime(0, 0));

class ReceiptViewsTest : public TransactionsFixture {
protected:
    void SetUp() override
    {
        TransactionsFixture::SetUp();
        run(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt'), (2, 'Ruger'), "
            u"(3, 'Walther');"
            u"Insert into Person (SeqKey, lastName, firstName, MI, BusName, Street1, Street2, "
            u"City, "
            u"State, Zip, LicenseNo, nonlicenseID, nonLicenseDOB, AlienResidenceDoc) values "
            u"(1, 'Baker', 'Ann', 'Q', 'Baker Guns', '1 Elm', 'Apt 2', 'Dover', 'DE', '19901', "
            u"'LIC-1', 'Driver', '1960-02-03 00:00:00', 'I-551'),"
            u"(2, 'Able', 'Al', '', '', '9 Oak', '', '', '', '', '', '', null, '')"_s);
        // Reopens the persons recordset over the rows just inserted, since personPosition is
        // counted in it.
        reopenPersons();
    }

    // The name must belong to a child of that widget type on the page.
    QString comboText(QWidget* page, const QString& name) const
    {
        return page->findChild<QComboBox*>(name)->currentText();
    }
    QString boxText(QWidget* page, const QString& name) const
    {
        return page->findChild<QLineEdit*>(name)->text();
    }
};

TEST_F(ReceiptViewsTest, AReceiptShowsItsRowAndPerson)
{
    // The second receipt has a Null date and a price of 10, so the second load checks the noDate
    // path.
    run(u"Insert into Receipt (ItemSeqKey, PersonSeqKey, Date, purchPrice) values "
        u"(1, 1, '2005-04-30 15:15:22', 125.5), (2, 2, null, 10)"_s);
    loadReceipt(*m_receipt, 1);

    QWidget* page = m_receipt.get();
    EXPECT_EQ(boxText(page, u"txtPurchPrice"_s), u"125.5"_s);
    EXPECT_EQ(m_receipt->datePicker()->value(), QDateTime(QDate(2005, 4, 30), QTime(15, 15, 22)));
    EXPECT_EQ(comboText(page, u"ComboRecName"_s), u"Baker, Ann"_s);
    EXPECT_EQ(comboText(page, u"ComboRecBusName"_s), u"Baker Guns"_s);
    EXPECT_EQ(boxText(page, u"txtRecLic"_s), u"LIC-1"_s);
    EXPECT_EQ(boxText(page, u"txtRecStreet1"_s), u"1 Elm"_s);
    EXPECT_EQ(boxText(page, u"txtRecStreet2"_s), u"Apt 2"_s);
    EXPECT_EQ(comboText(page, u"ComboRecCity"_s), u"Dover"_s);
    EXPECT_EQ(comboText(page, u"ComboRecState"_s), u"DE"_s);
    EXPECT_EQ(comboText(page, u"ComboRecZip"_s), u"19901"_s);

    // The snapshot is held by reference, so the checks after the next load read it as that load
    // left it.
    const ReceiptSnapshot& snapshot = m_receipt->snapshot();
    EXPECT_EQ(snapshot.name, u"Baker, Ann"_s);
    EXPECT_EQ(snapshot.licenceNumber, u"LIC-1"_s);
    EXPECT_EQ(snapshot.businessName, u"Baker Guns"_s);
    EXPECT_EQ(snapshot.price, u"125.5"_s);
    EXPECT_EQ(snapshot.street1, u"1 Elm"_s);
    EXPECT_EQ(snapshot.street2, u"Apt 2"_s);
    EXPECT_EQ(snapshot.city, u"Dover"_s);
    EXPECT_EQ(snapshot.state, u"DE"_s);
    EXPECT_EQ(snapshot.zip, u"19901"_s);
    EXPECT_EQ(snapshot.date, QDateTime(QDate(2005, 4, 30), QTime(15, 15, 22)));
    // Baker is the second row of the persons recordset, after Able.
    EXPECT_EQ(m_receipt->personPosition(), 2);
    EXPECT_TRUE(m_data.receiptView->isOpen());

    // The next item's row replaces all of it; a missing date is remembered as 01/01/1900.
    loadReceipt(*m_receipt, 2);
    EXPECT_EQ(comboText(page, u"ComboRecName"_s), u"Able, Al"_s);
    EXPECT_EQ(comboText(page, u"ComboRecBusName"_s), QString());
    EXPECT_EQ(m_receipt->datePicker()->value(), std::nullopt);
    EXPECT_EQ(snapshot.date, noDate);
    EXPECT_EQ(snapshot.price, u"10"_s);
    EXPECT_EQ(m_receipt->personPosition(), 1);
}

TEST_F(ReceiptViewsTest, AReceiptWithoutPersonOrPrice)
{
    // The receipt has no person key, no price and no date. The price shows as "0", the name and
    // street stay empty, and personPosition is -1.
    run(u"Insert into Receipt (ItemSeqKey, Date) values (1, null)"_s);
    loadReceipt(*m_receipt, 1);
    QWidget* page = m_receipt.get();
    EXPECT_EQ(boxText(page, u"txtPurchPrice"_s), u"0"_s);
    EXPECT_EQ(comboText(page, u"ComboRecName"_s), QString());
    EXPECT_EQ(boxText(page, u"txtRecStreet1"_s), QString());
    const ReceiptSnapshot& snapshot = m_receipt->snapshot();
    EXPECT_EQ(snapshot.price, u"0"_s);
    EXPECT_EQ(snapshot.name, QString());
    EXPECT_EQ(snapshot.licenceNumber, QString());
    EXPECT_EQ(snapshot.date, noDate);
    EXPECT_EQ(m_receipt->personPosition(), -1);

    // A row that names no person is not the first person without any of the four texts.
    run(u"Insert into Person (SeqKey, lastName, firstName, BusName, Street1, LicenseNo) values "
        u"(3, '', '', '', '', '')"_s);
    // A person whose texts are all empty must still not match a receipt with a Null person key.
    reopenPersons();
    loadReceipt(*m_receipt, 1);
    EXPECT_EQ(m_receipt->personPosition(), -1);
}

TEST_F(ReceiptViewsTest, AnItemWithoutReceiptClearsTheTabAndKeepsTheRest)
{
    run(u"Insert into Receipt (ItemSeqKey, PersonSeqKey, Date, purchPrice) values "
        u"(1, 1, '2005-04-30 15:15:22', 125.5)"_s);
    loadReceipt(*m_receipt, 1);
    const ReceiptSnapshot before = m_receipt->snapshot();

    // Item 3 has no receipt: the view holds no rows, the controls clear and the name combo is
    // disabled. The snapshot and personPosition keep item 1's values.
    loadReceipt(*m_receipt, 3);
    EXPECT_EQ(m_data.receiptView->recordCount(), 0);
    EXPECT_EQ(comboText(m_receipt.get(), u"ComboRecName"_s), QString());
    EXPECT_EQ(boxText(m_receipt.get(), u"txtPurchPrice"_s), QString());
    EXPECT_EQ(m_receipt->datePicker()->value(), std::nullopt);
    EXPECT_FALSE(m_receipt->findChild<QWidget*>(u"ComboRecName"_s)->isEnabled());
    EXPECT_EQ(m_receipt->snapshot().name, before.name);
    EXPECT_EQ(m_receipt->snapshot().price, u"125.5"_s);
    EXPECT_EQ(m_receipt->snapshot().date, before.date);
    EXPECT_EQ(m_receipt->personPosition(), 2);
}

// The fields open only for a user who may change data, and before the row is shown: the
// person choice opens, the rest waits for the texts of this load.
TEST_F(ReceiptViewsTest, LoadingEnablesThePersonChoiceAboveReadOnly)
{
    run(u"Insert into Receipt (ItemSeqKey, PersonSeqKey) values (1, 1)"_s);
    // Only the stored level "2" opens fields; "1" leaves them all closed.
    for (const QString& level : {u"1"_s, u"2"_s}) {
        SCOPED_TRACE(level.toStdString());
        // A new page for each level, so one level's enabled controls do not carry over to the
        // next.
        ReceiptPage page(nullptr, m_session, m_data, m_shownItem);
        // The access level is set after the page is built and before its first load.
        m_session.setAccessLevel(data::accessLevelFromStored(db::Value(level)));
        loadReceipt(page, 1);
        EXPECT_EQ(page.nameCombo()->isEnabled(), level == u"2");
        EXPECT_FALSE(page.priceBox()->isEnabled());
        // The second load of the same item is what opens the price box.
        loadReceipt(page, 1);
        EXPECT_EQ(page.priceBox()->isEnabled(), level == u"2");
    }
}

TEST_F(ReceiptViewsTest, NameTextsAndTheirRememberedForm)
{
    struct Case {
        const char16_t* last;  // nullptr: Null
        const char16_t* first;
        const char16_t* busName;
        const char16_t* shown;
        const char16_t* remembered;
    };
    // The shown name is "last, first" with Null read as empty. The remembered form drops trailing
    // blanks: Baker with a Null first name shows "Baker, " but is remembered as "Baker,". A row
    // with only a business name shows no name.
    const Case cases[] = {
        {u"Baker", nullptr, u"", u"Baker, ", u"Baker,"},
        {nullptr, u"Ann", u"", u", Ann", u", Ann"},
        // A last name of blanks shows as none.
        {u"   ", u"Ann", u"", u", Ann", u", Ann"},
        // Only blanks make a part blank: a tab is a last name.
        {u"\t", u"Ann", u"", u"\t, Ann", u"\t, Ann"},
        {u"", u"", u"Gun Shop", u"", u""},
        {nullptr, nullptr, u"Gun Shop", u"", u""},
        // Would split at the stored comma.
        {u"Baker, Jr", u"Ann", u"", u"Baker, Jr, Ann", u"Baker, Jr, Ann"},
        // Is remembered without the first name's trailing blank.
        {u"Baker", u"Ann ", u"", u"Baker, Ann ", u"Baker, Ann"},
    };
    // The receipt points at person key 5, which each case deletes and stores again with its own
    // texts.
    run(u"Delete from Person; Insert into Receipt (ItemSeqKey, PersonSeqKey) values (1, 5)"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.shown).toStdString());
        run(u"Delete from Person"_s);
        db::Connection& connection = main();
        // A null pointer in a case binds a database Null for that name part.
        connection.execute(u"Insert into Person (SeqKey, lastName, firstName, BusName, Street1, "
                           u"LicenseNo) values (5, ?, ?, ?, '1 Elm', '')"_s,
                           {c.last ? db::Value(QString::fromUtf16(c.last)) : db::Value(),
                            c.first ? db::Value(QString::fromUtf16(c.first)) : db::Value(),
                            db::Value(QString::fromUtf16(c.busName))});
        // Drops the last lookup's pending change, which would land on the new row.
        reopenPersons();
        loadReceipt(*m_receipt, 1);
        EXPECT_EQ(m_receipt->nameCombo()->currentText(), QString::fromUtf16(c.shown));
        EXPECT_EQ(m_receipt->snapshot().name, QString::fromUtf16(c.remembered));
        // Whatever its texts, the person is the row of the receipt's key.
        EXPECT_EQ(m_receipt->personPosition(), 1);
    }
}

TEST_F(ReceiptViewsTest, ADispositionShowsTheNonLicenseeFields)
{
    run(u"Insert into Disposition (ItemSeqKey, PersonSeqKey, Date, salePrice) values "
        u"(1, 1, '2006-07-08 09:10:11', 300), (2, 2, null, null)"_s);
    // The known box is checked before this load and unchecked before the next one, and the
    // snapshot's known follows it each time.
    m_disposition->knownBox()->setChecked(true);
    loadDisposition(*m_disposition, 1);

    QWidget* page = m_disposition.get();
    EXPECT_EQ(boxText(page, u"txtSalesPrice"_s), u"300"_s);
    EXPECT_EQ(m_disposition->datePicker()->value(), QDateTime(QDate(2006, 7, 8), QTime(9, 10, 11)));
    // The date of birth comes from the person's nonLicenseDOB.
    EXPECT_EQ(m_disposition->dateOfBirthPicker()->value(),
              QDateTime(QDate(1960, 2, 3), QTime(0, 0)));
    EXPECT_EQ(comboText(page, u"ComboDispName"_s), u"Baker, Ann"_s);
    EXPECT_EQ(comboText(page, u"ComboDispBusName"_s), u"Baker Guns"_s);
    EXPECT_EQ(comboText(page, u"ComboDispID"_s), u"Driver"_s);
    EXPECT_EQ(comboText(page, u"ComboDispAlienRes"_s), u"I-551"_s);
    EXPECT_EQ(boxText(page, u"txtDispLic"_s), u"LIC-1"_s);
    EXPECT_EQ(comboText(page, u"ComboDispZip"_s), u"19901"_s);

    const DispositionSnapshot& snapshot = m_disposition->snapshot();
    EXPECT_EQ(snapshot.name, u"Baker, Ann"_s);
    EXPECT_EQ(snapshot.price, u"300"_s);
    EXPECT_EQ(snapshot.identification, u"Driver"_s);
    EXPECT_EQ(snapshot.alienDocument, u"I-551"_s);
    EXPECT_EQ(snapshot.street2, u"Apt 2"_s);
    EXPECT_EQ(snapshot.date, QDateTime(QDate(2006, 7, 8), QTime(9, 10, 11)));
    EXPECT_EQ(snapshot.dateOfBirth, QDateTime(QDate(1960, 2, 3), QTime(0, 0)));
    EXPECT_TRUE(snapshot.known);
    EXPECT_EQ(m_disposition->personPosition(), 2);

    m_disposition->knownBox()->setChecked(false);
    // Able has no date of birth, no identification and a Null sale price. The price shows as "0"
    // and both snapshot dates become noDate.
    loadDisposition(*m_disposition, 2);
    EXPECT_EQ(boxText(page, u"txtSalesPrice"_s), u"0"_s);
    EXPECT_EQ(m_disposition->datePicker()->value(), std::nullopt);
    EXPECT_EQ(m_disposition->dateOfBirthPicker()->value(), std::nullopt);
    EXPECT_EQ(snapshot.date, noDate);
    EXPECT_EQ(snapshot.dateOfBirth, noDate);
    EXPECT_EQ(snapshot.identification, QString());
    EXPECT_FALSE(snapshot.known);
    EXPECT_EQ(m_disposition->personPosition(), 1);

    // Item 3 has no disposition: the identification combo clears, but personPosition and the
    // snapshot price stay as item 2 left them.
    loadDisposition(*m_disposition, 3);
    EXPECT_EQ(comboText(page, u"ComboDispID"_s), QString());
    EXPECT_EQ(m_disposition->personPosition(), 1);
    EXPECT_EQ(snapshot.price, u"0"_s);
}

// The loads trap nothing: a view that will not open reaches the caller, the tab as it was.
TEST_F(ReceiptViewsTest, AViewThatWillNotOpenReachesTheCaller)
{
    run(u"Insert into Receipt (ItemSeqKey, PersonSeqKey) values (1, 1);"
        u"Insert into Disposition (ItemSeqKey, PersonSeqKey) values (1, 1)"_s);
    loadReceipt(*m_receipt, 1);
    loadDisposition(*m_disposition, 1);
    // With both views dropped, the next loads throw, and the pages keep item 1's shown name and
    // personPosition.
    run(u"Drop view qryReceipts; Drop view qryDispositions"_s);
    EXPECT_ANY_THROW(loadReceipt(*m_receipt, 2));
    EXPECT_ANY_THROW(loadDisposition(*m_disposition, 2));
    EXPECT_EQ(m_receipt->nameCombo()->currentText(), u"Baker, Ann"_s);
    EXPECT_EQ(m_disposition->nameCombo()->currentText(), u"Baker, Ann"_s);
    EXPECT_EQ(m_receipt->personPosition(), 2);
}

// Only spaces count as blank: a tab or a newline makes a text count as a name, and a Null text
// counts as blank.
TEST(HasPersonNameTest, EitherTextNonBlank)
{
    EXPECT_FALSE(hasPersonName(u"   "_s, QString()));
    EXPECT_TRUE(hasPersonName(QString(), u"Gun Shop"_s));
    EXPECT_TRUE(hasPersonName(u", Ann"_s, u" "_s));
    EXPECT_TRUE(hasPersonName(u" \t "_s, QString()));
    EXPECT_TRUE(hasPersonName(QString(), u"\n"_s));
}

// The side's person is the row of its key: namesakes with the same name, street and licence
// stay apart, and a row without a person, or with a key no row has, names nobody.
TEST_F(ReceiptViewsTest, TheShownPersonIsTheRowOfTheViewsKey)
{
    // Persons 3 and 4 are identical, yet the receipt's key 4 gives position 3 and the
    // disposition's key 3 gives position 2. Receipt items 2 and 3 have a Null key and a key no
    // person has, and both give -1.
    run(u"Insert into Person (SeqKey, lastName, firstName, BusName, Street1, LicenseNo) values "
        u"(3, 'Able', 'Al', '', '9 Oak', ''), (4, 'Able', 'Al', '', '9 Oak', '');"
        u"Insert into Receipt (ItemSeqKey, PersonSeqKey) values (1, 4), (2, null), (3, 99);"
        u"Insert into Disposition (ItemSeqKey, PersonSeqKey) values (1, 3)"_s);
    reopenPersons();
    loadReceipt(*m_receipt, 1);
    loadDisposition(*m_disposition, 1);
    EXPECT_EQ(m_receipt->personPosition(), 3);
    EXPECT_EQ(m_disposition->personPosition(), 2);
    for (qint16 item : {2, 3}) {
        loadReceipt(*m_receipt, item);
        EXPECT_EQ(m_receipt->personPosition(), -1) << item;
    }
}

}
}
