#include "data/entry_list.h"
#include "platform/ui/entry_order.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine::data {
namespace {

// A list of texts as the collection's lists are, filled by the test, under a model tester.
class TextList : public EntryList {
public:
    explicit TextList(ListOrder order)
        : EntryList(order, nullptr)
    {
    }

    using EntryList::changeText;
    using EntryList::replaceAll;

    QStringList texts() const
    {
        QStringList listed;
        for (int row = 0; row < rowCount(); ++row)
            listed.append(data(index(row), Qt::EditRole).toString());
        return listed;
    }

private:
    QAbstractItemModelTester m_tester{this, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

constexpr ListOrder kOrders[] = {ListOrder::IgnoringCase, ListOrder::AsRead};

QStringList filledOnce(ListOrder order, const QStringList& texts)
{
    TextList list(order);
    list.replaceAll(texts);
    return list.texts();
}

// The order of a sorted list put together one text at a time: each after every text that
// does not follow it, letter case ignored.
QStringList oneAtATime(const QStringList& texts)
{
    QStringList placed;
    for (const QString& text : texts) {
        const auto at = std::upper_bound(
            placed.begin(), placed.end(), text,
            [](const QString& a, const QString& b) { return ui::compareIgnoringCase(a, b) < 0; });
        placed.insert(at, text);
    }
    return placed;
}

// A refill set on a list that held previous, with the list's resets counted.
struct Refilled {
    QStringList texts;
    qsizetype resets;
};

Refilled refill(ListOrder order, const QStringList& previous, const QStringList& next)
{
    TextList list(order);
    list.replaceAll(previous);
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    list.replaceAll(next);
    return {list.texts(), resets.count()};
}

const QString kDeseretCapital = QString::fromUcs4(U"\U00010400");
const QString kDeseretSmall = QString::fromUcs4(U"\U00010428");

}

TEST(EntryList, SortedListsPlaceTextsWithoutRegardToCaseAndKeepEqualOnesInTheirOrder)
{
    const QStringList added = {u"Smith"_s, u"ruger"_s, u"Remington"_s, u"colt"_s,
                               u"S&W"_s,   u"Colt"_s,  u"astra"_s,     u"Beretta"_s};
    EXPECT_EQ(filledOnce(ListOrder::IgnoringCase, added),
              (QStringList{u"astra"_s, u"Beretta"_s, u"colt"_s, u"Colt"_s, u"Remington"_s,
                           u"ruger"_s, u"S&W"_s, u"Smith"_s}));
    EXPECT_EQ(filledOnce(ListOrder::AsRead, added), added);
}

// Lists out of order, nearly in order (only by case, past a common start, at a letter beyond
// plain ASCII, by length), are ordered as one text at a time orders them.
TEST(EntryList, AListFilledInOneStepHasTheOrderOfOneTextAtATime)
{
    const QStringList lists[] = {
        {u"Zeta"_s, u"\u00e9mile"_s, u"Emile"_s, u"\u00dcber"_s, u"uber"_s, u"\u00c9MILE"_s,
         u"_x"_s, u"9mm"_s, u"\u00df"_s, u"ss"_s, u"\u00c4rger"_s, u"arger"_s, u"Colt"_s, u"colt"_s,
         u"COLT "_s},
        {u"colt"_s, u"Colt"_s, u"COLT"_s, u"Colta"_s},
        {u"abc"_s, u"ABD"_s, u"abC"_s},
        {u"au"_s, u"a\u00dc"_s, u"a\u00fcb"_s},
        {u"a\u00dc"_s, u"au"_s},
        {u"Colt "_s, u"Colt"_s},
        {u"Maker 1 x"_s, u"Maker 10 x"_s, u"Maker 1_x"_s},
    };
    for (const QStringList& texts : lists)
        EXPECT_EQ(filledOnce(ListOrder::IgnoringCase, texts), oneAtATime(texts))
            << texts.join(u'|').toStdString();
}

// Letters beyond 16 bits fold as the letters they are, as QString::compare ignoring case
// takes them, whether the list comes in order or not.
TEST(EntryList, LettersBeyondSixteenBitsAreOrderedWithoutRegardToCase)
{
    const QString capitalB = kDeseretCapital + u'b';
    const QString smallA = kDeseretSmall + u'a';
    ASSERT_LT(QString::compare(smallA, capitalB, Qt::CaseInsensitive), 0);
    for (const QStringList& texts :
         {QStringList{u"z"_s, capitalB, smallA}, QStringList{smallA, capitalB, u"z"_s}})
        EXPECT_EQ(filledOnce(ListOrder::IgnoringCase, texts),
                  (QStringList{u"z"_s, smallA, capitalB}));
}

// A refill a few texts away from the one before moves just those rows and shows what a fill
// of an empty list shows: placed by the order, equal ones as they came in.
TEST(EntryList, ARefillAFewTextsAwayMovesThoseRowsIntoTheOrderOfAFullFill)
{
    const QStringList base = {u"Ruger"_s, u"colt"_s, u"Beretta"_s, u"Colt"_s, u"walther"_s};
    const QString capitalB = kDeseretCapital + u'b';
    const QString smallB = kDeseretSmall + u'b';
    const struct {
        const char* what;
        QStringList previous;
        QStringList next;
    } cases[] = {
        {"added last, shown first", base, base + QStringList{u"astra"_s}},
        {"added first, shown last", base, QStringList{u"Zastava"_s} + base},
        {"equal fold added first goes before its equals", base, QStringList{u"COLT"_s} + base},
        {"equal fold added between goes between its equals",
         base,
         {u"Ruger"_s, u"colt"_s, u"COLT"_s, u"Beretta"_s, u"Colt"_s, u"walther"_s}},
        {"equal fold added last goes after its equals", base, base + QStringList{u"cOLT"_s}},
        {"the same text again", base, base + QStringList{u"colt"_s}},
        {"the first of two equals removed",
         base,
         {u"Ruger"_s, u"Beretta"_s, u"Colt"_s, u"walther"_s}},
        {"the last of two equals removed",
         base,
         {u"Ruger"_s, u"colt"_s, u"Beretta"_s, u"walther"_s}},
        {"one changed", base, {u"Ruger"_s, u"colt"_s, u"S&W"_s, u"Colt"_s, u"walther"_s}},
        {"a run changed", base, {u"Ruger"_s, u"COLT"_s, u"\u00c9clair"_s, u"colt"_s, u"walther"_s}},
        {"letters beyond plain ASCII", base,
         base + QStringList{u"\u00c4rger"_s, u"arger"_s, u"\u00df"_s}},
        {"letters beyond 16 bits",
         {capitalB, u"b"_s, smallB},
         {kDeseretSmall + u'a', capitalB, u"b"_s, kDeseretCapital + u'c', smallB, kDeseretCapital}},
        {"from none", {}, {u"walther"_s, u"Colt"_s}},
        {"to none", base, {}},
    };
    for (const ListOrder order : kOrders) {
        for (const auto& c : cases) {
            const Refilled refilled = refill(order, c.previous, c.next);
            EXPECT_EQ(refilled.texts, filledOnce(order, c.next)) << c.what;
            EXPECT_EQ(refilled.resets, 0) << c.what;
        }
    }
}

// Random runs of texts that fold alike, or are alike, replaced again and again.
TEST(EntryList, RefillsInPlaceKeepTheOrderOfAFullFillThroughManyChanges)
{
    const QStringList texts = {u"a"_s,        u"A"_s,      u"ab"_s,     u"aB"_s,  u"b"_s,
                               u"\u00e9"_s,   u"\u00c9"_s, u"\u00df"_s, u"ss"_s,  kDeseretCapital,
                               kDeseretSmall, u"\uff21"_s, u"\uff41"_s, u"a b"_s, u""_s};
    std::mt19937 random(8);
    const auto pick = [&](int below) { return int(random() % unsigned(below)); };
    for (const ListOrder order : kOrders) {
        QStringList listed;
        for (int count = 0; count < 30; ++count)
            listed.append(texts[pick(int(texts.size()))]);
        TextList list(order);
        list.replaceAll(listed);
        QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
        for (int round = 0; round < 300; ++round) {
            const int at = pick(int(listed.size()) + 1);
            listed.remove(at, std::min(qsizetype(pick(3)), listed.size() - at));
            for (int added = pick(4); added > 0; --added)
                listed.insert(at, texts[pick(int(texts.size()))]);
            list.replaceAll(listed);
            ASSERT_EQ(list.texts(), filledOnce(order, listed)) << "round " << round;
        }
        EXPECT_EQ(resets.count(), 0);
    }
}

namespace {

using KeyedText = std::pair<QString, std::optional<qint64>>;

QList<KeyedText> keyedTextsOf(const TextList& list)
{
    QList<KeyedText> texts;
    for (int row = 0; row < list.rowCount(); ++row)
        texts.append({list.textAt(row), list.keyAt(row)});
    return texts;
}

QList<KeyedText> keyedOnce(ListOrder order, const QStringList& texts,
                           const std::vector<qint64>& keys)
{
    TextList list(order);
    list.replaceAll(texts, keys);
    return keyedTextsOf(list);
}

}

// Texts alike but for their keys each keep their own key wherever the order puts them:
// sorted from a list out of order, and moved by refills in place.
TEST(EntryList, EachTextKeepsItsKeyThroughTheOrderAndRefills)
{
    EXPECT_EQ(keyedOnce(ListOrder::IgnoringCase, {u"Ruger"_s, u"colt"_s, u"Colt"_s, u"astra"_s},
                        {4, 9, 2}),
              (QList<KeyedText>{
                  {u"astra"_s, std::nullopt}, {u"colt"_s, 9}, {u"Colt"_s, 2}, {u"Ruger"_s, 4}}));

    const QStringList texts = {u"Colt"_s, u"colt"_s, u"Ruger"_s, u"astra"_s};
    std::mt19937 random(21);
    const auto pick = [&](int below) { return int(random() % unsigned(below)); };
    qint64 nextKey = 1;
    for (const ListOrder order : kOrders) {
        QStringList listed;
        std::vector<qint64> keys;
        TextList list(order);
        for (int round = 0; round < 200; ++round) {
            const int at = pick(int(listed.size()) + 1);
            const int removed = std::min(pick(3), int(listed.size()) - at);
            listed.remove(at, removed);
            keys.erase(keys.begin() + at, keys.begin() + at + removed);
            for (int added = pick(4); added > 0; --added) {
                listed.insert(at, texts[pick(int(texts.size()))]);
                keys.insert(keys.begin() + at, nextKey++);
            }
            list.replaceAll(listed, keys);
            ASSERT_EQ(keyedTextsOf(list), keyedOnce(order, listed, keys)) << "round " << round;
        }
    }
}

// Many texts changed, or rows changed on their own since, are taken whole.
TEST(EntryList, ARefillFarFromTheOneBeforeOrAfterARowChangedIsTakenWhole)
{
    QStringList many;
    for (int at = 0; at < 200; ++at)
        many.append(u"Maker %1"_s.arg(at % 7));
    const QStringList few = {u"Colt"_s, u"astra"_s};
    const Refilled refilled = refill(ListOrder::IgnoringCase, few, many);
    EXPECT_EQ(refilled.texts, filledOnce(ListOrder::IgnoringCase, many));
    EXPECT_EQ(refilled.resets, 1);

    TextList list(ListOrder::IgnoringCase);
    list.replaceAll(few);
    list.changeText(0, u"Ruger"_s);
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    list.replaceAll(few + QStringList{u"beretta"_s});
    EXPECT_EQ(list.texts(), (QStringList{u"astra"_s, u"beretta"_s, u"Colt"_s}));
    EXPECT_EQ(resets.count(), 1);
}

}
