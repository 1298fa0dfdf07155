/*
 * Tests Regional's text conversions and the free helpers toInt16, daysBetween, zeroDate and
 * currentDateTime. The RegionalTest fixture sets en_US before each test and clears the test locale
 * after it, so a test that switches locale cannot affect the next one. Tables of values and
 * expected texts cover dates, times, general numbers, money and 16-bit conversion. The
 * parameterised RegionalFastFormsTest runs in six locales and holds dateTimeText and parseDateTime
 * to exactly what their ...ByLocale counterparts give, over many dates, times and malformed texts.
 * The last test sets TZ to New York to check wall-clock times around a summer-time change, then
 * puts TZ back as it was.
 */
#include "platform/text/regional.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tessarine::text;
using namespace Qt::StringLiterals;

namespace {

class RegionalTest : public ::testing::Test {
protected:
    // The tables of this fixture are written in US forms, so the locale is fixed here rather than
    // taken from the machine running the tests.
    void SetUp() override { Regional::setLocaleForTesting(u"en_US"_s); }
    // An empty name is passed after each test, so a locale set in a test body does not carry into
    // later tests.
    void TearDown() override { Regional::setLocaleForTesting(QString()); }
};

// Builds a local date-time from its parts; the time parts default to zero, so at(2005, 4, 30) is
// midnight of that day.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

}

// Checks both directions for each case. At midnight only the date is written. On the zero date
// 12/30/1899 only the time is written, even at midnight, which gives "12:00:00 AM".
TEST_F(RegionalTest, DateAndTimeTexts)
{
    const struct {
        QDateTime value;
        QString text;
    } cases[] = {
        {at(2005, 4, 30), u"4/30/2005"_s},
        {at(2005, 4, 30, 15, 15, 22), u"4/30/2005 3:15:22 PM"_s},
        {at(1899, 12, 30), u"12:00:00 AM"_s},
        {at(1899, 12, 30, 9, 5, 7), u"9:05:07 AM"_s},
        {at(1900, 1, 1, 12, 0, 0), u"1/1/1900 12:00:00 PM"_s},
        {at(2099, 12, 31, 23, 59, 59), u"12/31/2099 11:59:59 PM"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Regional::dateTimeText(c.value), c.text);
        EXPECT_EQ(Regional::parseDateTime(c.text), c.value) << c.text.toStdString();
    }
}

// Blanks around the text, leading zeros, times without seconds and texts with a time only are
// read; a time-only text lands on 12/30/1899. Empty text, words, the day 2/30, day-first order
// under en_US and hour 25 all give nullopt.
TEST_F(RegionalTest, ParsesDatesTimesAndBothButNothingElse)
{
    const struct {
        QString text;
        std::optional<QDateTime> value;
    } cases[] = {
        {u" 4/30/2005 "_s, at(2005, 4, 30)},
        {u"04/03/2005"_s, at(2005, 4, 3)},
        {u"4/30/2005 3:15 PM"_s, at(2005, 4, 30, 15, 15)},
        {u"3:15:22 PM"_s, at(1899, 12, 30, 15, 15, 22)},
        {u"3:15 PM"_s, at(1899, 12, 30, 15, 15)},
        {u""_s, std::nullopt},
        {u"abc"_s, std::nullopt},
        {u"2/30/2005"_s, std::nullopt},
        {u"30/4/2005"_s, std::nullopt},
        {u"4/30/2005 25:00:00 PM"_s, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Regional::parseDateTime(c.text), c.value) << c.text.toStdString();
}

// Under de_DE the day comes first with dots and the clock runs to 24 hours. The year keeps four
// digits, no zone is written, and the comma is the decimal separator both when writing and when
// reading numbers.
TEST_F(RegionalTest, FormsOfAnotherLocaleStillHaveFourDigitYearsAndNoZone)
{
    Regional::setLocaleForTesting(u"de_DE"_s);
    const QDateTime value = at(2005, 4, 30, 15, 15, 22);
    EXPECT_EQ(Regional::dateTimeText(value), u"30.04.2005 15:15:22"_s);
    EXPECT_EQ(Regional::parseDateTime(Regional::dateTimeText(value)), value);
    EXPECT_EQ(Regional::generalNumber(1.5), u"1,5"_s);
    EXPECT_EQ(Regional::parseNumber(u"7,5"_s), 7.5);
}

// The C locale falls back to the same forms as en_US.
TEST_F(RegionalTest, TheCLocaleGivesTheUsForms)
{
    Regional::setLocaleForTesting(u"C"_s);
    EXPECT_EQ(Regional::dateTimeText(at(2005, 4, 30, 15, 15, 22)), u"4/30/2005 3:15:22 PM"_s);
}

// Worked cases: 1/3 keeps 15 significant digits, and 123456789012345678 rounds at the 15th digit
// and is padded with zeros. No exponent form is used, so 1e20 and -2.5e-7 are written out in full.
// Negative zero is written as "0". 999999999999999.9 rounds up at 15 digits to a sixteen-digit
// 1000000000000000.
TEST_F(RegionalTest, GeneralNumberForm)
{
    const struct {
        double value;
        QString text;
    } cases[] = {
        {0.0, u"0"_s},
        {-0.0, u"0"_s},
        {1.5, u"1.5"_s},
        {-2.0, u"-2"_s},
        {0.1 + 0.2, u"0.3"_s},
        {1.0 / 3.0, u"0.333333333333333"_s},
        {1234567.25, u"1234567.25"_s},
        {123456789012345678.0, u"123456789012346000"_s},
        {1e20, u"100000000000000000000"_s},
        {0.0001, u"0.0001"_s},
        {-2.5e-7, u"-0.00000025"_s},
        {999999999999999.9, u"1000000000000000"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Regional::generalNumber(c.value), c.text) << c.value;
}

// Signs, blanks around the number and group separators are accepted ("1,000" gives 1000). Trailing
// letters, a second decimal point, "inf" and "nan" give nullopt, as do empty and blank texts.
TEST_F(RegionalTest, ParsesNumbers)
{
    const struct {
        QString text;
        std::optional<double> value;
    } cases[] = {
        {u"7.5"_s, 7.5},
        {u" -3 "_s, -3.0},
        {u"+2"_s, 2.0},
        {u"-1"_s, -1.0},
        {u"1,000"_s, 1000.0},
        {u""_s, std::nullopt},
        {u"   "_s, std::nullopt},
        {u"abc"_s, std::nullopt},
        {u"12abc"_s, std::nullopt},
        {u"1.2.3"_s, std::nullopt},
        {u"inf"_s, std::nullopt},
        {u"nan"_s, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Regional::parseNumber(c.text), c.value) << c.text.toStdString();
}

// The dollar sign may stand before or after the minus sign. A leading "+.5" and a trailing point
// are read, and 1234567.1234 with four decimals passes. Five decimals, a group of one digit
// ("1,2"), an exponent, a leading tab, a doubled sign and the Arabic-Indic digit five are all
// rejected.
TEST_F(RegionalTest, ParsesAmountsAsTyped)
{
    const struct {
        QString text;
        std::optional<double> value;
    } cases[] = {
        {u"250.50"_s, 250.5},
        {u"  $1,234,567.1234 "_s, 1234567.1234},
        {u"-$12"_s, -12.0},
        {u"$-12"_s, -12.0},
        {u"+.5"_s, 0.5},
        {u"0"_s, 0.0},
        {u"12."_s, 12.0},
        {u""_s, std::nullopt},
        {u"  "_s, std::nullopt},
        {u"$"_s, std::nullopt},
        {u"abc"_s, std::nullopt},
        {u"1.23456"_s, std::nullopt},
        {u"1,2"_s, std::nullopt},
        {u"1e3"_s, std::nullopt},
        {u"\t5"_s, std::nullopt},
        {u"--5"_s, std::nullopt},
        {u"\u0665"_s, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Regional::parseMoney(c.text), c.value) << c.text.toStdString();
}

// The rounding works on the decimal text of the value: 2.675 and 1.005 are stored just below their
// halves in binary but still round up. -0.004 gives "0.00" with no minus sign. 999.995 carries
// into a new group as "1,000.00". currency puts the minus sign before the dollar sign.
TEST_F(RegionalTest, TwoPlacesRoundHalvesAwayFromZeroOnTheDecimalValue)
{
    const struct {
        double value;
        QString fixed;
        QString money;
    } cases[] = {
        {0.0, u"0.00"_s, u"$0.00"_s},
        {5.0, u"5.00"_s, u"$5.00"_s},
        {1234.5, u"1,234.50"_s, u"$1,234.50"_s},
        {2.675, u"2.68"_s, u"$2.68"_s},
        {-2.675, u"-2.68"_s, u"-$2.68"_s},
        {1.005, u"1.01"_s, u"$1.01"_s},
        {0.004, u"0.00"_s, u"$0.00"_s},
        {-0.004, u"0.00"_s, u"$0.00"_s},
        {0.005, u"0.01"_s, u"$0.01"_s},
        {999.995, u"1,000.00"_s, u"$1,000.00"_s},
        {1234567.891, u"1,234,567.89"_s, u"$1,234,567.89"_s},
        {-100.0, u"-100.00"_s, u"-$100.00"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Regional::fixedTwo(c.value), c.fixed) << c.value;
        EXPECT_EQ(Regional::currency(c.value), c.money) << c.value;
    }
}

// Halves go to the even neighbour (6.5 gives 6) and the range is checked after rounding. So
// 32767.5 rounds to 32768 and fails, while -32768.5 rounds to the even -32768 and fits. NaN and
// infinity give nullopt.
TEST(Int16Conversion, RoundsHalvesToEvenThenChecksTheRange)
{
    const struct {
        double value;
        std::optional<qint16> result;
    } cases[] = {
        {7.5, 8},
        {6.5, 6},
        {-7.5, -8},
        {2.4999, 2},
        {32767.4, 32767},
        {32767.5, std::nullopt},
        {-32768.5, -32768},
        {-32769.0, std::nullopt},
        {40000.0, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toInt16(c.value), c.result) << c.value;
}

TEST(DayArithmetic, CountsWallClockDaysWithTheirFraction)
{
    // 2005-04-03 was the spring change in New York: 47 real hours, two calendar days.
    EXPECT_EQ(daysBetween(at(2005, 4, 2, 12), at(2005, 4, 4, 12)), 2.0);
    // A later first argument gives a negative count; noon to midnight on the same day is half a
    // day.
    EXPECT_EQ(daysBetween(at(2005, 4, 30, 12), at(2005, 4, 30)), -0.5);
    // Thirty days plus 9:36, which is 9.6 of 24 hours, or 0.4 of a day. EXPECT_DOUBLE_EQ is used
    // because 30.4 has no exact binary form.
    EXPECT_DOUBLE_EQ(daysBetween(at(2005, 4, 1), at(2005, 5, 1, 9, 36)), 30.4);
    // The zero date 12/30/1899 is two calendar days before 1/1/1900.
    EXPECT_EQ(daysBetween(zeroDate(), at(1900, 1, 1)), 2.0);
}

TEST(DayArithmetic, NowHasWholeSeconds)
{
    // The current time comes back with its milliseconds cut to zero.
    EXPECT_EQ(currentDateTime().time().msec(), 0);
    EXPECT_EQ(zeroDate(), at(1899, 12, 30));
}

namespace {

// Texts the program writes and reads itself go round the locale's general formatter and
// parser; these tables hold them to give exactly what the general ones give.
class RegionalFastFormsTest : public ::testing::TestWithParam<const char*> {
protected:
    // Each instance sets the locale named by its parameter.
    void SetUp() override { Regional::setLocaleForTesting(QString::fromLatin1(GetParam())); }
    void TearDown() override { Regional::setLocaleForTesting(QString()); }
};

}

TEST_P(RegionalFastFormsTest, WritesWhatTheLocaleWrites)
{
    // Starts with a null value, the zero date at midnight and one second after it, and noon of the
    // zero date, since the zero date is written as a time only.
    std::vector<QDateTime> values{QDateTime(), at(1899, 12, 30), at(1899, 12, 30, 0, 0, 1),
                                  at(1899, 12, 30, 12, 0)};
    // These years have one to four digits, which checks that every year is padded to four digits.
    for (const int year : {1, 99, 999, 1000, 1752, 1900, 2000, 2005, 2038, 9999})
        values.push_back(at(year, 1, 1));
    // Every seventh day for about two years from 12/25/1999, which crosses the year 2000 and month
    // ends.
    for (int day = 0; day < 800; day += 7)
        values.push_back(QDateTime(QDate(1999, 12, 25).addDays(day), QTime(0, 0)));
    // Steps of 1009 seconds spread about 86 samples over one day with varied hours, minutes and
    // seconds.
    for (int second = 0; second < 86400; second += 1009)
        values.push_back(QDateTime(QDate(2005, 4, 30), QTime(0, 0).addSecs(second)));
    // Hours on each side of the AM/PM switches, and hours with one or two digits.
    for (const int hour : {0, 1, 9, 10, 11, 12, 13, 21, 23})
        values.push_back(at(2020, 10, 9, hour, 5, 7));
    for (const QDateTime& value : values) {
        EXPECT_EQ(Regional::dateTimeText(value), Regional::dateTimeTextByLocale(value))
            << value.toString(Qt::ISODate).toStdString();
    }
}

TEST_P(RegionalFastFormsTest, ReadsWhatTheLocaleReads)
{
    // Each locale reads every text, US and German alike. It must give exactly the locale parser's
    // result, including nullopt for forms it does not accept.
    const QStringList texts{
        // US forms: as written, with leading zeros, other letter cases, no blanks, out of range.
        u"4/30/2005"_s,
        u"12/31/2099"_s,
        u"04/30/2005"_s,
        u"4/03/2005"_s,
        u"1/1/1000"_s,
        u"1/1/0999"_s,
        u"1/1/0005"_s,
        u"4/30/05"_s,
        u"2/29/2004"_s,
        u"2/29/2005"_s,
        u"13/1/2005"_s,
        u"0/1/2005"_s,
        u"4/30/2005 3:15:22 PM"_s,
        u"4/30/2005 12:00:00 AM"_s,
        u"4/30/2005 12:59:59 PM"_s,
        u"4/30/2005 03:15:22 PM"_s,
        u"4/30/2005 0:15:22 AM"_s,
        u"4/30/2005 13:15:22 PM"_s,
        u"4/30/2005 3:15:22 pm"_s,
        u"4/30/2005 3:15:22PM"_s,
        u"4/30/2005 3:15 PM"_s,
        u"4/30/2005 3:5:22 PM"_s,
        u"4/30/2005 3:15:60 PM"_s,
        u"4/30/2005  3:15:22 PM"_s,
        u" 4/30/2005 "_s,
        u"4/30/2005 15:15:22"_s,
        u"3:15:22 PM"_s,
        u"3:15 PM"_s,
        u"12:00:00 AM"_s,
        u"11:59:59 PM"_s,
        // German forms.
        u"30.04.2005"_s,
        u"03.04.2005"_s,
        u"3.4.2005"_s,
        u"30.4.2005"_s,
        u"31.04.2005"_s,
        u"30.04.05"_s,
        u"30.04.2005 15:15:22"_s,
        u"30.04.2005 05:15:22"_s,
        u"30.04.2005 5:15:22"_s,
        u"30.04.2005 00:00:00"_s,
        u"30.04.2005 23:59:59"_s,
        u"30.04.2005 24:00:00"_s,
        u"30.04.2005 15:15"_s,
        u"15:15:22"_s,
        u"15:15"_s,
        u"00:00:00"_s,
        // Neither.
        u""_s,
        u"   "_s,
        u"abc"_s,
        u"2005-04-30"_s,
        u"4/30/2005 3:15:22 PM x"_s,
        u"30.04.2005x"_s,
    };
    for (const QString& text : texts)
        EXPECT_EQ(Regional::parseDateTime(text), Regional::parseDateTimeByLocale(text))
            << text.toStdString();
}

// Runs each test in this suite once per locale name, the C locale included.
INSTANTIATE_TEST_SUITE_P(Locales, RegionalFastFormsTest,
                         ::testing::Values("en_US", "de_DE", "en_GB", "ja_JP", "ar_EG", "C"));

TEST_F(RegionalTest, AWallClockTimeSkippedBySummerTimeReadsAsTheLocaleReadsIt)
{
    // A null result is taken to mean TZ was unset, so the restore at the end either removes TZ or
    // writes the old value back.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "America/New_York");
    // 2:30 AM did not happen on 4/3/2005 in New York.
    for (const QString& text :
         {u"4/3/2005 2:30:00 AM"_s, u"4/3/2005 3:30:00 AM"_s, u"10/30/2005 1:30:00 AM"_s})
        EXPECT_EQ(Regional::parseDateTime(text), Regional::parseDateTimeByLocale(text))
            << text.toStdString();
    // TZ is restored here rather than in TearDown, so a failed EXPECT in the loop still reaches
    // this step.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
}
