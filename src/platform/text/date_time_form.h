#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>
#include <vector>

namespace tessarine::text {

// A locale's date or time format of the common numeric shapes (day, month, four-digit
// year, hour, minute, second, AM/PM and plain separators), written and read without the
// locale's general formatter and parser. It writes exactly the text the locale writes, and
// reads only that canonical text, so anything else can go to the locale's parser unchanged.
class DateTimeForm {
public:
    // Nullopt when the format holds anything beyond the common shapes or the locale does
    // not write ASCII digits.
    static std::optional<DateTimeForm> compile(const QLocale& locale, const QString& format);

    // Appends the text of the date and time fields the form holds; false (nothing
    // appended) when the value lies outside what the form writes itself (years before
    // 1000 or after 9999).
    bool write(QString& out, const QDate& date, const QTime& time) const;

    // The fields read by a form; a form reads only the fields it has.
    struct Fields {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
    };
    // Reads the canonical text of the form at `at`, moving `at` past it; false when the
    // text there is not one the form writes.
    bool read(QStringView text, qsizetype& at, Fields& fields) const;

private:
    enum class Kind { Literal, Day, Month, Year, Hour, Minute, Second, AmPm };
    struct Token {
        Kind kind = Kind::Literal;
        int width = 1;  // 1: no leading zero, 2: two digits, 4: four digits
        QString literal;
    };

    std::vector<Token> m_tokens;
    bool m_twelveHour = false;
    bool m_hasHour = false;
    QString m_am;
    QString m_pm;
};

}
