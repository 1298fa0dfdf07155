#include "transactions/person_lists.h"
#include "transactions/receipt_views.h"
#include "transactions_fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <memory>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {
namespace {

using testing::TransactionsFixture;

QStringList entries(const QAbstractItemModel& list)
{
    QStringList texts;
    for (int row = 0; row < list.rowCount(); ++row)
        texts.append(list.index(row, 0).data().toString());
    return texts;
}

class PersonListsTest : public TransactionsFixture {
protected:
    // Lists the persons on one tab alone, as the List Edits grid's save does for each.
    void listOn(ReceiptPage& page) { PersonListing().listOn(page); }
    void listOn(DispositionPage& page) { PersonListing().listOn(page); }

    const data::PersonLists& lists() const { return m_data.personLists(); }

    // Lists the persons on the Receipt tab again and checks that its lists and table are
    // what a listing into empty ones gives, Null texts as Null; returns that listing's table.
    data::PersonTable expectReloadAsFreshLoad(const char* what)
    {
        listOn(*m_receipt);
        const data::PersonTable reloaded = m_receipt->personTable();
        const QStringList reloadedNames = entries(lists().receiptNames);

        m_receipt->personTable().clear();
        const auto fresh = std::make_unique<data::PersonLists>(m_data);
        fresh->persons.refill();
        listOn(*m_receipt);
        const data::PersonTable& freshTable = m_receipt->personTable();
        EXPECT_EQ(reloaded, freshTable) << what;
        for (qsizetype row = 0; row < std::min(freshTable.size(), reloaded.size()); ++row) {
            for (std::size_t column = 1; column < freshTable[row].texts().size(); ++column)
                EXPECT_EQ(reloaded[row][column].isNull(), freshTable[row][column].isNull())
                    << what << " " << row << " " << column;
        }
        EXPECT_EQ(reloadedNames, entries(fresh->receiptNames)) << what;
        EXPECT_EQ(entries(lists().businessNames), entries(fresh->businessNames)) << what;
        return freshTable;
    }
};

TEST_F(PersonListsTest, ListsAndTablesFollowThePersonOrder)
{
    // In order: a row with neither name nor business, a first name alone, a business
    // alone, two names that sort otherwise as entries, a last name alone, two equal names.
    run(u"Insert into Person (SeqKey, lastName, firstName, BusName, Street1, LicenseNo) values "
        u"(1, 'Zimmer', 'Bo', 'acme', '1 Elm', 'L1'),"
        u"(2, 'Zimmer', 'Bo', null, '2 Elm', null),"
        u"(3, null, 'ann', '', null, ''),"
        u"(4, '', null, 'Baker Guns', '4 Elm', ''),"
        u"(5, null, null, '  ', '5 Elm', ''),"
        u"(6, 'adams', null, 'Zed Co', '', ''),"
        u"(7, 'Ab', 'X', '', '', ''),"
        u"(8, 'Ab C', 'A', '', '', '')"_s);
    reopenPersons();
    m_receipt->nameCombo()->setShownText(u"Zimmer, Bo"_s);
    m_receipt->businessNameCombo()->setShownText(u"Nobody Inc"_s);
    m_receipt->street1Box()->setText(u"2 Elm"_s);
    m_disposition->nameCombo()->setShownText(u"gone, person"_s);

    listOn(*m_receipt);
    listOn(*m_disposition);

    EXPECT_EQ(entries(lists().receiptNames),
              (QStringList{u", ann"_s, u"Ab, X"_s, u"Ab C, A"_s, u"adams, "_s, u"Zimmer, Bo"_s,
                           u"Zimmer, Bo"_s}));
    EXPECT_EQ(entries(lists().dispositionNames),
              (QStringList{u", ann"_s, u"Ab C, A"_s, u"Ab, X"_s, u"adams, "_s, u"Zimmer, Bo"_s,
                           u"Zimmer, Bo"_s}));
    EXPECT_EQ(entries(lists().businessNames),
              (QStringList{u"acme"_s, u"Baker Guns"_s, u"Zed Co"_s}));
    for (const QComboBox* combo :
         {m_receipt->businessNameCombo(), m_disposition->businessNameCombo()})
        EXPECT_EQ(combo->model(), &lists().businessNames);

    const data::PersonTable expected = {
        {},
        {{u""_s, u""_s, u""_s, u"  "_s, u"5 Elm"_s, u""_s}},
        {{u""_s, u""_s, u"ann"_s, u""_s, u""_s, u""_s}},
        {{u""_s, u""_s, u""_s, u"Baker Guns"_s, u"4 Elm"_s, u""_s}},
        {{u""_s, u"Ab"_s, u"X"_s, u""_s, u""_s, u""_s}},
        {{u""_s, u"Ab C"_s, u"A"_s, u""_s, u""_s, u""_s}},
        {{u""_s, u"adams"_s, u""_s, u"Zed Co"_s, u""_s, u""_s}},
        {{u""_s, u"Zimmer"_s, u"Bo"_s, u""_s, u"2 Elm"_s, u""_s}},
        {{u""_s, u"Zimmer"_s, u"Bo"_s, u"acme"_s, u"1 Elm"_s, u"L1"_s}},
    };
    EXPECT_EQ(m_receipt->personTable(), expected);
    EXPECT_EQ(m_disposition->personTable(), expected);

    // The shown texts stay, listed or not, no entry is selected, and the position is that
    // of the person the tab's view names: none while the tabs show no row.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_receipt->nameCombo()->currentText(), u"Zimmer, Bo"_s);
    EXPECT_EQ(m_receipt->businessNameCombo()->currentText(), u"Nobody Inc"_s);
    EXPECT_EQ(m_disposition->nameCombo()->currentText(), u"gone, person"_s);
    EXPECT_EQ(m_receipt->nameCombo()->currentIndex(), -1);
    EXPECT_EQ(m_disposition->businessNameCombo()->currentIndex(), -1);
    EXPECT_EQ(m_receipt->personPosition(), -1);
    EXPECT_EQ(m_disposition->personPosition(), -1);

    // A receipt of the first Zimmer, Bo: the position follows its row when the order changes.
    run(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt');"
        u"Insert into Receipt (ItemSeqKey, PersonSeqKey) values (1, 2)"_s);
    loadReceipt(*m_receipt, 1);
    EXPECT_EQ(m_receipt->personPosition(), 7);
    run(u"Update Person set lastName = 'Aaron' where SeqKey = 1"_s);
    reopenPersons();
    listOn(*m_receipt);
    EXPECT_EQ(m_receipt->personPosition(), 8);
}

// Both tabs from one pass give what each tab's own load gives, positions included, and the
// Person rows are left past their last row either way.
TEST_F(PersonListsTest, OnePassForBothTabsGivesWhatTheirOwnLoadsGive)
{
    run(u"Insert into Person (SeqKey, lastName, firstName, BusName) values "
        u"(1, 'Ab', 'X', 'Zed Co'), (2, 'Ab C', 'A', null), (3, null, null, 'acme'), (4, 'Ab', "
        u"'X', '');"
        u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt');"
        u"Insert into Receipt (ItemSeqKey, PersonSeqKey) values (1, 4);"
        u"Insert into Disposition (ItemSeqKey, PersonSeqKey) values (1, 2)"_s);
    reopenPersons();
    loadReceipt(*m_receipt, 1);
    loadDisposition(*m_disposition, 1);
    struct Loaded {
        QStringList recNames, dispNames, busNames;
        data::PersonTable recTable, dispTable;
        qint16 recPosition, dispPosition;
        qint64 personKey;
        bool operator==(const Loaded&) const = default;
    };
    const auto loaded = [&] {
        return Loaded{entries(lists().receiptNames),   entries(lists().dispositionNames),
                      entries(lists().businessNames),  m_receipt->personTable(),
                      m_disposition->personTable(),    m_receipt->personPosition(),
                      m_disposition->personPosition(), currentPersonKey()};
    };
    listOn(*m_receipt);
    listOn(*m_disposition);
    const Loaded separately = loaded();
    EXPECT_EQ(separately.recPosition, 2);
    EXPECT_EQ(separately.dispPosition, 4);
    EXPECT_EQ(separately.personKey, -1);

    m_receipt->personTable().clear();
    m_disposition->personTable() = {};
    m_receipt->setPersonPosition(0);
    m_disposition->setPersonPosition(0);
    m_data.persons->moveFirst();
    listPersons(*m_receipt, *m_disposition);
    EXPECT_EQ(loaded(), separately);
}

// A reload after rows changed gives what a load into empty lists gives, Null texts as Null:
// a row added between others, a text changed, Null and "" swapped, a letter's case.
TEST_F(PersonListsTest, AReloadTakesEveryRowAsStoredNow)
{
    run(u"Insert into Person (SeqKey, lastName, firstName, BusName, Street1, LicenseNo) values "
        u"(1, 'Adams', 'Al', null, '1 Elm', ''), (2, 'Baker', 'Bo', 'B Co', '2 Elm', 'L2'),"
        u"(3, 'Clark', 'Cy', '', null, 'L3'), (4, 'Dürr', 'Di', '', '4 Elm', '')"_s);
    reopenPersons();
    listOn(*m_receipt);
    run(u"Insert into Person (SeqKey, lastName, firstName, BusName, Street1, LicenseNo) values "
        u"(5, 'Bell', 'Ed', 'E Co', '5 Elm', '');"
        u"Update Person set BusName = '', Street1 = '1 Oak' Where SeqKey = 1;"
        u"Update Person set Street1 = '2 Oak' Where SeqKey = 2;"
        u"Update Person set Street1 = '' Where SeqKey = 3;"
        u"Update Person set LicenseNo = null, lastName = 'dürr' Where SeqKey = 4"_s);
    reopenPersons();
    const data::PersonTable fresh = expectReloadAsFreshLoad("reopened");
    EXPECT_EQ(fresh[5][1], u"dürr"_s);
}

// The same for the same copy: rows changed and added through it, an entry set by hand over
// an unchanged row, the rows read again, and another recordset of the same rows.
TEST_F(PersonListsTest, AReloadOfTheSameCopyTakesEveryRowAsStoredNow)
{
    run(u"Insert into Person (SeqKey, lastName, firstName, BusName, Street1, LicenseNo) values "
        u"(1, 'Adams', 'Al', null, '1 Elm', ''), (2, 'Baker', 'Bo', 'B Co', '2 Elm', 'L2'),"
        u"(3, 'Clark', 'Cy', '', null, 'L3'), (4, 'Dürr', 'Di', '', '4 Elm', '')"_s);
    reopenPersons();
    listOn(*m_receipt);

    db::Recordset& persons = *m_data.persons;
    const auto change = [&](int position, const QString& field, const db::Value& value) {
        persons.setAbsolutePosition(position);
        persons.setField(field, value);
        persons.update();
    };
    change(1, u"BusName"_s, db::Value(u""_s));
    change(2, u"Street1"_s, db::Value(u"2 Oak"_s));
    change(3, u"Street1"_s, db::Value(u""_s));
    change(4, u"LicenseNo"_s, db::Value());
    change(4, u"lastName"_s, db::Value(u"dürr"_s));
    persons.addNew();
    persons.setField(u"lastName"_s, db::Value(u"Bell"_s));
    persons.setField(u"Street1"_s, db::Value(u"5 Elm"_s));
    persons.update();
    data::PersonTable fresh = expectReloadAsFreshLoad("changed through the copy");
    EXPECT_EQ(fresh[5][1], u"Bell"_s);
    EXPECT_EQ(fresh[4][1], u"dürr"_s);
    // What did not change is not made again.
    listOn(*m_receipt);
    EXPECT_EQ(m_receipt->personTable()[2][1].constData(), fresh[2][1].constData());

    m_receipt->personTable()[3].setText(4, u"set by hand"_s);
    m_receipt->personTable()[4].setText(5, u"L4"_s);
    fresh = expectReloadAsFreshLoad("set by hand");
    EXPECT_EQ(fresh[3][4], u""_s);

    persons.requery();
    expectReloadAsFreshLoad("requeried");
    run(u"Update Person set Street1 = '3 Oak' Where SeqKey = 3"_s);
    persons.requery();
    fresh = expectReloadAsFreshLoad("read again");
    EXPECT_EQ(fresh[4][4], u"3 Oak"_s);

    // Two recordsets read alike, the second after a change: none of the first's rows is the
    // second's.
    for (const char* what : {"a first recordset", "another recordset"}) {
        run(u"Update Person set firstName = firstName || 'x' Where SeqKey = 2"_s);
        m_data.persons = std::make_unique<db::Recordset>();
        reopenPersons();
        fresh = expectReloadAsFreshLoad(what);
    }
    EXPECT_EQ(fresh[2][2], u"Boxx"_s);
}

// The lists are refilled, not added to, and an empty table gives row 0 alone.
// Only blanks make a last name or a business name blank; a tab or a line break is text.
TEST_F(PersonListsTest, OnlyBlanksMakeANameOrBusinessBlank)
{
    run(u"Insert into Person (SeqKey, lastName, firstName, BusName) values "
        u"(1, '   ', null, '   '),"
        u"(2, char(9), null, char(10))"_s);
    reopenPersons();
    listOn(*m_receipt);
    EXPECT_EQ(entries(lists().receiptNames), QStringList{u"\t, "_s});
    EXPECT_EQ(entries(lists().businessNames), QStringList{u"\n"_s});
}

TEST_F(PersonListsTest, AnEmptyPersonTableEmptiesTheLists)
{
    run(u"Insert into Person (SeqKey, lastName, firstName, BusName) values (1, 'Cole', 'Dan', 'Co')"_s);
    reopenPersons();
    listOn(*m_receipt);
    listOn(*m_receipt);
    EXPECT_EQ(entries(lists().receiptNames), QStringList{u"Cole, Dan"_s});

    run(u"Delete from Person"_s);
    reopenPersons();
    listOn(*m_receipt);
    listOn(*m_disposition);
    EXPECT_EQ(m_receipt->nameCombo()->count(), 0);
    EXPECT_EQ(m_receipt->businessNameCombo()->count(), 0);
    EXPECT_EQ(m_disposition->nameCombo()->count(), 0);
    EXPECT_EQ(m_receipt->personTable(), data::PersonTable(1));
    EXPECT_EQ(m_disposition->personTable(), data::PersonTable(1));
    EXPECT_EQ(m_receipt->personPosition(), -1);
    EXPECT_EQ(m_disposition->personPosition(), -1);
}

// The loads trap nothing: without the Person rows the failure reaches the caller.
TEST_F(PersonListsTest, AClosedPersonRecordsetReachesTheCaller)
{
    m_data.persons->close();
    EXPECT_ANY_THROW(listOn(*m_receipt));
    m_data.persons.reset();
    EXPECT_ANY_THROW(listOn(*m_disposition));
}

}
}
