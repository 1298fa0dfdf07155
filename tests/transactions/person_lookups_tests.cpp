#include "support/modal_answer.h"
#include "transactions/person_lookups.h"
#include "transactions_fixture.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {
namespace {

using testing::TransactionsFixture;

class PersonLookupsTest : public TransactionsFixture {
protected:
    // In the persons copy's order: 1 the business (key 2), 2 Baker (key 1), 3 Cole (key 3),
    // 4 "Dan " Cole (key 4).
    void addPersons()
    {
        run(u"Insert into Person (SeqKey, lastName, firstName, BusName, Street1, LicenseNo) values "
            u"(1, 'Baker', 'Ann', '', '1 Elm', 'LIC-1'),"
            u"(2, '', '', 'Gun Shop', '2 Oak', '   '),"
            u"(3, 'Cole', 'Dan', '', '3 Pine', 'LIC-3'),"
            u"(4, 'Cole', 'Dan ', '', '4 Ash', 'lic-1')"_s);
    }

    // Answers the choose-person dialog: records its entries, then clicks the entry at choice
    // (none when -1) and presses OK, or closes the dialog by its close box.
    void answerDialog(int choice, bool pressOK)
    {
        ::tessarine::testing::whenShown(u"frmSelectPerson"_s, [=, this](QWidget* dialog) {
            m_dialogTitle = dialog->windowTitle();
            auto* list = dialog->findChild<QListWidget*>(u"ComboPerson"_s);
            for (int row = 0; row < list->count(); ++row)
                m_entries.append(list->item(row)->text());
            if (choice >= 0)
                list->setCurrentRow(choice);
            if (pressOK)
                dialog->findChild<QPushButton*>(u"cmdOK"_s)->click();
            else
                dialog->close();
        });
    }

    QStringList m_entries;
    QString m_dialogTitle;
};

TEST_F(PersonLookupsTest, FindPersonByLicenceOrByTheFourTexts)
{
    addPersons();
    struct Case {
        const char16_t* last;
        const char16_t* first;
        const char16_t* business;
        const char16_t* street;
        const char16_t* licence;
        qint16 position;
        qint64 key;
    };
    const Case cases[] = {
        // The first row in order with the licence wins, in any letter case.
        {u"x", u"x", u"x", u"x", u"LIC-1", 2, 1},
        {u"x", u"x", u"x", u"x", u"Lic-1", 2, 1},
        // Licences of blanks, and an empty licence, never match by licence.
        {u"x", u"x", u"x", u"x", u"   ", -1, -1},
        {u"x", u"x", u"x", u"x", u"", -1, -1},
        // The name rule, letter case ignored; a business by its name and street.
        {u"COLE", u"dan", u"", u"3 PINE", u"", 3, 3},
        {u"", u"", u"gun shop", u"2 Oak", u"", 1, 2},
        // Blanks count, on either side.
        {u"Cole", u"Dan", u"", u"3 Pine ", u"", -1, -1},
        {u"Cole", u"Dan ", u"", u"4 Ash", u"", 4, 4},
        // An earlier row by name comes before a later row by licence.
        {u"Baker", u"Ann", u"", u"1 Elm", u"LIC-3", 2, 1},
        {u"", u"", u"", u"", u"", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(QString::fromUtf16(c.last) + u"|" + QString::fromUtf16(c.licence))
                         .toStdString());
        EXPECT_EQ(findPerson(m_session, m_data.persons, QString::fromUtf16(c.last),
                             QString::fromUtf16(c.first), QString::fromUtf16(c.business),
                             QString::fromUtf16(c.street), QString::fromUtf16(c.licence)),
                  c.position);
        EXPECT_EQ(currentPersonKey(), c.key);
    }
}

// Letters beyond ASCII are compared by their upper case too, each letter alone; an ASCII text
// never matches a longer or shorter one.
TEST_F(PersonLookupsTest, FindPersonComparesLettersBeyondAscii)
{
    addPersons();
    run(u"Insert into Person (SeqKey, lastName, firstName, BusName, Street1, LicenseNo) values "
        u"(5, 'Müller', 'Jörg', '', '5 Birch', 'Lé-5')"_s);
    EXPECT_GE(
        findPerson(m_session, m_data.persons, u"MÜLLER"_s, u"jÖrg"_s, u""_s, u"5 BIRCH"_s, u""_s),
        1);
    EXPECT_EQ(currentPersonKey(), 5);
    EXPECT_GE(findPerson(m_session, m_data.persons, u"x"_s, u"x"_s, u"x"_s, u"x"_s, u"LÉ-5"_s), 1);
    EXPECT_EQ(currentPersonKey(), 5);
    EXPECT_EQ(
        findPerson(m_session, m_data.persons, u"Muller"_s, u"Jorg"_s, u""_s, u"5 Birch"_s, u""_s),
        -1);
    run(u"Insert into Person (SeqKey, lastName, firstName, BusName, Street1, LicenseNo) values "
        u"(6, 'Weiß', 'Anna', '', '6 Straße', '')"_s);
    EXPECT_GE(
        findPerson(m_session, m_data.persons, u"WEIß"_s, u"ANNA"_s, u""_s, u"6 STRAßE"_s, u""_s),
        1);
    EXPECT_EQ(currentPersonKey(), 6);
    EXPECT_EQ(
        findPerson(m_session, m_data.persons, u"WEISS"_s, u"ANNA"_s, u""_s, u"6 STRASSE"_s, u""_s),
        -1);
    EXPECT_EQ(
        findPerson(m_session, m_data.persons, u"Cole"_s, u"Da"_s, u""_s, u"3 Pine"_s, u"LIC-"_s),
        -1);
}

// Every lookup re-reads the table, so a row stored since the last lookup is counted.
TEST_F(PersonLookupsTest, LookupsReadThePersonTableAnew)
{
    EXPECT_EQ(findPerson(m_session, m_data.persons, u"Baker"_s, u"Ann"_s, QString(), u"1 Elm"_s,
                         QString()),
              -1);
    EXPECT_EQ(findPersonByName(m_session, m_data.persons, u"Baker"_s, u"Ann"_s), -1);
    EXPECT_EQ(findPersonByBusinessName(m_session, m_data.persons, QString()), -1);

    addPersons();
    EXPECT_EQ(findPerson(m_session, m_data.persons, u"Baker"_s, u"Ann"_s, QString(), u"1 Elm"_s,
                         QString()),
              2);
}

TEST_F(PersonLookupsTest, NullTextsOfThePassedRowsBecomeEmpty)
{
    run(u"Insert into Person (SeqKey, lastName, firstName) values (1, 'Adams', 'Al'), "
        u"(2, 'Brown', 'Bo'), (3, 'Clark', 'Cy')"_s);
    const QString nulls = u"Select count(*) from Person Where BusName is null or Street1 is null "
                          u"or LicenseNo is null"_s;

    // The scan stops on the match: its change waits for the next move, later rows keep Null.
    EXPECT_EQ(
        findPerson(m_session, m_data.persons, u"Adams"_s, u"Al"_s, QString(), QString(), QString()),
        1);
    EXPECT_EQ(scalar(nulls).toInt(), 3);
    EXPECT_EQ(m_data.persons->field(u"BusName"_s), db::Value(QString()));

    EXPECT_EQ(findPersonByName(m_session, m_data.persons, u"Brown"_s, u"Bo"_s), 2);
    EXPECT_EQ(scalar(nulls).toInt(), 0);
}

// A Null the database will not replace stays Null, compares as "", and does not hold the
// scan on its row.
TEST_F(PersonLookupsTest, ARefusedReplacementKeepsThePositions)
{
    run(u"Insert into Person (SeqKey, lastName, firstName, BusName, Street1, LicenseNo) values "
        u"(1, 'Adams', 'Al', null, '', ''), (2, 'Brown', 'Bo', '', '', 'L2'), "
        u"(3, 'Clark', 'Cy', '', '', 'L3');"
        u"Create trigger KeepAdams before update on Person when old.SeqKey = 1 "
        u"begin select raise(abort, 'refused'); end"_s);
    EXPECT_EQ(
        findPerson(m_session, m_data.persons, QString(), QString(), QString(), QString(), u"L3"_s),
        3);
    EXPECT_EQ(currentPersonKey(), 3);
    EXPECT_TRUE(scalar(u"Select BusName from Person Where SeqKey = 1"_s).isNull());
    EXPECT_EQ(
        findPerson(m_session, m_data.persons, u"Adams"_s, u"Al"_s, QString(), QString(), QString()),
        1);
}

// A database that refuses every replacement: one log line for the first lookup, none after.
TEST_F(PersonLookupsTest, ARefusedBatchIsLoggedOnceAndItsRowsAreNotTriedAgain)
{
    run(u"Insert into Person (SeqKey, lastName, firstName) values (1, 'Adams', 'Al'), "
        u"(2, 'Brown', 'Bo'), (3, 'Clark', 'Cy'), (4, 'Dunn', 'Di');"
        u"Create trigger KeepAll before update on Person begin select raise(abort, 'refused'); end"_s);
    static int warnings = 0;
    warnings = 0;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
            if (type == QtWarningMsg)
                ++warnings;
        });
    EXPECT_EQ(findPersonByName(m_session, m_data.persons, u"Dunn"_s, u"Di"_s), 4);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(findPersonByName(m_session, m_data.persons, u"Dunn"_s, u"Di"_s), 4);
    EXPECT_EQ(findPersonByName(m_session, m_data.persons, u"Nobody"_s, QString()), -1);
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, 1);
}

TEST_F(PersonLookupsTest, OneMatchIsFoundWithoutTheDialog)
{
    addPersons();
    EXPECT_EQ(findPersonByName(m_session, m_data.persons, u"BAKER"_s, u"ann"_s), 2);
    EXPECT_EQ(currentPersonKey(), 1);
    EXPECT_EQ(findPersonByBusinessName(m_session, m_data.persons, u"Gun Shop"_s), 1);
    EXPECT_EQ(currentPersonKey(), 2);

    // No match: the recordset stands after its last row.
    EXPECT_EQ(findPersonByName(m_session, m_data.persons, u"Baker"_s, u"Ann "_s), -1);
    EXPECT_TRUE(m_data.persons->eof());
    EXPECT_EQ(findPersonByBusinessName(m_session, m_data.persons, u"Gun"_s), -1);
}

TEST_F(PersonLookupsTest, SeveralMatchesAreChosenInTheDialog)
{
    run(u"Insert into Person (SeqKey, lastName, firstName, BusName, Street1, LicenseNo) values "
        u"(7, 'Abel', 'Al', '', '1 Elm', ''), (5, 'Cole', 'Dan', 'Cole Arms', '9 Elm', 'L-5'), "
        u"(6, 'Cole', 'Dan', '', '3 Pine', 'L-6'), (8, 'Cole', 'Dan', 'Zed Co', '', '')"_s);

    answerDialog(1, true);
    EXPECT_EQ(findPersonByName(m_session, m_data.persons, u"Cole"_s, u"Dan"_s), 3);
    EXPECT_EQ(m_dialogTitle, u"Tessarine Select Person"_s);
    EXPECT_EQ(m_entries,
              (QStringList{u"2, Dan Cole, , L-6, 3 Pine"_s, u"3, Dan Cole, Cole Arms, L-5, 9 Elm"_s,
                           u"4, Dan Cole, Zed Co, , "_s}));
    EXPECT_EQ(currentPersonKey(), 5);

    // Each call starts with an empty list.
    m_entries.clear();
    run(u"Update Person set BusName = 'Cole Arms' Where SeqKey = 8"_s);
    answerDialog(1, true);
    EXPECT_EQ(findPersonByBusinessName(m_session, m_data.persons, u"cole arms"_s), 4);
    EXPECT_EQ(m_entries.size(), 2);
    EXPECT_EQ(currentPersonKey(), 8);
}

TEST_F(PersonLookupsTest, TheCloseBoxChoosesNobody)
{
    run(u"Insert into Person (SeqKey, lastName, firstName) values (1, 'Cole', 'Dan'), "
        u"(2, 'Cole', 'Dan')"_s);
    // Even with an entry chosen.
    answerDialog(1, false);
    EXPECT_EQ(findPersonByName(m_session, m_data.persons, u"Cole"_s, u"Dan"_s), -1);
    EXPECT_TRUE(m_data.persons->eof());
}

// The dialog opens on its first entry, chosen; Enter on the list or on OK takes the entry
// shown as current, as OK does.
TEST_F(PersonLookupsTest, TheEntryShownCurrentIsChosenByOKOrEnter)
{
    run(u"Insert into Person (SeqKey, lastName, firstName) values (1, 'Cole', 'Dan'), "
        u"(2, 'Cole', 'Dan'), (3, 'Cole', 'Dan')"_s);
    const struct {
        const char* name;
        QList<Qt::Key> keys;
        bool onOK;
        qint16 position;
    } cases[] = {
        {"OK at once", {}, true, 1},
        {"Enter at once", {Qt::Key_Return}, false, 1},
        {"Down and Enter", {Qt::Key_Down, Qt::Key_Enter}, false, 2},
        {"End, then Enter on OK", {Qt::Key_End, Qt::Key_Tab, Qt::Key_Return}, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::tessarine::testing::whenShown(u"frmSelectPerson"_s, [&c](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>(u"ComboPerson"_s);
            list->setFocus(Qt::TabFocusReason);
            // The dialog's own focus, which holds also before the window is active.
            for (const Qt::Key key : c.keys)
                QTest::keyClick(dialog->focusWidget(), key);
            if (c.onOK)
                dialog->findChild<QPushButton*>(u"cmdOK"_s)->click();
        });
        EXPECT_EQ(findPersonByName(m_session, m_data.persons, u"Cole"_s, u"Dan"_s), c.position);
    }
}

}
}
