#include "data/list_models_fixture.h"
#include "data/person_lists.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

#include <QPersistentModelIndex>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace tessarine::data {
namespace {

using testing::ListModelsFixture;
using Entry = PersonListModel::Entry;

const QString PersonsQuery =
    u"Select * from Person Order By lastName, firstName, BusName, SeqKey"_s;

QStringList shown(const QAbstractItemModel& list)
{
    QStringList texts;
    for (int row = 0; row < list.rowCount(); ++row)
        texts.append(list.data(list.index(row, 0), Qt::EditRole).toString());
    return texts;
}

// The persons' lists of the collection data, each under a model tester.
class PersonListModelTest : public ListModelsFixture {
protected:
    void SetUp() override
    {
        ListModelsFixture::SetUp();
        watch(m_lists.persons);
        watch(m_lists.receiptNames);
        watch(m_lists.dispositionNames);
        watch(m_lists.businessNames);
    }

    db::Recordset& openPersons(const QString& sql = PersonsQuery)
    {
        return open(m_data.persons, sql);
    }

    // The rows are what a refill into an empty model gives.
    void expectAsFresh()
    {
        PersonListModel fresh(m_data);
        fresh.refill();
        const PersonListModel& persons = m_lists.persons;
        ASSERT_EQ(persons.rowCount(), fresh.rowCount());
        for (int row = 0; row < fresh.rowCount(); ++row) {
            for (const Entry entry : {Entry::Name, Entry::BusinessName}) {
                EXPECT_EQ(persons.entryAt(row, entry), fresh.entryAt(row, entry)) << row;
                EXPECT_EQ(persons.entryAt(row, entry).isNull(), fresh.entryAt(row, entry).isNull())
                    << row;
            }
        }
    }

    PersonLists m_lists{m_data};
};

// A person gives a name entry unless the last name is blank and the first name empty (a first
// name of blanks is still one), and a business name unless it is blank; texts stay as stored.
// The receipt's names follow the persons' order, the disposition's names and the business names
// are sorted as the sorted combos sort, equal entries in the persons' order.
TEST_F(PersonListModelTest, EntriesFollowTheRulesAndTheirOrders)
{
    run(u"Insert into Person (SeqKey, lastName, firstName, BusName) values "
        u"(1, 'Zimmer', 'Bo', 'acme'), (2, 'Zimmer', 'Bo', NULL), (3, NULL, 'ann', ''),"
        u"(4, '', NULL, 'Baker Guns'), (5, NULL, NULL, '  '), (6, 'adams', NULL, 'Zed Co'),"
        u"(7, 'Ab', 'X', ''), (8, 'Ab C', 'A', ''), (9, '  ', '  ', 'Édith Arms'),"
        u"(10, 'émile', 'Z', 'edith arms')"_s);
    db::Recordset& persons = openPersons();
    m_lists.persons.refill();

    EXPECT_EQ(m_lists.persons.rowCount(), 10);
    EXPECT_EQ(shown(m_lists.receiptNames),
              (QStringList{u", ann"_s, u"  ,   "_s, u"Ab, X"_s, u"Ab C, A"_s, u"adams, "_s,
                           u"Zimmer, Bo"_s, u"Zimmer, Bo"_s, u"émile, Z"_s}));
    EXPECT_EQ(shown(m_lists.dispositionNames),
              (QStringList{u"  ,   "_s, u", ann"_s, u"Ab C, A"_s, u"Ab, X"_s, u"adams, "_s,
                           u"Zimmer, Bo"_s, u"Zimmer, Bo"_s, u"émile, Z"_s}));
    EXPECT_EQ(
        shown(m_lists.businessNames),
        (QStringList{u"acme"_s, u"Baker Guns"_s, u"edith arms"_s, u"Zed Co"_s, u"Édith Arms"_s}));
    // Zimmer, Bo without a business (person 2) comes before the one with it (person 1), and so
    // does a namesake who comes in between them.
    const QAbstractProxyModel& names = m_lists.dispositionNames;
    const auto personsNamed = [&](const QString& name) {
        std::vector<int> rows;
        for (int row = 0; row < names.rowCount(); ++row) {
            if (names.index(row, 0).data().toString() == name)
                rows.push_back(names.mapToSource(names.index(row, 0)).row());
        }
        return rows;
    };
    EXPECT_EQ(personsNamed(u"Zimmer, Bo"_s), (std::vector<int>{7, 8}));
    run(u"Insert into Person (SeqKey, lastName, firstName) values (11, 'Zimmer', 'Bo')"_s);
    persons.requery();
    m_lists.persons.refill();
    EXPECT_EQ(personsNamed(u"Zimmer, Bo"_s), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(m_lists.persons.entryAt(9, Entry::BusinessName), u"acme"_s);

    const PersonListModel& model = m_lists.persons;
    EXPECT_FALSE(model.data(model.index(0)).isValid());
    EXPECT_EQ(model.data(model.index(9)).toString(), u"Zimmer, Bo"_s);
    EXPECT_EQ(model.data(model.index(9), PersonListModel::BusinessNameRole).toString(), u"acme"_s);
    EXPECT_FALSE(model.data(model.index(8), PersonListModel::BusinessNameRole).isValid());
    EXPECT_TRUE(persons.eof() && !persons.bof());

    run(u"Delete from Person"_s);
    persons.requery();
    m_lists.persons.refill();
    for (const QAbstractItemModel* list : std::initializer_list<const QAbstractItemModel*>{
             &m_lists.persons, &m_lists.receiptNames, &m_lists.dispositionNames,
             &m_lists.businessNames})
        EXPECT_EQ(list->rowCount(), 0);
}

// A refill after a few persons changed takes every other person's texts again and moves just
// the rows that changed, so the lists keep their place on the others; many changes reset the
// lists, and none say nothing.
TEST_F(PersonListModelTest, ARefillMovesOnlyThePersonsWhoChanged)
{
    run(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
        u"Insert into Person (SeqKey, lastName, firstName, BusName) "
        u"SELECT i, printf('Last%03d', i * 2), 'First', "
        u"CASE WHEN i % 3 = 0 THEN 'Shop ' || i END FROM n"_s);
    db::Recordset& persons = openPersons();
    PersonListModel& model = m_lists.persons;
    model.refill();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const QPersistentModelIndex lastName = m_lists.dispositionNames.index(199, 0);
    ASSERT_EQ(lastName.data().toString(), u"Last400, First"_s);

    const struct {
        const char* what;
        const char16_t* sql;
        int inserted;
        int removed;
        int changed;
        bool resets;
    } cases[] = {
        {"one added", u"Insert into Person (SeqKey, lastName) values (201, 'Last011')", 1, 0, 0,
         false},
        {"a run of three added",
         u"Insert into Person (SeqKey, lastName, firstName) values (202, 'Last101', 'A'), "
         u"(203, 'Last101', 'B'), (204, 'Last101', 'C')",
         1, 0, 0, false},
        {"two far apart added",
         u"Insert into Person (SeqKey, lastName) values (205, 'Last000'), (206, 'Last999')", 2, 0,
         0, false},
        {"one changed in place", u"Update Person set BusName = 'New Co' Where SeqKey = 50", 0, 0, 1,
         false},
        {"one renamed to the other end", u"Update Person set lastName = 'Last399' Where SeqKey = 2",
         1, 1, 0, false},
        {"one removed", u"Delete from Person Where SeqKey = 100", 0, 1, 0, false},
        {"the first and the last removed", u"Delete from Person Where SeqKey in (205, 206)", 0, 2,
         0, false},
        {"none changed", u"Select 1", 0, 0, 0, false},
        {"many changed", u"Update Person set firstName = 'Other' Where SeqKey % 2 = 0", 0, 0, 0,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        inserted.clear();
        removed.clear();
        changed.clear();
        reset.clear();
        run(QString::fromUtf16(c.sql));
        persons.requery();
        model.refill();
        EXPECT_EQ(inserted.count(), c.inserted);
        EXPECT_EQ(removed.count(), c.removed);
        EXPECT_EQ(changed.count(), c.changed);
        EXPECT_EQ(reset.count(), c.resets ? 1 : 0);
        expectAsFresh();
        if (!c.resets) {
            EXPECT_EQ(lastName.data().toString(), u"Last400, First"_s);
        }
        EXPECT_TRUE(persons.eof());
    }
}

// A refill traps nothing: without the persons' copy, or without a column it reads, it fails and
// the lists stay as they were.
TEST_F(PersonListModelTest, AFailingRefillLeavesTheListsAsTheyWere)
{
    run(u"Insert into Person (SeqKey, lastName, firstName) values (1, 'Ab', 'X')"_s);
    openPersons();
    m_lists.persons.refill();
    openPersons(u"Select SeqKey, lastName from Person"_s);
    EXPECT_THROW(m_lists.persons.refill(), db::DbError);
    m_data.persons.reset();
    EXPECT_THROW(m_lists.persons.refill(), db::DbError);
    EXPECT_EQ(shown(m_lists.receiptNames), QStringList{u"Ab, X"_s});
}

}
}
