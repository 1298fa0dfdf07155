#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

namespace tessarine::text {

// A date and a time of day as a text gives them, before any local time is worked out.
struct DateAndTime {
    QDate date;
    QTime time;
};

// The user's regional forms for every date, time and number text of the system: the
// system locale, en_US when that is C/POSIX; short dates always with a four-digit year,
// long times without a zone and with a plain blank before AM/PM.
class Regional {
public:
    static QLocale locale();
    // Tests pin a locale; an empty name goes back to the system's.
    static void setLocaleForTesting(const QString& name);

    static QString shortDate(const QDate& date);  // 4/30/2005
    // A date-time as its text: date alone at midnight, time alone on the zero date
    // (12/30/1899), else date, blank, time.
    static QString dateTimeText(const QDateTime& value);
    // The same text of a date and a time of day as they are written down, appended; no
    // local time is worked out, so a time a summer time change skips is written as given.
    static void appendDateTimeText(QString& out, const QDate& date, const QTime& time);
    // Date, date and time, or time alone (on the zero date); nullopt when it is none.
    static std::optional<QDateTime> parseDateTime(const QString& text);
    // The same texts read as their date and time of day as written: a time that a summer
    // time change skips reads as it stands.
    static std::optional<DateAndTime> parseDateAndTime(const QString& text);
    // The same two through the locale's general formatter and parser alone, which the
    // texts the program writes and reads itself must match.
    static QString dateTimeTextByLocale(const QDateTime& value);
    static std::optional<QDateTime> parseDateTimeByLocale(const QString& text);

    // Up to 15 significant digits, no grouping, no exponent, no trailing zeros.
    static QString generalNumber(double value);
    // A trimmed number text with optional sign and fraction in the locale's form; "" and
    // other texts give nullopt.
    static std::optional<double> parseNumber(const QString& text);
    // An amount as the user types it: blanks around, an optional sign and "$", digits with
    // the locale's group separators in their places, and at most four decimals after the
    // locale's decimal separator. "" and every other text give nullopt.
    static std::optional<double> parseMoney(const QString& text);
    static QString fixedTwo(double value);  // #,##0.00, halves away from zero
    static QString currency(double value);  // "$"#,##0.00
};

// The zero date of the date arithmetic: 12/30/1899 00:00:00.
QDateTime zeroDate();

// The current local date and time to the whole second, so a value written as text reads
// back unchanged.
QDateTime currentDateTime();

// Days with their fraction from `from` to `to`, counted on the wall-clock fields (a summer
// time change adds or loses no hour).
double daysBetween(const QDateTime& from, const QDateTime& to);

// Rounds halves to even, then checks the 16-bit range; nullopt when out of range.
std::optional<qint16> toInt16(double value);
// Rounds halves to even and holds the result to the 32-bit range; not a number gives 0.
qint32 toInt32Clamped(double value);

}
