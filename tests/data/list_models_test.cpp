#include "data/item_list_model.h"
#include "data/list_models_fixture.h"
#include "data/pick_list_model.h"
#include "data/pick_lists.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/entry_order.h"

#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine::data {
namespace {

using testing::ListModelsFixture;

const QString ItemsQuery = u"Select * from Firearm Order By Manufacturer, SeqKey"_s;

QStringList listed(const EntryList& list)
{
    QStringList texts;
    for (int row = 0; row < list.rowCount(); ++row)
        texts.append(list.data(list.index(row), Qt::EditRole).toString());
    return texts;
}

// Every list of the collection data under a model tester.
class ListModelsTest : public ListModelsFixture {
protected:
    void SetUp() override
    {
        ListModelsFixture::SetUp();
        for (std::size_t index = 0; index < pickListCount; ++index)
            watch(m_data.pickLists()[PickList(index)]);
        watch(m_data.itemList());
    }

    db::Recordset& open(PickList list)
    {
        const PickListSource& source = pickListSource(list);
        return ListModelsFixture::open(m_data.*source.rows, source.sql.toString());
    }
    using ListModelsFixture::open;

    // The keys of the copy's rows in the copy's order.
    static QStringList keysOf(db::Recordset& rows, QStringView keyColumn)
    {
        QStringList keys;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            keys.append(rows.field(keyColumn.toString()).toString());
        return keys;
    }

    QStringList column(const QString& sql)
    {
        QStringList values;
        db::Statement statement = m_session.main().prepare(sql);
        while (statement.step())
            values.append(statement.column(0).toString());
        return values;
    }
};

struct ListTable {
    PickList list;
    const char16_t* table;
};

const ListTable kListTables[] = {
    {PickList::Appraiser, u"Appraiser"},
    {PickList::CalOrGauge, u"CalOrGauge"},
    {PickList::City, u"City"},
    {PickList::Importer, u"Importer"},
    {PickList::Manufacturer, u"Manufacturer"},
    {PickList::Model, u"Model"},
    {PickList::Condition, u"NRAConditions"},
    {PickList::State, u"State"},
    {PickList::Type, u"Type"},
    {PickList::Zip, u"Zip"},
    {PickList::DispID, u"DispID"},
    {PickList::AlienRes, u"Alien"},
};

// Every list reads its key column from its copy, wherever the copy stands, in its order: the
// conditions as numbered, the others ignoring letter case; a key of two rows is listed twice,
// a row without a key is listed as no text, and the copy is left past its last row. A typed
// text that no row holds exactly joins the list once, as one row inserted in its place.
TEST_F(ListModelsTest, EveryListReadsItsKeysInItsOrderAndTakesATypedValueOnce)
{
    for (const auto& [list, table] : kListTables) {
        const QString name = QString::fromUtf16(table);
        SCOPED_TRACE(name.toStdString());
        const QString key = pickListSource(list).keyColumn.toString();
        const bool numbered = list == PickList::Condition;
        run(u"Delete from " + name);
        run(u"Insert into " + name + u" (" + key + (numbered ? u", seqKey" : u"")
            + u") values ('Smith'" + (numbered ? u", 5" : u"") + u"), ('ruger'"
            + (numbered ? u", 2" : u"") + u"), ('Remington'" + (numbered ? u", 3" : u"")
            + u"), (NULL" + (numbered ? u", 1" : u"") + u"), ('ruger'" + (numbered ? u", 4" : u"")
            + u")");
        db::Recordset& rows = open(list);
        rows.moveLast();
        rows.moveNext();
        PickListModel& model = m_data.pickLists()[list];
        EXPECT_EQ(model.list(), list);
        model.refill();
        const QStringList expected = numbered
            ? QStringList{QString(), u"ruger"_s, u"Remington"_s, u"ruger"_s, u"Smith"_s}
            : QStringList{QString(), u"Remington"_s, u"ruger"_s, u"ruger"_s, u"Smith"_s};
        EXPECT_EQ(listed(model), expected);
        EXPECT_EQ(model.keyAt(0), std::nullopt);
        EXPECT_TRUE(rows.eof() && !rows.bof());

        const struct {
            const char* typed;
            bool added;
        } offers[] = {{"Smith", false},  {"smith", true},    {"Smith ", true},
                      {"Walther", true}, {"Walther", false}, {"", true}};
        QStringList stored = column(u"Select " + key + u" from " + name + u" Order By rowid");
        for (const auto& offer : offers) {
            SCOPED_TRACE(offer.typed);
            QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
            QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
            model.offer(QString::fromLatin1(offer.typed));
            if (offer.added)
                stored.append(QString::fromLatin1(offer.typed));
            EXPECT_EQ(column(u"Select " + key + u" from " + name + u" Order By rowid"), stored);
            EXPECT_EQ(inserted.count(), offer.added ? 1 : 0);
            EXPECT_EQ(reset.count(), 0);
            QStringList inOrder = keysOf(rows, pickListSource(list).keyColumn);
            if (!numbered)
                std::stable_sort(inOrder.begin(), inOrder.end(),
                                 [](const QString& a, const QString& b) {
                                     return ui::compareIgnoringCase(a, b) < 0;
                                 });
            EXPECT_EQ(listed(model), inOrder);
        }
        if (numbered) {
            EXPECT_EQ(listed(model).mid(5),
                      (QStringList{u"smith"_s, u"Smith "_s, u"Walther"_s, QString()}));
        }

        run(u"Delete from " + name);
        rows.requery();
        model.refill();
        EXPECT_EQ(model.rowCount(), 0);
    }
}

// A row the table refuses is dropped without a message; the list shows what the table holds.
TEST_F(ListModelsTest, ARefusedValueLeavesTheListAsTheTableHoldsIt)
{
    run(u"Drop table City; Create table City (City TEXT COLLATE NOCASE UNIQUE);"
        u"Insert into City (City) values ('Boston')"_s);
    db::Recordset& cities = open(PickList::City);
    PickListModel& model = m_data.pickLists()[PickList::City];
    model.refill();
    model.offer(u"boston"_s);
    EXPECT_EQ(column(u"Select City from City"_s), QStringList{u"Boston"_s});
    EXPECT_EQ(listed(model), QStringList{u"Boston"_s});
    EXPECT_FALSE(cities.editPending());

    // An empty table takes the first value; a list without its copy takes nothing.
    run(u"Delete from Appraiser"_s);
    open(PickList::Appraiser);
    m_data.pickLists()[PickList::Appraiser].offer(u"Jones"_s);
    EXPECT_EQ(listed(m_data.pickLists()[PickList::Appraiser]), QStringList{u"Jones"_s});
    m_data.importers.reset();
    m_data.pickLists()[PickList::Importer].offer(u"Interarms"_s);
    EXPECT_EQ(column(u"Select count(*) from Importer"_s), QStringList{u"0"_s});
}

// The first row holding exactly the code with a description describes it, as a typed code
// asks; a refill describes a code as the last such row it listed.
TEST_F(ListModelsTest, TheConditionDescriptions)
{
    run(u"Delete from NRAConditions;"
        u"Insert into NRAConditions (ConditionCode, Description, seqKey) values "
        u"('Poor', 'Rusted', 1), ('Excellent', 'As new', 2), ('Good', NULL, 3), "
        u"('Fair', 'Worn', 4), ('Good', 'Some wear', 5), ('Fair', 'Very worn', 6), "
        u"(NULL, 'No code', 7)"_s);
    db::Recordset& conditions = open(PickList::Condition);
    PickListModel& model = m_data.pickLists()[PickList::Condition];
    model.refill();

    const struct {
        const char* code;
        std::optional<QString> first;
        std::optional<QString> listed;
    } cases[] = {
        {"Fair", u"Worn"_s, u"Very worn"_s},      {"fair", std::nullopt, std::nullopt},
        {"Good", u"Some wear"_s, u"Some wear"_s}, {"Mint", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(model.listedDescriptionOf(code), c.listed);
        EXPECT_EQ(model.descriptionOf(code), c.first);
        if (c.first)
            EXPECT_EQ(conditions.field(u"ConditionCode"_s).toString(), code);
        else
            EXPECT_TRUE(conditions.eof());
    }

    run(u"Delete from NRAConditions"_s);
    conditions.requery();
    EXPECT_EQ(model.descriptionOf(u"Fair"_s), std::nullopt);
    model.refill();
    EXPECT_EQ(model.listedDescriptionOf(u"Fair"_s), std::nullopt);
}

// A refill that changes a few keys moves just those rows, so a view keeps its place on the
// others; one that changes many resets the list, and one that changes none says nothing.
TEST_F(ListModelsTest, ARefillMovesOnlyTheRowsThatChanged)
{
    run(u"Delete from Zip;"
        u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 2 FROM n WHERE i < 198) "
        u"Insert into Zip (Zip) SELECT printf('%05d', i) FROM n"_s);
    db::Recordset& zips = open(PickList::Zip);
    PickListModel& model = m_data.pickLists()[PickList::Zip];
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const auto signalCounts = [&] {
        const std::array<qsizetype, 3> counts = {inserted.count(), removed.count(), reset.count()};
        inserted.clear();
        removed.clear();
        reset.clear();
        return counts;
    };
    using Counts = std::array<qsizetype, 3>;

    model.refill();
    EXPECT_EQ(signalCounts(), (Counts{0, 0, 1}));
    const QPersistentModelIndex last = model.index(99);
    ASSERT_EQ(last.data().toString(), u"00198"_s);

    run(u"Insert into Zip (Zip) values ('00051')"_s);
    zips.requery();
    model.refill();
    EXPECT_EQ(signalCounts(), (Counts{1, 0, 0}));
    EXPECT_EQ(model.textAt(26), u"00051"_s);
    EXPECT_EQ(last.row(), 100);

    run(u"Delete from Zip Where Zip = '00100'"_s);
    zips.requery();
    model.refill();
    EXPECT_EQ(signalCounts(), (Counts{0, 1, 0}));
    EXPECT_EQ(model.rowCount(), 100);
    EXPECT_EQ(last.row(), 99);

    zips.requery();
    model.refill();
    EXPECT_EQ(signalCounts(), (Counts{0, 0, 0}));

    run(u"Update Zip set Zip = Zip || 'x'"_s);
    zips.requery();
    model.refill();
    EXPECT_EQ(signalCounts(), (Counts{0, 0, 1}));
    EXPECT_EQ(model.textAt(0), u"00000x"_s);
}

// A list that cannot be read keeps what it read, none here, and says so; a list without its
// copy stays as it was.
TEST_F(ListModelsTest, AFailingRefillKeepsTheKeysReadSoFarAndPassesTheFailureOn)
{
    run(u"Insert into City (City) values ('Boston')"_s);
    open(PickList::City);
    PickListModel& cities = m_data.pickLists()[PickList::City];
    cities.refill();
    QSignalSpy unreadable(&cities, &EntryList::unreadable);
    open(m_data.cities, u"Select City as Town from City"_s);
    EXPECT_THROW(cities.refill(), db::DbError);
    EXPECT_EQ(cities.rowCount(), 0);
    EXPECT_EQ(unreadable.count(), 1);

    open(PickList::State);
    PickListModel& states = m_data.pickLists()[PickList::State];
    states.refill();
    const int count = states.rowCount();
    m_data.states.reset();
    EXPECT_THROW(states.refill(), db::DbError);
    EXPECT_EQ(states.rowCount(), count);
}

// The selector's entries: each item's display text with its key, sorted ignoring letter case,
// whatever the items' order; the items are left on their first row, and the largest key is
// known wherever its row stands.
TEST_F(ListModelsTest, TheItemListHoldsEveryItemsDisplayTextWithItsKey)
{
    run(u"Insert into Firearm (SeqKey, Manufacturer, Importer, Model, Type, CalOrGauge, SerialNo)"
        u" values (9, 'Colt', NULL, 'Python', 'Revolver', '.357', 'E1'),"
        u" (2, 'Émile', ' Lyon ', NULL, NULL, NULL, NULL),"
        u" (5, 'colt', 'Century', 'M1', 'Rifle', '.30', 'S 5'),"
        u" (7, 'Zastava', NULL, NULL, NULL, NULL, NULL)"_s);
    ItemListModel& items = m_data.itemList();
    EXPECT_EQ(items.largestKey(), 0);
    db::Recordset& copy = open(m_data.items, ItemsQuery);
    copy.moveLast();
    items.refill();
    EXPECT_EQ(
        listed(items),
        (QStringList{u"Colt  Python Revolver .357 E1 (9)"_s, u"colt Century M1 Rifle .30 S 5 (5)"_s,
                     u"Zastava      (7)"_s, u"Émile  Lyon      (2)"_s}));
    EXPECT_EQ(items.keyAt(3), 2);
    EXPECT_EQ(items.data(items.index(1), EntryList::KeyRole).toLongLong(), 5);
    EXPECT_EQ(items.largestKey(), 9);
    EXPECT_EQ(copy.absolutePosition(), 1);
    EXPECT_EQ(items.rowOfKey(7), 2);
    EXPECT_EQ(items.rowOfKey(8), -1);
    EXPECT_EQ(items.findRow([](const QString& text) { return text.startsWith(u"colt"); }), 1);
    EXPECT_EQ(items.findRow([](const QString& text) { return text.isEmpty(); }), -1);

    run(u"Delete from Firearm"_s);
    copy.requery();
    items.refill();
    EXPECT_EQ(items.rowCount(), 0);
    EXPECT_EQ(items.largestKey(), 0);
}

// A changed display text moves its row to its place, and the row stays the row a view follows.
TEST_F(ListModelsTest, AnItemsNewTextMovesItsRow)
{
    run(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Beretta'), (2, 'Colt'), "
        u"(3, 'Mauser'), (4, 'Ruger')"_s);
    open(m_data.items, ItemsQuery);
    ItemListModel& items = m_data.itemList();
    items.refill();
    const QPersistentModelIndex colt = items.index(1);
    QSignalSpy moved(&items, &QAbstractItemModel::rowsMoved);
    QSignalSpy changed(&items, &QAbstractItemModel::dataChanged);

    const struct {
        qint64 key;
        const char* text;
        int coltRow;
        int moves;
    } cases[] = {
        {2, "Walther      (2)", 3, 1}, {2, "walther      (2)", 3, 0}, {2, "Astra      (2)", 0, 1},
        {3, "Mauser      (3)", 0, 0},  {6, "Nobody      (6)", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        moved.clear();
        items.setTextOf(c.key, QString::fromLatin1(c.text));
        EXPECT_EQ(moved.count(), c.moves);
        EXPECT_EQ(colt.row(), c.coltRow);
        EXPECT_EQ(items.keyAt(colt.row()), 2);
    }
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(listed(items),
              (QStringList{u"Astra      (2)"_s, u"Beretta      (1)"_s, u"Mauser      (3)"_s,
                           u"Ruger      (4)"_s}));
}

// A row that cannot be read ends the refill there: the texts read so far stay, the one whose
// key would not read without a key, and the items stand on that row.
TEST_F(ListModelsTest, AnItemThatCannotBeReadEndsTheItemList)
{
    run(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Beretta'), (2, 'Colt'), "
        u"(3, 'Mauser')"_s);
    db::Recordset& copy = open(m_data.items,
                               u"Select Manufacturer, Importer, Model, Type, CalOrGauge, SerialNo, "
                               u"case when SeqKey = 2 then 'two' else SeqKey end as SeqKey "
                               u"from Firearm Order By Manufacturer"_s);
    ItemListModel& items = m_data.itemList();
    QSignalSpy unreadable(&items, &EntryList::unreadable);
    EXPECT_THROW(items.refill(), db::DbError);
    EXPECT_EQ(listed(items), (QStringList{u"Beretta      (1)"_s, u"Colt      (two)"_s}));
    EXPECT_EQ(items.keyAt(1), std::nullopt);
    EXPECT_EQ(items.largestKey(), 1);
    EXPECT_EQ(copy.absolutePosition(), 2);
    EXPECT_EQ(unreadable.count(), 1);
}

}
}
