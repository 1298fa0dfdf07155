/*
 * Checks that two ways of deciding whether a stored person is the one wanted give the same answer:
 * the import's duplicate test, seen as a skipped line, and transactions::findPerson. Each case
 * replaces the Person table with one stored row and imports a one-line file built from the wanted
 * texts. It then removes any row that import added and asks findPerson over the same table. Both
 * answers must equal the case's expectation.
 */
#include "data/session.h"
#include "exchange/import_core.h"
#include "exchange_fixture.h"
#include "transactions/person_lookups.h"

#include <QBuffer>

using namespace Qt::StringLiterals;

namespace tessarine::exchange {
namespace {

// A stored person and one wanted, as SQL values and as the texts of an import line.
struct SamePersonCase {
    const char* name;
    const char* stored;  // lastName, firstName, BusName, Street1, LicenseNo
    data::PersonTexts wanted;
    // True when both the import and the lookup must take the wanted person for the stored one,
    // false when both must tell them apart.
    bool same;
};

class SamePersonTest : public testing::ExchangeFixture {
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        m_persons = std::make_unique<db::Recordset>();
        // Opened once per test over every Person column and handed to findPerson for each case.
        m_persons->open(main(),
                        u"Select * from Person Order By lastName, firstName, BusName, SeqKey"_s);
    }
    void TearDown() override
    {
        // Released before the base TearDown, the reverse of the order SetUp used.
        m_persons.reset();
        ExchangeFixture::TearDown();
    }

    data::RecordsetPtr m_persons;

    // Whether the import takes the line of the wanted person for the stored one.
    bool importSkips(const data::PersonTexts& wanted)
    {
        // Fourteen fields joined by ';', with the wanted texts at positions 0, 1, 3, 4 and 10 and
        // every other field empty. No case text holds ';', so no wanted text can shift the fields.
        QByteArray line =
            QStringList{wanted.lastName, wanted.firstName, QString(),        wanted.busName,
                        wanted.street1,  QString(),        QString(),        QString(),
                        QString(),       QString(),        wanted.licenseNo, QString(),
                        QString(),       QString()}
                .join(u';')
                .toUtf8();
        QBuffer file(&line);
        file.open(QIODevice::ReadOnly);
        // A failure of the whole import is reported with its detail, but the skip count is still
        // what decides the answer.
        const ImportResult result = importFile(file, main(), set(u"BoundBookPerson"_s), {u";"_s});
        EXPECT_EQ(result.failure, ImportFailure::None) << result.detail.toStdString();
        // Keeps only the stored person, SeqKey 1, so findPerson next sees that row alone and a row
        // the import added cannot match.
        main().execute(u"DELETE FROM Person WHERE SeqKey <> 1"_s);
        // One skipped line means the import took the wanted person as already stored.
        return result.skipped == 1;
    }

    data::Session m_session;
};

// The window's lookup and the import's duplicate test answer alike for every case.
TEST_F(SamePersonTest, TheLookupAndTheImportAgreeOnWhoIsTheSamePerson)
{
    // As the expectations read, licences match regardless of letter case, but a trailing blank
    // parts them. Empty or blank-only licences never match, though a tab matches a tab. Names
    // match case-blind beyond ASCII, without folding ß to SS, and a tab or leading blank parts
    // them. A business matches by name and street, and stored NULLs act as empty texts.
    const SamePersonCase cases[] = {
        {"SameLicenceInAnotherCase",
         "'Adams', 'Ann', '', '1 Elm', 'Lic-9'",
         {u"Other"_s, u"One"_s, {}, {}, u"LIC-9"_s},
         true},
        {"LicenceWithATrailingBlank",
         "'Adams', 'Ann', '', '1 Elm', 'LIC-9 '",
         {u"Other"_s, u"One"_s, {}, {}, u"LIC-9"_s},
         false},
        {"EmptyLicences",
         "'Adams', 'Ann', '', '1 Elm', ''",
         {u"Other"_s, u"One"_s, {}, {}, {}},
         false},
        {"BlankLicences",
         "'Adams', 'Ann', '', '1 Elm', '  '",
         {u"Other"_s, u"One"_s, {}, {}, u"  "_s},
         false},
        {"TabLicences",
         "'Adams', 'Ann', '', '1 Elm', char(9)",
         {u"Other"_s, u"One"_s, {}, {}, u"\t"_s},
         true},
        {"TabLicenceAgainstAnEmptyOne",
         "'Adams', 'Ann', '', '1 Elm', char(9)",
         {u"Other"_s, u"One"_s, {}, {}, {}},
         false},
        {"NamesInAnotherCase",
         "'Adams', 'Ann', '', '1 Elm', ''",
         {u"ADAMS"_s, u"ann"_s, {}, u"1 ELM"_s, {}},
         true},
        {"NamesBeyondAscii",
         "'Müller', 'Jörg', '', '', ''",
         {u"MÜLLER"_s, u"jörg"_s, {}, {}, {}},
         true},
        {"NoFoldingToTwoLetters",
         "'Weiß', 'Anna', '', '', ''",
         {u"WEISS"_s, u"Anna"_s, {}, {}, {}},
         false},
        {"NameWithATab",
         "'Adams' || char(9), 'Ann', '', '1 Elm', ''",
         {u"Adams"_s, u"Ann"_s, {}, u"1 Elm"_s, {}},
         false},
        {"StreetWithALeadingBlank",
         "'Adams', 'Ann', '', ' 1 Elm', ''",
         {u"Adams"_s, u"Ann"_s, {}, u"1 Elm"_s, {}},
         false},
        {"BusinessByNameAndStreet",
         "'', '', 'Gun Shop', '2 Oak', ''",
         {{}, {}, u"GUN SHOP"_s, u"2 Oak"_s, {}},
         true},
        {"NullsAsEmpty",
         "NULL, NULL, 'Gun Shop', NULL, NULL",
         {{}, {}, u"Gun Shop"_s, {}, {}},
         true},
    };
    for (const SamePersonCase& c : cases) {
        SCOPED_TRACE(c.name);
        // c.stored is spliced into the SQL as written, so its entries may be expressions such as
        // char(9) or NULL.
        main().execute(u"DELETE FROM Person; INSERT INTO Person (SeqKey, lastName, firstName, "
                       u"BusName, Street1, "
                       "LicenseNo) VALUES (1, "_s
                       + QString::fromUtf8(c.stored) + u")"_s);
        EXPECT_EQ(importSkips(c.wanted), c.same);
        const qint16 found =
            transactions::findPerson(m_session, m_persons, c.wanted.lastName, c.wanted.firstName,
                                     c.wanted.busName, c.wanted.street1, c.wanted.licenseNo);
        // A findPerson result of 1 or more counts as a match, and anything below as none.
        EXPECT_EQ(found >= 1, c.same);
    }
}

}
}
