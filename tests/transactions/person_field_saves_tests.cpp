/*
 * Tests that editing a person field on the receipt or disposition tab saves into the Person row
 * linked from that tab, even when a namesake has the very same texts. It also covers which fields
 * follow to the other tab, how typed cities join the City list, and what a missing person or a
 * refused write does. Edits go through typeInto, which sets the text and then moves the focus to
 * the tab's remove button, because the saving happens on leaving the field.
 */
#include "person_tabs_fixture.h"

#include "platform/ui/message_service.h"

using namespace Qt::StringLiterals;

namespace tessarine::transactions {
namespace {

// Item 1 bought from and sold to Ann Baker (1); item 2 bought from her namesake (2), who
// has the very same texts, and sold to Carl Dunn (3).
class PersonFieldSavesTest : public testing::PersonTabsFixture {
protected:
    void SetUp() override
    {
        PersonTabsFixture::SetUp();
        // Persons 1 and 2 differ only in their key and date of birth, so a write found in the
        // right row proves that the tab saved by key.
        loadWith(
            u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt'), (2, 'Ruger');"
            u"Insert into Person (SeqKey, lastName, firstName, BusName, Street1, Street2, "
            u"City, LicenseNo, nonlicenseID, nonLicenseDOB) values "
            u"(1, 'Baker', 'Ann', '', '1 Elm', '', 'Dover', 'LIC-1', '', '1960-02-03 00:00:00'),"
            u"(2, 'Baker', 'Ann', '', '1 Elm', '', 'Dover', 'LIC-1', '', null),"
            u"(3, 'Dunn', 'Carl', '', '5 Oak', '', '', '', '', null);"
            u"Insert into City (City) values ('Dover');"
            u"Insert into Receipt (ItemSeqKey, PersonSeqKey) values (1, 1), (2, 2);"
            u"Insert into Disposition (ItemSeqKey, PersonSeqKey) values (1, 1), (2, 3)"_s);
    }

    QString person(int key, const QString& column)
    {
        // The column name is pasted into the SQL as it is, so only plain column names may be
        // passed.
        return rows(u"Select "_s + column + u" from Person Where SeqKey = "_s
                    + QString::number(key))
            .value(0);
    }

    void typeInto(PersonTabPage* page, QLineEdit* box, const QString& text)
    {
        editAndLeave(
            box, [&] { box->setText(text); }, page->removeButton());
    }
    void typeInto(PersonTabPage* page, ui::ComboBox* combo, const QString& text)
    {
        // Combos are given text through setShownText, as typing would leave it.
        editAndLeave(
            combo, [&] { combo->setShownText(text); }, page->removeButton());
    }
};

TEST_F(PersonFieldSavesTest, EachTabWritesItsOwnPersonAmongNamesakes)
{
    selectItem(2);
    showTab(2);
    typeInto(m_receipt, m_receipt->street2Box(), u"Apt 9"_s);
    EXPECT_EQ(person(2, u"Street2"_s), u"Apt 9"_s);
    EXPECT_EQ(person(1, u"Street2"_s), QString());
    EXPECT_TRUE(m_receipt->changed());
    EXPECT_EQ(m_receipt->snapshot().street2, u"Apt 9"_s);

    // The receipt tab stays shown, so the next edit goes to item 1's person 1 and leaves person
    // 2's "Apt 9" as it was.
    selectItem(1);
    typeInto(m_receipt, m_receipt->street2Box(), u"Suite 1"_s);
    EXPECT_EQ(person(1, u"Street2"_s), u"Suite 1"_s);
    EXPECT_EQ(person(2, u"Street2"_s), u"Apt 9"_s);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(PersonFieldSavesTest, LicenceAndFirstStreetFollowToTheSamePersonOnTheOtherTab)
{
    selectItem(1);
    showTab(2);
    typeInto(m_receipt, m_receipt->licenceNumberBox(), u"LIC-9"_s);
    EXPECT_EQ(person(1, u"LicenseNo"_s), u"LIC-9"_s);
    // Item 1 is bought from and sold to person 1, so the licence shows on the disposition tab and
    // in its snapshot without a reload.
    EXPECT_EQ(m_disposition->licenceNumberBox()->text(), u"LIC-9"_s);
    EXPECT_EQ(m_disposition->snapshot().licenceNumber, u"LIC-9"_s);
    EXPECT_EQ(m_receipt->snapshot().licenceNumber, u"LIC-9"_s);

    typeInto(m_receipt, m_receipt->street1Box(), u"2 Elm"_s);
    EXPECT_EQ(person(1, u"Street1"_s), u"2 Elm"_s);
    EXPECT_EQ(m_disposition->street1Box()->text(), u"2 Elm"_s);
    EXPECT_TRUE(m_messages.texts().isEmpty());

    // Item 2 is sold to somebody else: nothing follows.
    selectItem(2);
    // Item 2's receipt person (2) is not its disposition person (3). The disposition box stays
    // empty and person 3 keeps no licence.
    typeInto(m_receipt, m_receipt->licenceNumberBox(), u"LIC-2"_s);
    EXPECT_EQ(person(2, u"LicenseNo"_s), u"LIC-2"_s);
    EXPECT_EQ(m_disposition->licenceNumberBox()->text(), QString());
    EXPECT_EQ(person(3, u"LicenseNo"_s), QString());
}

TEST_F(PersonFieldSavesTest, NothingFollowsWithoutARowOnTheOtherTab)
{
    // With no disposition row for item 1 there is no other tab to follow to.
    sql(u"Delete from Disposition Where ItemSeqKey = 1"_s);
    selectItem(1);
    showTab(2);
    typeInto(m_receipt, m_receipt->licenceNumberBox(), u"LIC-7"_s);
    EXPECT_EQ(person(1, u"LicenseNo"_s), u"LIC-7"_s);
    EXPECT_EQ(m_disposition->licenceNumberBox()->text(), QString());
}

TEST_F(PersonFieldSavesTest, TypedCitiesJoinTheListOnceAndPickedOnesNever)
{
    selectItem(1);
    showTab(3);
    // "dover" differs in case from the stored "Dover", so it is added. "Lewes" is added too, and
    // "Dover" matches exactly and adds nothing, which leaves three entries.
    typeInto(m_disposition, m_disposition->cityCombo(), u"dover"_s);
    typeInto(m_disposition, m_disposition->cityCombo(), u"Lewes"_s);
    typeInto(m_disposition, m_disposition->cityCombo(), u"Dover"_s);
    EXPECT_EQ(person(1, u"City"_s), u"Dover"_s);
    EXPECT_EQ(rows(u"Select City from City Order By rowid"_s),
              QStringList({u"Dover"_s, u"dover"_s, u"Lewes"_s}));
    // Both tabs' city combos show the new list, not only the one typed into.
    for (ui::ComboBox* combo : {m_receipt->cityCombo(), m_disposition->cityCombo()})
        EXPECT_EQ(combo->count(), 3);
    EXPECT_TRUE(m_disposition->changed());
}

TEST_F(PersonFieldSavesTest, APersonGoneShowsTheFieldsMessageOnce)
{
    selectItem(1);
    showTab(3);
    // The person is deleted behind the tab's back, so every later save finds no row.
    sql(u"Delete from Person Where SeqKey = 1"_s);
    typeInto(m_disposition, m_disposition->licenceNumberBox(), u"X"_s);
    typeInto(m_disposition, m_disposition->identificationCombo(), u"Passport"_s);
    typeInto(m_disposition, m_disposition->street2Box(), u"Y"_s);
    // Three failing edits give only two messages, one without and one with a full stop.
    EXPECT_EQ(m_messages.texts(),
              QStringList({u"Error finding current person"_s, u"Error finding current person."_s}));
    EXPECT_EQ(m_messages.shown()[0].title, u"Tessarine"_s);
}

TEST_F(PersonFieldSavesTest, ARefusedWriteShowsTheStoredValueAgain)
{
    sql(u"Create Trigger refusePerson Before Update Of Street2 On Person "
        u"Begin Select Raise(Abort, 'refused'); End"_s);
    selectItem(1);
    showTab(3);
    typeInto(m_disposition, m_disposition->street2Box(), u"Too long"_s);
    EXPECT_EQ(person(1, u"Street2"_s), QString());
    EXPECT_EQ(m_disposition->street2Box()->text(), QString());
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(PersonFieldSavesTest, TheDateOfBirthIsADayAndIsNeverCleared)
{
    selectItem(1);
    showTab(3);
    ui::NullableDatePicker* dob = m_disposition->dateOfBirthPicker();
    editAndLeave(
        dob, [&] { dob->setValue(std::nullopt); }, m_disposition->removeButton());
    EXPECT_EQ(person(1, u"nonLicenseDOB"_s), u"1960-02-03 00:00:00"_s);
    editAndLeave(
        dob, [&] { dob->setValue(QDateTime(QDate(1961, 3, 4), QTime(9, 8, 7))); },
        m_disposition->removeButton());
    // The time of day is dropped, and the date is stored at midnight.
    EXPECT_EQ(person(1, u"nonLicenseDOB"_s), u"1961-03-04 00:00:00"_s);
    // Saving the date of birth does not mark the tab as changed.
    EXPECT_FALSE(m_disposition->changed());
}

}
}
