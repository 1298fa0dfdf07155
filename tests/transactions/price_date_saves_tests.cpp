/*
 * Runs the same price and date saving tests on the Receipt tab and the Disposition tab, with each
 * SideNames entry giving the tab index, the table and the price column. SetUp stores one firearm
 * and one person, plus a receipt and a disposition with the same date and price. It then selects
 * the item and shows the chosen tab, so the page's real edit handlers run. Each test types into
 * the price box or picks a date, then moves the focus to the remove button, as a user leaving the
 * control would. It then reads the stored row back through the fixture's rows query, where Null
 * reads as "(Null)".
 */
#include "person_tabs_fixture.h"

#include "platform/db/db_error.h"
#include "platform/ui/log_capture.h"

using namespace Qt::StringLiterals;

namespace tessarine::transactions {
namespace {

// label names the side in test names and failure output; tab is the tab control index that SetUp
// shows and uses to pick the page.
struct SideNames {
    const char* label;
    int tab;
    QString table;
    QString priceField;
};

// Lets gtest print a parameter by its label alone in failure messages.
void PrintTo(const SideNames& side, std::ostream* out)
{
    *out << side.label;
}

// Gives each instantiated test its side's label, receipt or disposition, as its name suffix.
std::string sideLabel(const ::testing::TestParamInfo<SideNames>& side)
{
    return side.param.label;
}

// The tab indices must match the check in SetUp, where 2 means the receipt page and any other
// index the disposition page.
const SideNames kSides[] = {
    {"receipt", 2, u"Receipt"_s, u"purchPrice"_s},
    {"disposition", 3, u"Disposition"_s, u"salePrice"_s},
};

// Equal to the date that SetUp stores in both tables.
const QDateTime kStoredDate(QDate(2003, 5, 6), QTime(14, 30, 15));

class PriceDateSavesTest : public testing::PersonTabsFixture,
                           public ::testing::WithParamInterface<SideNames> {
protected:
    void SetUp() override
    {
        PersonTabsFixture::SetUp();
        loadWith(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt');"
                 u"Insert into Person (SeqKey, lastName, firstName) values (1, 'Baker', 'Ann');"
                 u"Insert into Receipt values (1, 1, '2003-05-06 14:30:15', 250.5);"
                 u"Insert into Disposition values (1, 1, '2003-05-06 14:30:15', 250.5)"_s);
        selectItem(1);
        showTab(GetParam().tab);
        m_page = GetParam().tab == 2 ? static_cast<PersonTabPage*>(m_receipt)
                                     : static_cast<PersonTabPage*>(m_disposition);
    }

    QString storedPrice()
    {
        // value(0) gives an empty string when the table has no row.
        return rows(u"Select "_s + GetParam().priceField + u" from "_s + GetParam().table).value(0);
    }
    QString storedDate() { return rows(u"Select Date from "_s + GetParam().table).value(0); }

    void typePrice(const QString& typed)
    {
        // The focus moves to the remove button after the text is set, so the box is left as a user
        // would leave it.
        editAndLeave(
            m_page->priceBox(), [&] { m_page->priceBox()->setText(typed); },
            m_page->removeButton());
    }
    void pickDate(const std::optional<QDateTime>& date)
    {
        editAndLeave(
            m_page->datePicker(), [&] { m_page->datePicker()->setValue(date); },
            m_page->removeButton());
    }

    PersonTabPage* m_page = nullptr;
};

// The cases run in order against the same row. Each refused text therefore expects the price left
// by the last accepted one, -12, both stored and shown in the box.
TEST_P(PriceDateSavesTest, PricesAreWrittenWhenTheirTextChanges)
{
    struct Case {
        QString typed;
        QString stored;
        QString shown;
    };
    const Case cases[] = {
        {u"250.50"_s, u"250.5"_s, u"250.5"_s},  // another form of the same amount
        {u"0"_s, u"0"_s, u"0"_s},
        {u" $1,200.1234 "_s, u"1200.1234"_s, u"1200.1234"_s},
        {u"-12"_s, u"-12"_s, u"-12"_s},
        {u"abc"_s, u"-12"_s, u"-12"_s},  // refused: the stored price stays
        {u""_s, u"-12"_s, u"-12"_s},
        {u"1.23456"_s, u"-12"_s, u"-12"_s},
        {u"1,2"_s, u"-12"_s, u"-12"_s},
    };
    // A text that is no amount is refused in silence: no box and nothing written to the log.
    const LogCapture log;
    for (const Case& c : cases) {
        typePrice(c.typed);
        EXPECT_EQ(storedPrice(), c.stored) << c.typed.toStdString();
        EXPECT_EQ(m_page->priceBox()->text(), c.shown) << c.typed.toStdString();
    }
    EXPECT_TRUE(m_messages.texts().isEmpty());
    EXPECT_EQ(log.messages(), QStringList());
    // Neither page is left marked as changed after the prices are written.
    EXPECT_FALSE(m_receipt->changed());
    EXPECT_FALSE(m_disposition->changed());
}

TEST_P(PriceDateSavesTest, AnUnchangedPriceWritesNothing)
{
    // The stored price is moved away from what the box shows. Typing the shown text again is then
    // no change, and 99 stays stored.
    sql(u"Update "_s + GetParam().table + u" Set "_s + GetParam().priceField + u" = 99"_s);
    typePrice(u"250.5"_s);
    EXPECT_EQ(storedPrice(), u"99"_s);
    EXPECT_EQ(m_page->priceBox()->text(), u"250.5"_s);
}

// The date moves to a later day at the same time of day, then back to the stored date, then is
// cleared, which stores Null and empties the picker.
TEST_P(PriceDateSavesTest, DatesKeepTheirTimeOfDayAndMaySetBack)
{
    const QDateTime later(QDate(2004, 1, 2), kStoredDate.time());
    pickDate(later);
    EXPECT_EQ(storedDate(), u"2004-01-02 14:30:15"_s);
    EXPECT_EQ(m_page->datePicker()->value(), later);

    pickDate(kStoredDate);
    EXPECT_EQ(storedDate(), u"2003-05-06 14:30:15"_s);

    pickDate(std::nullopt);
    EXPECT_EQ(storedDate(), u"(Null)"_s);
    EXPECT_EQ(m_page->datePicker()->value(), std::nullopt);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_P(PriceDateSavesTest, ARefusedDateKeepsTheStoredOne)
{
    // The trigger aborts every update of the side's table, so the date write fails. The stored
    // date must stay and no message box may appear.
    sql(u"Create Trigger refuseDate Before Update On "_s + GetParam().table
        + u" Begin Select Raise(Abort, 'refused'); End"_s);
    pickDate(QDateTime(QDate(2004, 1, 2), QTime(1, 2, 3)));
    EXPECT_EQ(storedDate(), u"2003-05-06 14:30:15"_s);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_P(PriceDateSavesTest, MoneyColumnsHoldOnlyNumbers)
{
    // The database itself refuses a text in the money column by throwing DbError, and 250.5 stays
    // stored.
    EXPECT_THROW(
        sql(u"Update "_s + GetParam().table + u" Set "_s + GetParam().priceField + u" = 'abc'"_s),
        db::DbError);
    EXPECT_EQ(storedPrice(), u"250.5"_s);
}

INSTANTIATE_TEST_SUITE_P(BothTabs, PriceDateSavesTest, ::testing::ValuesIn(kSides), sideLabel);

}
}
