#include "platform/ui/combo_box.h"
#include "platform/ui/program_style.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using tessarine::ui::ComboBox;

namespace {

QStringList entriesOf(const ComboBox& combo)
{
    QStringList entries;
    for (int index = 0; index < combo.count(); ++index)
        entries.append(combo.itemText(index));
    return entries;
}

}

TEST(ComboBox, SortedListsPlaceEntriesWithoutRegardToCaseAndKeepEqualOnesInTheirOrder)
{
    const QStringList added = {u"Smith"_s, u"ruger"_s, u"Remington"_s, u"colt"_s,
                               u"S&W"_s,   u"Colt"_s,  u"astra"_s,     u"Beretta"_s};
    const struct {
        ComboBox::Order order;
        QStringList expected;
    } cases[] = {
        {ComboBox::Order::Sorted,
         {u"astra"_s, u"Beretta"_s, u"colt"_s, u"Colt"_s, u"Remington"_s, u"ruger"_s, u"S&W"_s,
          u"Smith"_s}},
        {ComboBox::Order::AsAdded, added},
    };
    for (const auto& c : cases) {
        ComboBox combo(c.order);
        for (const QString& entry : added)
            combo.addEntry(entry);
        EXPECT_EQ(entriesOf(combo), c.expected);
    }
}

TEST(ComboBox, AListFilledInOneStepHasTheOrderOfOneEntryAtATime)
{
    const QStringList entries = {u"Zeta"_s,   u"\u00e9mile"_s, u"Emile"_s,      u"\u00dcber"_s,
                                 u"uber"_s,   u"\u00c9MILE"_s, u"_x"_s,         u"9mm"_s,
                                 u"\u00df"_s, u"ss"_s,         u"\u00c4rger"_s, u"arger"_s,
                                 u"Colt"_s,   u"colt"_s,       u"COLT "_s};
    ComboBox oneByOne(ComboBox::Order::Sorted);
    for (const QString& entry : entries)
        oneByOne.addEntry(entry);
    ComboBox oneStep(ComboBox::Order::Sorted);
    oneStep.setEntries(entries);
    EXPECT_EQ(entriesOf(oneStep), entriesOf(oneByOne));
}

// Lists that come nearly in order, out of order only by case, past a common start, at a
// letter beyond plain ASCII or by length, are ordered as one entry at a time orders them.
TEST(ComboBox, ANearlyOrderedListIsOrderedAsOneEntryAtATime)
{
    const QStringList lists[] = {
        {u"colt"_s, u"Colt"_s, u"COLT"_s, u"Colta"_s},
        {u"abc"_s, u"ABD"_s, u"abC"_s},
        {u"au"_s, u"a\u00dc"_s, u"a\u00fcb"_s},
        {u"a\u00dc"_s, u"au"_s},
        {u"Colt "_s, u"Colt"_s},
        {u"Maker 1 x"_s, u"Maker 10 x"_s, u"Maker 1_x"_s},
    };
    for (const QStringList& entries : lists) {
        ComboBox oneByOne(ComboBox::Order::Sorted);
        for (const QString& entry : entries)
            oneByOne.addEntry(entry);
        ComboBox oneStep(ComboBox::Order::Sorted);
        oneStep.setEntries(entries);
        EXPECT_EQ(entriesOf(oneStep), entriesOf(oneByOne)) << entries.join(u'|').toStdString();
    }
}

TEST(ComboBox, FillingSelectsNothingAndKeepsTheShownText)
{
    ComboBox combo(ComboBox::Order::Sorted);
    combo.setShownText(u"Typed"_s);
    QSignalSpy indexChanges(&combo, &QComboBox::currentIndexChanged);
    QSignalSpy textChanges(&combo, &QComboBox::editTextChanged);
    combo.addEntry(u"Walther"_s);
    combo.addEntry(u"Colt"_s);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.shownText(), u"Typed"_s);
    EXPECT_EQ(indexChanges.count(), 0);
    EXPECT_EQ(textChanges.count(), 0);

    combo.setCurrentIndex(1);
    combo.setShownText(u"Walther"_s);
    combo.setShownText(u"Typed"_s);
    EXPECT_EQ(combo.currentIndex(), -1) << "a shown text is no pick, even of a listed value";
    combo.clearEntries();
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.shownText(), QString());
}

// Typing makes the text the combo's own: no entry stays selected, Enter adds and picks
// nothing, nothing completes it. A pick with the keys is reported by activated.
TEST(ComboBox, TypedTextIsNoEntryAndPicksComeFromActivated)
{
    ComboBox combo(ComboBox::Order::Sorted);
    for (const QString& entry : {u"Remington"_s, u"Ruger"_s, u"Colt"_s})
        combo.addEntry(entry);
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    QSignalSpy picks(&combo, &QComboBox::activated);

    combo.setCurrentIndex(1);
    combo.lineEdit()->setCursorPosition(4);
    QTest::keyClicks(&combo, u"x"_s);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.shownText(), u"Remixngton"_s);
    EXPECT_EQ(combo.lineEdit()->cursorPosition(), 5);

    combo.setShownText(QString());
    QTest::keyClicks(&combo, u"Colt"_s);
    QTest::keyClick(&combo, Qt::Key_Return);
    QTest::keyClicks(&combo, u" Re"_s);
    EXPECT_EQ(combo.completer(), nullptr);
    EXPECT_EQ(combo.shownText(), u"Colt Re"_s);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(picks.count(), 0);

    QTest::keyClick(&combo, Qt::Key_Down);
    ASSERT_EQ(picks.count(), 1);
    EXPECT_EQ(picks.at(0).at(0).toInt(), combo.currentIndex());
    EXPECT_EQ(combo.shownText(), combo.itemText(combo.currentIndex()));
}

// Qt's own combo picks the entry its text equals whenever the focus leaves the edit field;
// here the text stays a text until the user picks from the list.
TEST(ComboBox, LeavingSwitchingWindowsAndOpeningTheListPickNothing)
{
    QWidget window;
    auto* combo = new ComboBox(ComboBox::Order::Sorted, &window);
    auto* next = new QLineEdit(&window);
    next->move(0, 40);
    combo->setEntries({u"Adams, Amy"_s, u"Baker, Ann"_s});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget other;
    QSignalSpy picks(combo, &QComboBox::activated);

    const struct {
        const char* way;
        std::function<void()> leave;
    } ways[] = {
        {"Tab", [&] { QTest::keyClick(combo, Qt::Key_Tab); }},
        {"another window",
         [&] {
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             window.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
         }},
        {"the list opening",
         [&] {
             combo->showPopup();
             combo->hidePopup();
         }},
    };
    for (const auto& way : ways) {
        combo->setShownText(u"Adams, Amy"_s);
        combo->setFocus(Qt::TabFocusReason);
        way.leave();
        EXPECT_EQ(picks.count(), 0) << way.way;
        EXPECT_EQ(combo->currentIndex(), -1) << way.way;
        EXPECT_EQ(combo->shownText(), u"Adams, Amy"_s) << way.way;
    }

    // Enter on the open list picks.
    combo->setFocus(Qt::TabFocusReason);
    combo->showPopup();
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    ASSERT_EQ(picks.count(), 1);
    EXPECT_EQ(combo->shownText(), combo->itemText(picks.at(0).at(0).toInt()));
}

// A click where the box stood must not land on an entry: the list opens under the box, for
// the pick lists and for drop-down lists alike, whichever entry is current.
TEST(ComboBox, TheListOpensBelowItsBox)
{
    tessarine::ui::ProgramStyle style;
    QWidget window;
    auto* pickList = new ComboBox(ComboBox::Order::AsAdded, &window);
    auto* dropDown = new QComboBox(&window);
    dropDown->move(0, 40);
    const QStringList levels = {u"Read Only"_s, u"Read/Write"_s, u"Administrator"_s};
    pickList->setEntries(levels);
    dropDown->addItems(levels);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (QComboBox* combo : {static_cast<QComboBox*>(pickList), dropDown}) {
        combo->setStyle(&style);
        combo->setCurrentIndex(2);
        combo->showPopup();
        const QWidget* list = combo->view()->window();
        ASSERT_TRUE(list->isVisible());
        EXPECT_GE(list->geometry().top(), combo->mapToGlobal(combo->rect().bottomLeft()).y())
            << combo->isEditable();
        combo->hidePopup();
    }
}

namespace {

// A refill set on a combo that held previous, with the model's resets counted.
struct Refilled {
    QStringList entries;
    int resets;
};

Refilled refill(ComboBox::Order order, const QStringList& previous, const QStringList& next)
{
    ComboBox combo(order);
    combo.setEntries(previous);
    QSignalSpy resets(combo.model(), &QAbstractItemModel::modelReset);
    combo.setEntries(next);
    return {entriesOf(combo), int(resets.count())};
}

QStringList filledOnce(ComboBox::Order order, const QStringList& entries)
{
    ComboBox combo(order);
    combo.setEntries(entries);
    return entriesOf(combo);
}

const QString kDeseretCapital = QString::fromUcs4(U"\U00010400");
const QString kDeseretSmall = QString::fromUcs4(U"\U00010428");

}

// Letters beyond 16 bits fold as the letters they are, as QString::compare ignoring case
// takes them, whether the list comes in order or not.
TEST(ComboBox, LettersBeyondSixteenBitsAreOrderedWithoutRegardToCase)
{
    const QString capitalB = kDeseretCapital + u'b';
    const QString smallA = kDeseretSmall + u'a';
    ASSERT_LT(QString::compare(smallA, capitalB, Qt::CaseInsensitive), 0);
    for (const QStringList& entries :
         {QStringList{u"z"_s, capitalB, smallA}, QStringList{smallA, capitalB, u"z"_s}})
        EXPECT_EQ(filledOnce(ComboBox::Order::Sorted, entries),
                  (QStringList{u"z"_s, smallA, capitalB}));
}

// A refill a few entries away from the one before moves just those rows and shows what a
// fill of an empty combo shows: placed by the order, equal ones as they came in.
TEST(ComboBox, ARefillAFewEntriesAwayMovesThoseRowsIntoTheOrderOfAFullFill)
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
        {"the same entry again", base, base + QStringList{u"colt"_s}},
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
    for (const ComboBox::Order order : {ComboBox::Order::Sorted, ComboBox::Order::AsAdded}) {
        for (const auto& c : cases) {
            const Refilled refilled = refill(order, c.previous, c.next);
            EXPECT_EQ(refilled.entries, filledOnce(order, c.next)) << c.what;
            EXPECT_EQ(refilled.resets, 0) << c.what;
        }
    }
}

// Random runs of entries that fold alike, or are alike, replaced again and again.
TEST(ComboBox, RefillsInPlaceKeepTheOrderOfAFullFillThroughManyChanges)
{
    const QStringList texts = {u"a"_s,        u"A"_s,      u"ab"_s,     u"aB"_s,  u"b"_s,
                               u"\u00e9"_s,   u"\u00c9"_s, u"\u00df"_s, u"ss"_s,  kDeseretCapital,
                               kDeseretSmall, u"\uff21"_s, u"\uff41"_s, u"a b"_s, u""_s};
    std::mt19937 random(8);
    const auto pick = [&](int below) { return int(random() % unsigned(below)); };
    for (const ComboBox::Order order : {ComboBox::Order::Sorted, ComboBox::Order::AsAdded}) {
        QStringList entries;
        for (int count = 0; count < 30; ++count)
            entries.append(texts[pick(int(texts.size()))]);
        ComboBox combo(order);
        combo.setEntries(entries);
        QSignalSpy resets(combo.model(), &QAbstractItemModel::modelReset);
        for (int round = 0; round < 300; ++round) {
            const int at = pick(int(entries.size()) + 1);
            entries.remove(at, std::min(qsizetype(pick(3)), entries.size() - at));
            for (int added = pick(4); added > 0; --added)
                entries.insert(at, texts[pick(int(texts.size()))]);
            combo.setEntries(entries);
            ASSERT_EQ(entriesOf(combo), filledOnce(order, entries)) << "round " << round;
        }
        EXPECT_EQ(resets.count(), 0);
    }
}

namespace {

using KeyedEntry = std::pair<QString, std::optional<qint64>>;

QList<KeyedEntry> keyedEntriesOf(const ComboBox& combo)
{
    QList<KeyedEntry> entries;
    for (int index = 0; index < combo.count(); ++index)
        entries.append({combo.itemText(index), combo.keyAt(index)});
    return entries;
}

QList<KeyedEntry> keyedOnce(ComboBox::Order order, const QStringList& entries,
                            const std::vector<qint64>& keys)
{
    ComboBox combo(order);
    combo.setEntries(entries, keys);
    return keyedEntriesOf(combo);
}

}

// Entries alike in text but not in key each keep their own key wherever the order puts them:
// sorted from a list out of order, and moved by refills in place.
TEST(ComboBox, EachEntryKeepsItsKeyThroughTheOrderAndRefills)
{
    EXPECT_EQ(keyedOnce(ComboBox::Order::Sorted, {u"Ruger"_s, u"colt"_s, u"Colt"_s, u"astra"_s},
                        {4, 9, 2}),
              (QList<KeyedEntry>{
                  {u"astra"_s, std::nullopt}, {u"colt"_s, 9}, {u"Colt"_s, 2}, {u"Ruger"_s, 4}}));

    const QStringList texts = {u"Colt"_s, u"colt"_s, u"Ruger"_s, u"astra"_s};
    std::mt19937 random(21);
    const auto pick = [&](int below) { return int(random() % unsigned(below)); };
    qint64 nextKey = 1;
    for (const ComboBox::Order order : {ComboBox::Order::Sorted, ComboBox::Order::AsAdded}) {
        QStringList entries;
        std::vector<qint64> keys;
        ComboBox combo(order);
        for (int round = 0; round < 200; ++round) {
            const int at = pick(int(entries.size()) + 1);
            const int removed = std::min(pick(3), int(entries.size()) - at);
            entries.remove(at, removed);
            keys.erase(keys.begin() + at, keys.begin() + at + removed);
            for (int added = pick(4); added > 0; --added) {
                entries.insert(at, texts[pick(int(texts.size()))]);
                keys.insert(keys.begin() + at, nextKey++);
            }
            combo.setEntries(entries, keys);
            ASSERT_EQ(keyedEntriesOf(combo), keyedOnce(order, entries, keys)) << "round " << round;
        }
    }
}

// Keys belong to what setEntries set: rows changed otherwise, or entries set without keys,
// carry none.
TEST(ComboBox, EntriesChangedOtherwiseCarryNoKey)
{
    ComboBox combo(ComboBox::Order::Sorted);
    combo.setEntries({u"Colt"_s, u"Ruger"_s}, {7, 8});
    ASSERT_EQ(combo.keyAt(1), 8);
    EXPECT_EQ(combo.keyAt(2), std::nullopt);
    EXPECT_EQ(combo.keyAt(-1), std::nullopt);
    combo.addEntry(u"astra"_s);
    EXPECT_EQ(keyedEntriesOf(combo),
              (QList<KeyedEntry>{{u"astra"_s, std::nullopt},
                                 {u"Colt"_s, std::nullopt},
                                 {u"Ruger"_s, std::nullopt}}));
    combo.setEntries({u"Colt"_s, u"Ruger"_s}, {7, 8});
    combo.setEntries({u"Colt"_s, u"Ruger"_s, u"Walther"_s});
    EXPECT_EQ(combo.keyAt(0), std::nullopt) << "a refill in place without keys";
}

// Many entries changed, or rows changed by other means since, are set whole.
TEST(ComboBox, ARefillFarFromTheOneBeforeOrAfterOtherChangesIsSetWhole)
{
    QStringList many;
    for (int at = 0; at < 200; ++at)
        many.append(u"Maker %1"_s.arg(at % 7));
    const QStringList few = {u"Colt"_s, u"astra"_s};
    EXPECT_EQ(refill(ComboBox::Order::Sorted, few, many).entries,
              filledOnce(ComboBox::Order::Sorted, many));

    ComboBox combo(ComboBox::Order::Sorted);
    combo.setEntries(few);
    combo.addEntry(u"Ruger"_s);
    combo.setEntries(few + QStringList{u"beretta"_s});
    EXPECT_EQ(entriesOf(combo), (QStringList{u"astra"_s, u"beretta"_s, u"Colt"_s}));
    combo.clearEntries();
    combo.setEntries(few);
    EXPECT_EQ(entriesOf(combo), (QStringList{u"astra"_s, u"Colt"_s}));
}

// A refill in place keeps the combo's rules: the shown text stays, picked or typed, no
// entry is selected and no signal of the combo's fires.
TEST(ComboBox, ARefillInPlaceKeepsTheShownTextAndSelectsNothing)
{
    const QStringList entries = {u"Colt"_s, u"Remington"_s, u"Ruger"_s};
    ComboBox combo(ComboBox::Order::Sorted);
    combo.setEntries(entries);
    combo.setCurrentIndex(1);
    ASSERT_EQ(combo.shownText(), u"Remington"_s);
    QSignalSpy indexChanges(&combo, &QComboBox::currentIndexChanged);
    QSignalSpy textChanges(&combo, &QComboBox::currentTextChanged);
    QSignalSpy editChanges(&combo, &QComboBox::editTextChanged);
    QSignalSpy resets(combo.model(), &QAbstractItemModel::modelReset);

    combo.setEntries({u"astra"_s, u"Colt"_s, u"Ruger"_s});
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.shownText(), u"Remington"_s);
    EXPECT_EQ(indexChanges.count() + textChanges.count() + editChanges.count(), 0);

    combo.setShownText(u"Typed"_s);
    indexChanges.clear();
    textChanges.clear();
    editChanges.clear();
    combo.setEntries({u"astra"_s, u"Colt"_s, u"Typed"_s, u"Ruger"_s});
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.shownText(), u"Typed"_s);

    combo.setEntries({});
    combo.setEntries({u"Walther"_s});
    EXPECT_EQ(combo.currentIndex(), -1) << "Qt selects the first entry put into an empty list";
    EXPECT_EQ(combo.shownText(), u"Typed"_s);
    EXPECT_EQ(indexChanges.count(), 0);
    EXPECT_EQ(textChanges.count(), 0);
    EXPECT_EQ(editChanges.count(), 0);
    EXPECT_EQ(resets.count(), 0);
}
