#include "platform/ui/combo_box.h"
#include "platform/ui/program_style.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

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

// A list that combos show, under a model tester.
class SharedList : public QStringListModel {
public:
    explicit SharedList(const QStringList& entries = {})
        : QStringListModel(entries)
    {
    }

    void insertAt(int row, const QString& text)
    {
        insertRows(row, 1);
        setData(index(row), text);
    }

private:
    QAbstractItemModelTester m_tester{this, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

}

// Combos that show one list show every change of it at once, each keeping what it showed:
// the shown text stays, typed or picked, no entry is selected after a fill or a change of the
// list, and no signal of the combo fires.
TEST(ComboBox, WhateverTheListDoesSelectsNothingAndKeepsTheShownText)
{
    SharedList list;
    ComboBox typed;
    ComboBox picked;
    typed.setShownText(u"Typed"_s);
    typed.bind(list);
    picked.bind(list);
    QSignalSpy indexChanges(&typed, &QComboBox::currentIndexChanged);
    QSignalSpy textChanges(&typed, &QComboBox::currentTextChanged);
    QSignalSpy editChanges(&typed, &QComboBox::editTextChanged);

    list.insertAt(0, u"Walther"_s);
    EXPECT_EQ(typed.currentIndex(), -1) << "Qt selects the first entry put into an empty list";
    EXPECT_EQ(picked.currentIndex(), -1);
    list.insertAt(0, u"Colt"_s);
    EXPECT_EQ(entriesOf(typed), (QStringList{u"Colt"_s, u"Walther"_s}));
    EXPECT_EQ(entriesOf(picked), entriesOf(typed));
    EXPECT_EQ(typed.shownText(), u"Typed"_s);
    EXPECT_EQ(indexChanges.count() + textChanges.count() + editChanges.count(), 0);

    const struct {
        const char* change;
        std::function<void()> run;
    } changes[] = {
        {"a row put in before the pick", [&] { list.insertAt(0, u"Astra"_s); }},
        {"another row changed", [&] { list.setData(list.index(0), u"colt"_s); }},
        {"the picked row moved", [&] { list.moveRows({}, 1, 1, {}, 0); }},
        {"the picked row changed", [&] { list.setData(list.index(1), u"Zastava"_s); }},
        {"the picked row taken out", [&] { list.removeRows(1, 1); }},
        {"the list set anew",
         [&] {
             list.setStringList({u"Colt"_s, u"Walther"_s});
         }},
        {"the list emptied", [&] { list.setStringList({}); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        {
            const QSignalBlocker quiet(typed);
            list.setStringList({u"Colt"_s, u"Walther"_s});
            typed.setShownText(u"Typed"_s);
        }
        picked.setCurrentIndex(1);
        indexChanges.clear();
        textChanges.clear();
        editChanges.clear();
        c.run();
        EXPECT_EQ(typed.currentIndex(), -1);
        EXPECT_EQ(typed.shownText(), u"Typed"_s);
        EXPECT_EQ(picked.shownText(), u"Walther"_s);
        EXPECT_EQ(picked.currentIndex(), -1);
        EXPECT_EQ(entriesOf(picked), list.stringList());
        EXPECT_EQ(entriesOf(typed), list.stringList());
        EXPECT_EQ(indexChanges.count() + textChanges.count() + editChanges.count(), 0);
    }

    list.setStringList({u"Colt"_s, u"Walther"_s});
    picked.setCurrentIndex(1);
    picked.setShownText(u"Walther"_s);
    EXPECT_EQ(picked.currentIndex(), -1) << "a shown text is no pick, even of a listed value";

    // Bound to a list that has entries, a combo shows them and selects none.
    ComboBox late;
    late.setShownText(u"Typed"_s);
    late.bind(list);
    EXPECT_EQ(late.currentIndex(), -1);
    EXPECT_EQ(late.shownText(), u"Typed"_s);
    EXPECT_EQ(late.count(), 2);
}

// Typing makes the text the combo's own: no entry stays selected, Enter adds and picks
// nothing, nothing completes it. A pick with the keys is reported by activated.
TEST(ComboBox, TypedTextIsNoEntryAndPicksComeFromActivated)
{
    SharedList list({u"Colt"_s, u"Remington"_s, u"Ruger"_s});
    ComboBox combo;
    combo.bind(list);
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
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(picks.count(), 0);

    QTest::keyClick(&combo, Qt::Key_Down);
    ASSERT_EQ(picks.count(), 1);
    EXPECT_EQ(picks.at(0).at(0).toInt(), combo.currentIndex());
    EXPECT_EQ(combo.shownText(), combo.itemText(combo.currentIndex()));

    // The open list edits nothing, even of a list whose entries could be edited.
    combo.showPopup();
    QTest::keyClick(combo.view(), Qt::Key_F2);
    EXPECT_EQ(combo.view()->viewport()->findChild<QLineEdit*>(), nullptr);
    combo.hidePopup();
}

// Qt's own combo picks the entry its text equals whenever the focus leaves the edit field;
// here the text stays a text until the user picks from the list.
TEST(ComboBox, LeavingSwitchingWindowsAndOpeningTheListPickNothing)
{
    SharedList list({u"Adams, Amy"_s, u"Baker, Ann"_s});
    QWidget window;
    auto* combo = new ComboBox(&window);
    auto* next = new QLineEdit(&window);
    next->move(0, 40);
    combo->bind(list);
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
    const QStringList levels = {u"Read Only"_s, u"Read/Write"_s, u"Administrator"_s};
    SharedList list(levels);
    QWidget window;
    auto* pickList = new ComboBox(&window);
    auto* dropDown = new QComboBox(&window);
    dropDown->move(0, 40);
    pickList->bind(list);
    dropDown->addItems(levels);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (QComboBox* combo : {static_cast<QComboBox*>(pickList), dropDown}) {
        combo->setStyle(&style);
        combo->setCurrentIndex(2);
        combo->showPopup();
        const QWidget* popup = combo->view()->window();
        ASSERT_TRUE(popup->isVisible());
        EXPECT_GE(popup->geometry().top(), combo->mapToGlobal(combo->rect().bottomLeft()).y())
            << combo->isEditable();
        combo->hidePopup();
    }
}
