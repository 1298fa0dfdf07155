/*
 * Checks the database value type in five areas: converting an assigned value to a column's kind,
 * writing storage forms and reading them back, text and numeric readings, the ISO date-time writer
 * and reader, and mapping declared column types to kinds. A conversion that cannot be made is
 * refused by throwing a DbError of category Conversion, never by returning a marked value. The
 * fixture sets the regional settings to en_US before every test, because the regional date case
 * reads its text as month/day/year.
 */
#include "platform/db/db_error.h"
#include "platform/db/value.h"
#include "platform/text/regional.h"

#include <gtest/gtest.h>

#include <optional>

namespace tessarine::db {
namespace {

class ValueTest : public ::testing::Test {
protected:
    // Each test runs under en_US, and TearDown passes an empty name afterwards so the setting
    // applies only for the length of one test.
    void SetUp() override { text::Regional::setLocaleForTesting(QStringLiteral("en_US")); }
    void TearDown() override { text::Regional::setLocaleForTesting({}); }
};

// One row of the conversion table: expected holds the exact Value that convertedTo must return, or
// nullopt when the conversion must throw.
struct ConversionCase {
    const char* label;
    Value input;
    ColumnKind kind;
    std::optional<Value> expected;  // nullopt: refused
};

TEST_F(ValueTest, AssignmentConvertsToTheColumnKindOrRefuses)
{
    // Midnight on purpose: both the regional text and the ISO text must give a zero time to equal
    // this value.
    const QDateTime april(QDate(2005, 4, 30), QTime(0, 0));
    // Several rules show across rows. Empty text is refused for Money, DateTime, Boolean and
    // Integer but stays empty text for Text. An invalid QDateTime becomes null rather than being
    // refused. Any nonzero integer, -1 included, is true. Integer rounding goes to the even
    // neighbour: 12.5 gives 12 and 13.5 gives 14.
    const ConversionCase cases[] = {
        {"money from text", Value(QStringLiteral("12.50")), ColumnKind::Money, Value(12.5)},
        {"money from integer", Value(250), ColumnKind::Money, Value(250.0)},
        {"money from empty text", Value(QString()), ColumnKind::Money, std::nullopt},
        {"money from a word", Value(QStringLiteral("abc")), ColumnKind::Money, std::nullopt},
        {"money from a date", Value(april), ColumnKind::Money, std::nullopt},
        {"null stays null", Value(), ColumnKind::Money, Value()},
        {"empty text stays text", Value(QString()), ColumnKind::Text, Value(QString())},
        {"text from number", Value(12.5), ColumnKind::Text, Value(QStringLiteral("12.5"))},
        {"date from regional text", Value(QStringLiteral("4/30/2005")), ColumnKind::DateTime,
         Value(april)},
        {"date from ISO text", Value(QStringLiteral("2005-04-30 00:00:00")), ColumnKind::DateTime,
         Value(april)},
        {"date from empty text", Value(QString()), ColumnKind::DateTime, std::nullopt},
        {"date from a word", Value(QStringLiteral("soon")), ColumnKind::DateTime, std::nullopt},
        {"invalid date is no date", Value(QDateTime()), ColumnKind::DateTime, Value()},
        {"flag from 1", Value(1), ColumnKind::Boolean, Value(true)},
        {"flag from -1", Value(-1), ColumnKind::Boolean, Value(true)},
        {"flag from 0", Value(0), ColumnKind::Boolean, Value(false)},
        {"flag from True", Value(QStringLiteral("True")), ColumnKind::Boolean, Value(true)},
        {"flag from empty text", Value(QString()), ColumnKind::Boolean, std::nullopt},
        {"integer halves to even down", Value(QStringLiteral("12.5")), ColumnKind::Integer,
         Value(12)},
        {"integer halves to even up", Value(13.5), ColumnKind::Integer, Value(14)},
        {"integer from empty text", Value(QString()), ColumnKind::Integer, std::nullopt},
    };
    for (const auto& c : cases) {
        // Labels every failure with the row's name, so a failing row is identified without a row
        // index.
        SCOPED_TRACE(c.label);
        if (c.expected) {
            EXPECT_EQ(c.input.convertedTo(c.kind), *c.expected);
        } else {
            // Only a DbError of category Conversion passes as a refusal. A returned value fails
            // through ADD_FAILURE, and any other exception type escapes the catch and fails the
            // test.
            try {
                c.input.convertedTo(c.kind);
                ADD_FAILURE() << "accepted";
            } catch (const DbError& e) {
                EXPECT_EQ(e.category(), DbError::Category::Conversion);
            }
        }
    }
}

TEST_F(ValueTest, StorageFormsAndTheirReadingBack)
{
    // A nonzero time, so the stored text must carry hours, minutes and seconds as well as the
    // date.
    const QDateTime when(QDate(2005, 4, 30), QTime(15, 15, 22));
    // In storage a date-time is text in yyyy-MM-dd HH:mm:ss form and a boolean is the integer 1 or
    // 0.
    EXPECT_EQ(Value(when).storageForm(), Value(QStringLiteral("2005-04-30 15:15:22")));
    EXPECT_EQ(Value(true).storageForm(), Value(1));
    EXPECT_EQ(Value(false).storageForm(), Value(0));

    // fromStorage reverses those forms by column kind; Money turns the integer 250 into the double
    // 250.0.
    EXPECT_EQ(
        Value::fromStorage(Value(QStringLiteral("2005-04-30 15:15:22")), ColumnKind::DateTime),
        Value(when));
    EXPECT_EQ(Value::fromStorage(Value(250), ColumnKind::Money), Value(250.0));
    EXPECT_EQ(Value::fromStorage(Value(1), ColumnKind::Boolean), Value(true));
    // Unlike convertedTo, fromStorage does not refuse unreadable text: a non-date string in a
    // DateTime column comes back unchanged.
    EXPECT_EQ(Value::fromStorage(Value(QStringLiteral("not a date")), ColumnKind::DateTime),
              Value(QStringLiteral("not a date")));
    EXPECT_EQ(Value::fromStorage(Value(), ColumnKind::Text), Value());
}

TEST_F(ValueTest, TextFormsAndReadings)
{
    EXPECT_EQ(Value().toString(), QString());
    EXPECT_TRUE(Value().isNull());
    EXPECT_FALSE(Value(QString()).isNull());
    EXPECT_EQ(Value(12.5).toString(), QStringLiteral("12.5"));
    // A true flag is written as "True", the same text the Boolean conversion above accepts.
    EXPECT_EQ(Value(true).toString(), QStringLiteral("True"));
    EXPECT_EQ(Value(QStringLiteral("7")).toInt(), 7);
    EXPECT_THROW(Value().toDouble(), DbError);
    EXPECT_THROW(Value(QString()).toDouble(), DbError);
}

// isoDateTime must write exactly what QDateTime::toString writes with the same pattern, including
// for years below 1000, a negative year and an invalid QDateTime.
TEST(IsoDateTimeTest, WritesWhatTheGeneralFormatterWrites)
{
    const QDateTime values[] = {
        QDateTime(QDate(5, 1, 2), QTime(3, 4, 5)),
        QDateTime(QDate(999, 12, 31), QTime(23, 59, 59)),
        QDateTime(QDate(1000, 1, 1), QTime(0, 0)),
        QDateTime(QDate(2005, 4, 30), QTime(15, 15, 22)),
        QDateTime(QDate(9999, 12, 31), QTime(12, 0, 9)),
        QDateTime(QDate(-44, 3, 15), QTime(10, 0)),
        QDateTime(),
    };
    for (const QDateTime& value : values)
        EXPECT_EQ(isoDateTime(value), value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
            << value.toString().toStdString();
}

// The validity of the expected date is also the expected success flag, and the date and time
// fields are compared only when reading succeeds. Only the space or T separator, or a date with no
// time at all, is accepted. An impossible day, hour 24, slashes, a one-digit hour, a leading space
// and empty text are each refused.
TEST(IsoDateTimeTest, StoredTextsReadAsTheirFieldsOrNot)
{
    const struct {
        const char* text;
        QDate date;
        QTime time;
    } cases[] = {
        {"2005-04-30 15:15:22", QDate(2005, 4, 30), QTime(15, 15, 22)},
        {"2005-04-30T00:00:01", QDate(2005, 4, 30), QTime(0, 0, 1)},
        {"1899-12-30", QDate(1899, 12, 30), QTime(0, 0)},
        {"2021-02-30", {}, {}},
        {"2021-02-03 24:00:00", {}, {}},
        {"2021/02/03", {}, {}},
        {"2021-02-03 1:02:03", {}, {}},
        {" 2021-02-03", {}, {}},
        {"", {}, {}},
    };
    for (const auto& c : cases) {
        QDate date;
        QTime time;
        const bool read = isoDateTimeFields(c.text, date, time);
        EXPECT_EQ(read, c.date.isValid()) << c.text;
        if (read) {
            EXPECT_EQ(date, c.date) << c.text;
            EXPECT_EQ(time, c.time) << c.text;
        }
    }
}

// Matching ignores case, so "money" gives Money as "MONEY" does. An empty declared type gives
// Untyped, and REAL gives Double.
TEST(ColumnKindTest, DeclaredTypesGiveKinds)
{
    const std::pair<const char*, ColumnKind> cases[] = {
        {"TEXT", ColumnKind::Text},       {"INTEGER", ColumnKind::Integer},
        {"MONEY", ColumnKind::Money},     {"DATETIME", ColumnKind::DateTime},
        {"BOOLEAN", ColumnKind::Boolean}, {"REAL", ColumnKind::Double},
        {"", ColumnKind::Untyped},        {"money", ColumnKind::Money},
    };
    for (const auto& [declared, kind] : cases)
        EXPECT_EQ(kindFromDeclaredType(QString::fromLatin1(declared)), kind) << declared;
}

}
}
