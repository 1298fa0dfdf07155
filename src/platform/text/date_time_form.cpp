/*
 * Compiles a QLocale date or time format into tokens (literal runs, numeric fields with their
 * digit width, one AM/PM marker) and keeps it only if it writes the locale's own text for every
 * sample value. write walks the tokens, appending fields from a date and a time. read walks the
 * same tokens over a text, checking each number's digit count and range so that it accepts only
 * what write would give, and commits the fields and the position only once every token has
 * matched.
 */
#include "platform/text/date_time_form.h"

#include <QDateTime>

namespace tessarine::text {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Zero-pads on the left to width: 7 at width 2 gives "07". Digits are gathered lowest first in a
// four-slot buffer and appended in reverse, so at most four are kept, which is why write refuses
// years outside 1000 to 9999.
void appendNumber(QString& out, int value, int width)
{
    char digits[4];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 4);
    for (int pad = count; pad < width; ++pad)
        out += u'0';
    while (count > 0)
        out += QLatin1Char(digits[--count]);
}

// Reads a number as the form writes it: one digit or two without a leading zero, or
// exactly `width` digits (a four-digit year starts with no zero).
bool readNumber(QStringView text, qsizetype& at, int width, int& value)
{
    const auto digitAt = [&](qsizetype i) { return i < text.size() && isDigit(text[i]); };
    if (!digitAt(at))
        return false;
    // With width 1 a second digit is taken when present, so "12:" reads 12 and "5:" reads 5. A
    // leading zero fails unless the width is 2 ("05" at width 1, "0999" as a year), and so does a
    // digit right after the run ("123" at width 2).
    qsizetype count = width;
    if (width == 1)
        count = digitAt(at + 1) ? 2 : 1;
    for (qsizetype i = 0; i < count; ++i) {
        if (!digitAt(at + i))
            return false;
    }
    if ((width != 2 && count > 1 && text[at] == u'0') || digitAt(at + count))
        return false;
    value = 0;
    for (qsizetype i = 0; i < count; ++i)
        value = value * 10 + (text[at + i].unicode() - u'0');
    at += count;
    return true;
}

// Values whose text the compiled form must give exactly as the locale gives it.
const QDateTime samples[] = {
    QDateTime(QDate(2005, 4, 3), QTime(0, 0, 0), Qt::UTC),
    QDateTime(QDate(1999, 12, 31), QTime(9, 5, 7), Qt::UTC),
    QDateTime(QDate(2020, 10, 28), QTime(12, 30, 59), Qt::UTC),
    QDateTime(QDate(1900, 1, 1), QTime(23, 59, 0), Qt::UTC),
};

}

std::optional<DateTimeForm> DateTimeForm::compile(const QLocale& locale, const QString& format)
{
    // Quoted literals, and locales that write other digits, are left to the locale's own
    // formatter.
    if (locale.zeroDigit() != QStringLiteral("0") || format.contains(u'\''))
        return std::nullopt;
    DateTimeForm form;
    bool lowerHour = false;
    bool upperHour = false;
    bool hasAmPm = false;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        qsizetype run = i + 1;
        while (run < format.size() && format.at(run) == c)
            ++run;
        const int length = int(run - i);
        Token token;
        if (c == u'a' || c == u'A') {
            // AP, ap, A or a: the locale's own AM/PM texts in the case the format asks.
            run = i + 1;
            // The marker spans "a" or "A" plus an optional "p" or "P", not the whole run; a
            // further "a" or "A" right after it is refused.
            if (run < format.size() && (format.at(run) == u'p' || format.at(run) == u'P'))
                ++run;
            if (run < format.size() && isAsciiLetter(format.at(run))
                && format.at(run).toLower() == u'a')
                return std::nullopt;
            const QString pattern = format.mid(i, run - i);
            token.kind = Kind::AmPm;
            // The texts come from 1:00 and 13:00 in the marker's own pattern. Neither may be empty
            // or start the other, since read tries the AM text first and a prefix would swallow PM
            // text.
            form.m_am = locale.toString(QTime(1, 0), pattern);
            form.m_pm = locale.toString(QTime(13, 0), pattern);
            if (form.m_am.isEmpty() || form.m_pm.isEmpty() || form.m_am.startsWith(form.m_pm)
                || form.m_pm.startsWith(form.m_am) || hasAmPm)
                return std::nullopt;
            hasAmPm = true;
        } else if (isAsciiLetter(c)) {
            const bool oneOrTwo = length <= 2;
            switch (c.unicode()) {
            case u'd':
                token.kind = Kind::Day;
                break;
            case u'M':
                token.kind = Kind::Month;
                break;
            case u'h':
                token.kind = Kind::Hour;
                lowerHour = true;
                break;
            case u'H':
                token.kind = Kind::Hour;
                upperHour = true;
                break;
            case u'm':
                token.kind = Kind::Minute;
                break;
            case u's':
                token.kind = Kind::Second;
                break;
            case u'y':
                if (length != 4)
                    return std::nullopt;
                token.kind = Kind::Year;
                break;
            default:
                return std::nullopt;
            }
            // Longer runs other than the year, such as "MMM" or "dddd", would write names, so they
            // are refused.
            if (c != u'y' && !oneOrTwo)
                return std::nullopt;
            token.width = length;
        } else {
            // A literal digit would run into a neighbouring number, which readNumber refuses when
            // a digit follows it.
            if (isDigit(c))
                return std::nullopt;
            if (!form.m_tokens.empty() && form.m_tokens.back().kind == Kind::Literal) {
                form.m_tokens.back().literal += format.mid(i, length);
                i = run;
                continue;
            }
            token.literal = format.mid(i, length);
        }
        // Two numbers with nothing between them could not be told apart when read.
        const bool numeric = token.kind != Kind::Literal && token.kind != Kind::AmPm;
        if (numeric && !form.m_tokens.empty()) {
            const Kind before = form.m_tokens.back().kind;
            if (before != Kind::Literal && before != Kind::AmPm)
                return std::nullopt;
        }
        form.m_tokens.push_back(token);
        i = run;
    }
    // A twelve-hour form needs its hour written as such; one hour form at a time.
    if ((hasAmPm && !lowerHour) || (lowerHour && upperHour))
        return std::nullopt;
    form.m_twelveHour = hasAmPm;
    form.m_hasHour = lowerHour || upperHour;

    // Any difference from the locale's text for the samples, which cover one- and two-digit fields
    // and hours 0, 9, 12 and 23, rejects the form.
    for (const QDateTime& sample : samples) {
        QString text;
        if (!form.write(text, sample.date(), sample.time())
            || text != locale.toString(sample, format))
            return std::nullopt;
    }
    return form;
}

bool DateTimeForm::write(QString& out, const QDate& date, const QTime& time) const
{
    // Checked before anything is appended, so a false return leaves out unchanged.
    for (const Token& token : m_tokens) {
        if (token.kind == Kind::Year && (date.year() < 1000 || date.year() > 9999))
            return false;
    }
    for (const Token& token : m_tokens) {
        switch (token.kind) {
        case Kind::Literal:
            out += token.literal;
            break;
        case Kind::Day:
            appendNumber(out, date.day(), token.width);
            break;
        case Kind::Month:
            appendNumber(out, date.month(), token.width);
            break;
        case Kind::Year:
            appendNumber(out, date.year(), 4);
            break;
        case Kind::Hour: {
            const int hour = time.hour();
            // Twelve-hour clocks write hours 0 and 12 as 12, and 13 as 1.
            appendNumber(out, m_twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour, token.width);
            break;
        }
        case Kind::Minute:
            appendNumber(out, time.minute(), token.width);
            break;
        case Kind::Second:
            appendNumber(out, time.second(), token.width);
            break;
        case Kind::AmPm:
            out += time.hour() < 12 ? m_am : m_pm;
            break;
        }
    }
    return true;
}

bool DateTimeForm::read(QStringView text, qsizetype& at, Fields& fields) const
{
    qsizetype pos = at;
    // Fields the form lacks keep the caller's values, so a time read after a date read adds to the
    // date's fields.
    Fields read = fields;
    int hour = 0;
    bool pm = false;
    for (const Token& token : m_tokens) {
        switch (token.kind) {
        case Kind::Literal:
            if (!text.sliced(pos).startsWith(token.literal))
                return false;
            pos += token.literal.size();
            continue;
        case Kind::AmPm:
            if (text.sliced(pos).startsWith(m_am)) {
                pos += m_am.size();
            } else if (text.sliced(pos).startsWith(m_pm)) {
                pos += m_pm.size();
                pm = true;
            } else {
                return false;
            }
            continue;
        default:
            break;
        }
        int value = 0;
        if (!readNumber(text, pos, token.width, value))
            return false;
        switch (token.kind) {
        case Kind::Day:
            // Only 1 to 31 is checked here; a day the month lacks, such as 2/30, is refused when
            // asWritten builds the QDate.
            if (value < 1 || value > 31)
                return false;
            read.day = value;
            break;
        case Kind::Month:
            if (value < 1 || value > 12)
                return false;
            read.month = value;
            break;
        case Kind::Year:
            // No range check is needed: four digits without a leading zero always lie between 1000
            // and 9999.
            read.year = value;
            break;
        case Kind::Hour:
            // Values are never negative, as only digits are read; twelve-hour text must hold 1 to
            // 12, twenty-four-hour text 0 to 23.
            if (m_twelveHour ? (value < 1 || value > 12) : value > 23)
                return false;
            hour = value;
            break;
        case Kind::Minute:
            if (value > 59)
                return false;
            read.minute = value;
            break;
        case Kind::Second:
            if (value > 59)
                return false;
            read.second = value;
            break;
        default:
            break;
        }
    }
    // 12 AM reads as hour 0, 12 PM as 12 and 1 PM as 13; forms without an hour leave the caller's
    // hour as it was.
    if (m_hasHour)
        read.hour = m_twelveHour ? hour % 12 + (pm ? 12 : 0) : hour;
    fields = read;
    at = pos;
    return true;
}

}
