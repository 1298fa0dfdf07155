#include "data/list_models_fixture.h"
#include "data/person_entries.h"

#include <QComboBox>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace tessarine::data {
namespace {

using testing::ListModelsFixture;
using Entry = PersonListModel::Entry;

// The persons in the order they were stored, so that a changed name keeps the person's row and
// reaches the views as a change of data.
const QString PersonsByKey = u"Select * from Person Order By SeqKey"_s;

struct Shown {
    QStringList entries;
    std::vector<int> persons;
    bool operator==(const Shown&) const = default;
};

Shown shown(const QAbstractProxyModel& view)
{
    Shown result;
    for (int row = 0; row < view.rowCount(); ++row) {
        result.entries.append(view.index(row, 0).data(Qt::EditRole).toString());
        result.persons.push_back(view.mapToSource(view.index(row, 0)).row());
    }
    return result;
}

// The three views of the persons, each under a model tester and shown in a combo, changed by
// refills of the persons; after each change a view shows what a sort of all the persons gives.
class PersonEntriesTest : public ListModelsFixture {
protected:
    void SetUp() override
    {
        ListModelsFixture::SetUp();
        run(u"Insert into Person (SeqKey, lastName, firstName, BusName) values "
            u"(10, 'Moss', 'Ann', 'Moss Arms'), (20, 'baker', 'Bo', NULL), "
            u"(30, 'Cole', 'Cy', 'acme'), (40, 'Baker', 'Bo', 'Acme'), (50, 'Ames', 'Al', ''), "
            u"(60, 'Dunn', 'Di', 'Zed Co'), (70, 'Ebb', 'Ed', 'Baker Guns')"_s);
        open(m_data.persons, PersonsByKey);
        m_persons.refill();
        for (PersonEntries* view : views()) {
            watch(*view);
            auto combo = std::make_unique<QComboBox>();
            combo->setModel(view);
            m_combos.push_back(std::move(combo));
        }
    }

    std::vector<PersonEntries*> views() { return {&m_asRead, &m_names, &m_businessNames}; }

    void change(const QString& sql)
    {
        run(sql);
        m_data.persons->requery();
        m_persons.refill();
    }

    // Each view against the same view built afresh over a fresh read of the persons.
    void expectAsWholeSort()
    {
        PersonListModel persons(m_data);
        persons.refill();
        EXPECT_EQ(shown(m_asRead), shown(PersonEntries(persons, Entry::Name, ListOrder::AsRead)));
        EXPECT_EQ(shown(m_names),
                  shown(PersonEntries(persons, Entry::Name, ListOrder::IgnoringCase)));
        EXPECT_EQ(shown(m_businessNames),
                  shown(PersonEntries(persons, Entry::BusinessName, ListOrder::IgnoringCase)));
    }

    QComboBox& combo(std::size_t view) { return *m_combos[view]; }

    PersonListModel m_persons{m_data};
    PersonEntries m_asRead{m_persons, Entry::Name, ListOrder::AsRead};
    PersonEntries m_names{m_persons, Entry::Name, ListOrder::IgnoringCase};
    PersonEntries m_businessNames{m_persons, Entry::BusinessName, ListOrder::IgnoringCase};
    std::vector<std::unique_ptr<QComboBox>> m_combos;
};

// The sorted views fold letter case (non-ASCII letters and letters beyond the first plane
// too) and keep equal entries in the persons' order; the receipt's view keeps the persons'
// order and only leaves out who gives no entry.
TEST_F(PersonEntriesTest, TheViewsShowTheirOrders)
{
    EXPECT_EQ(shown(m_names).entries,
              (QStringList{u"Ames, Al"_s, u"baker, Bo"_s, u"Baker, Bo"_s, u"Cole, Cy"_s,
                           u"Dunn, Di"_s, u"Ebb, Ed"_s, u"Moss, Ann"_s}));
    EXPECT_EQ(shown(m_businessNames).entries,
              (QStringList{u"acme"_s, u"Acme"_s, u"Baker Guns"_s, u"Moss Arms"_s, u"Zed Co"_s}));
    EXPECT_EQ(shown(m_asRead).persons, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));

    change(u"Insert into Person (SeqKey, lastName, firstName, BusName) values "
           u"(1, 'émile', 'Z', 'Édith Arms'), (2, 'Émile', 'z', 'edith arms'), "
           u"(3, '\U00010400x', '', 'zed co'), (4, '\U00010428', '', NULL), "
           u"(5, 'Straße', '', NULL), (6, 'STRASSE', '', NULL)"_s);
    expectAsWholeSort();
    EXPECT_EQ(shown(m_names).entries.mid(7),
              (QStringList{u"STRASSE, "_s, u"Straße, "_s, u"émile, Z"_s, u"Émile, z"_s,
                           u"\U00010428, "_s, u"\U00010400x, "_s}));
    EXPECT_EQ(shown(m_businessNames).entries,
              (QStringList{u"acme"_s, u"Acme"_s, u"Baker Guns"_s, u"edith arms"_s, u"Moss Arms"_s,
                           u"zed co"_s, u"Zed Co"_s, u"Édith Arms"_s}));
}

// Each change of the persons moves just the rows it touches: the combos keep the entry they
// show, a person whose entry changes stays current in its new place, and only a change of many
// persons resets the views.
TEST_F(PersonEntriesTest, ChangesArePlacedAndCombosKeepTheirEntry)
{
    const struct {
        const char* what;
        const char16_t* sql;
        // The entry each combo shows before the change, and after it.
        std::array<const char16_t*, 3> before;
        std::array<const char16_t*, 3> after;
        bool resets;
    } cases[] = {
        {"a person added before all",
         u"Insert into Person (SeqKey, lastName, firstName, BusName) values (5, 'Zack', 'Z', 'a')",
         {u"Cole, Cy", u"Cole, Cy", u"acme"},
         {u"Cole, Cy", u"Cole, Cy", u"acme"},
         false},
        {"persons added between, one equal to one shown",
         u"Insert into Person (SeqKey, lastName, firstName, BusName) values "
         u"(25, 'BAKER', 'bo', 'ACME'), (26, 'Ace', 'A', NULL)",
         {u"Moss, Ann", u"Baker, Bo", u"Acme"},
         {u"Moss, Ann", u"Baker, Bo", u"Acme"},
         false},
        {"a person added after all",
         u"Insert into Person (SeqKey, lastName, firstName) values (99, 'Abe', 'A')",
         {u"Ebb, Ed", u"Ebb, Ed", u"Zed Co"},
         {u"Ebb, Ed", u"Ebb, Ed", u"Zed Co"},
         false},
        {"a person removed",
         u"Delete from Person Where SeqKey = 26",
         {u"Dunn, Di", u"Dunn, Di", u"Baker Guns"},
         {u"Dunn, Di", u"Dunn, Di", u"Baker Guns"},
         false},
        {"the current person renamed to the other end",
         u"Update Person set lastName = 'Aardvark', BusName = 'Zz' Where SeqKey = 70",
         {u"Ebb, Ed", u"Ebb, Ed", u"Baker Guns"},
         {u"Aardvark, Ed", u"Aardvark, Ed", u"Zz"},
         false},
        {"another person renamed past the current one",
         u"Update Person set lastName = 'Zulu' Where SeqKey = 30",
         {u"Dunn, Di", u"Dunn, Di", u"Moss Arms"},
         {u"Dunn, Di", u"Dunn, Di", u"Moss Arms"},
         false},
        {"two neighbours renamed at once",
         u"Update Person set lastName = 'Yak' || SeqKey, BusName = 'Shop' || SeqKey "
         u"Where SeqKey in (40, 50)",
         {u"Moss, Ann", u"Moss, Ann", u"Zed Co"},
         {u"Moss, Ann", u"Moss, Ann", u"Zed Co"},
         false},
        {"a person who stops giving the entries",
         u"Update Person set lastName = ' ', firstName = NULL, BusName = '  ' Where SeqKey = 60",
         {u"Moss, Ann", u"Moss, Ann", u"Moss Arms"},
         {u"Moss, Ann", u"Moss, Ann", u"Moss Arms"},
         false},
        {"a person who starts giving them again",
         u"Update Person set lastName = 'Dunn', BusName = 'Zed Co' Where SeqKey = 60",
         {u"Moss, Ann", u"Moss, Ann", u"Moss Arms"},
         {u"Moss, Ann", u"Moss, Ann", u"Moss Arms"},
         false},
        {"many persons added",
         u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
         u"Insert into Person (SeqKey, lastName, firstName, BusName) "
         u"SELECT 100 + i, printf('Many%03d', i), 'M', 'Many' FROM n",
         {u"Moss, Ann", u"Moss, Ann", u"Moss Arms"},
         {nullptr, nullptr, nullptr},
         true},
    };
    std::vector<std::unique_ptr<QSignalSpy>> resets;
    for (PersonEntries* view : views())
        resets.push_back(std::make_unique<QSignalSpy>(view, &QAbstractItemModel::modelReset));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::size_t view = 0; view < 3; ++view) {
            combo(view).setCurrentIndex(combo(view).findText(QString::fromUtf16(c.before[view])));
            ASSERT_EQ(combo(view).currentText(), QString::fromUtf16(c.before[view]));
            resets[view]->clear();
        }
        change(QString::fromUtf16(c.sql));
        expectAsWholeSort();
        for (std::size_t view = 0; view < 3; ++view) {
            EXPECT_EQ(resets[view]->count(), c.resets ? 1 : 0) << view;
            if (c.after[view]) {
                EXPECT_EQ(combo(view).currentText(), QString::fromUtf16(c.after[view])) << view;
            }
        }
    }
}

}
}
