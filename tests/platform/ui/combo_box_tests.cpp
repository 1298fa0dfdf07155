#include "platform/ui/combo_box.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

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
    const QStringList entries = {u"Zeta"_s,  u"\u00e9mile"_s, u"Emile"_s, u"\u00dcber"_s,
                                 u"uber"_s,  u"\u00c9MILE"_s, u"_x"_s,    u"9mm"_s,
                                 u"\u00df"_s, u"ss"_s,         u"\u00c4rger"_s, u"arger"_s,
                                 u"Colt"_s,  u"colt"_s,       u"COLT "_s};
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
