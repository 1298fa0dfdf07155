/*
 * Turns dates, times and numbers into the user's regional texts and back. Each call fetches a
 * per-thread Forms for the locale in force, holding the adjusted format texts and, where they
 * compile, DateTimeForm fast paths. Writing tries the fast form and falls back to QLocale; reading
 * tries parseWrittenForm on the simplified text and hands whatever it declines to
 * parseDateTimeByLocale. Numbers are written from their 15 significant decimal digits, and money
 * is read as whole ten-thousandths.
 */
#include "platform/text/regional.h"

#include "platform/text/date_time_form.h"

#include <QRegularExpression>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace tessarine::text {

namespace {

// A function-local static, so it exists on first use; setLocaleForTesting sets it, and locale()
// prefers it to the system's.
std::optional<QLocale>& pinnedLocale()
{
    static std::optional<QLocale> locale;
    return locale;
}

// Applies `edit` to each unquoted run of one pattern letter in a QLocale format, leaving
// quoted literals as they are.
QString rewriteFormat(const QString& format, const auto& edit)
{
    QString result;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        // A quoted literal is copied through its closing quote, or to the end when it has none, so
        // letters inside it are never edited.
        if (c == QLatin1Char('\'')) {
            const qsizetype close = format.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype end = close < 0 ? format.size() : close + 1;
            result += format.mid(i, end - i);
            i = end;
            continue;
        }
        qsizetype run = i + 1;
        while (run < format.size() && format.at(run) == c)
            ++run;
        result += edit(c, format.mid(i, run - i));
        i = run;
    }
    return result;
}

QString shortDateFormat(const QLocale& locale)
{
    // Two-digit years would not read back the same century.
    return rewriteFormat(locale.dateFormat(QLocale::ShortFormat), [](QChar c, const QString& run) {
        // Any run of y, "yy" or a lone "y", becomes "yyyy": "M/d/yy" gives "M/d/yyyy".
        return c == QLatin1Char('y') ? QStringLiteral("yyyy") : run;
    });
}

// The locale's time form without a zone and with plain blanks (a narrow no-break space
// has no byte in the files' code page).
QString plainTime(const QLocale& locale, QLocale::FormatType type)
{
    QString format = rewriteFormat(locale.timeFormat(type), [](QChar c, const QString& run) {
        // Dropping the zone run can leave doubled or trailing blanks ("h:mm:ss AP t" becomes
        // "h:mm:ss AP "), which simplified() below trims and collapses.
        return c == QLatin1Char('t') ? QString() : run;
    });
    format.replace(QChar(0x202F), QLatin1Char(' '));
    format.replace(QChar(0x00A0), QLatin1Char(' '));
    return format.simplified();
}

// The forms of one locale, worked out once: the format texts, their fast forms where the
// shapes allow, and the number signs.
struct Forms {
    // Members are initialized in declaration order, so the three format texts exist before the
    // compile calls read them; declaring the fast forms above the formats would compile empty
    // texts.
    explicit Forms(const QLocale& chosen)
        : locale(chosen)
        , dateFormat(shortDateFormat(chosen))
        , longTimeFormat(plainTime(chosen, QLocale::LongFormat))
        , shortTimeFormat(plainTime(chosen, QLocale::ShortFormat))
        , fastDate(DateTimeForm::compile(chosen, dateFormat))
        , fastLongTime(DateTimeForm::compile(chosen, longTimeFormat))
        , fastShortTime(DateTimeForm::compile(chosen, shortTimeFormat))
        , decimalPoint(chosen.decimalPoint())
        , negativeSign(chosen.negativeSign())
        , groupSeparator(chosen.groupSeparator())
    {
    }

    QLocale locale;
    QString dateFormat;
    QString longTimeFormat;
    QString shortTimeFormat;
    std::optional<DateTimeForm> fastDate;
    std::optional<DateTimeForm> fastLongTime;
    std::optional<DateTimeForm> fastShortTime;
    QString decimalPoint;
    QString negativeSign;
    QString groupSeparator;
};

// The forms of the locale in force, remade only when that locale changes.
const Forms& forms()
{
    // Each thread has its own cache; comparing the locale on every call is what notices a pinned
    // or system locale change.
    thread_local std::unique_ptr<Forms> cached;
    const QLocale chosen = Regional::locale();
    if (!cached || cached->locale != chosen)
        cached = std::make_unique<Forms>(chosen);
    return *cached;
}

void appendShortDate(QString& out, const Forms& f, const QDate& date)
{
    // Falls back when the format did not compile or the year lies outside 1000 to 9999.
    if (!f.fastDate || !f.fastDate->write(out, date, QTime()))
        out += f.locale.toString(date, f.dateFormat);
}

void appendLongTime(QString& out, const Forms& f, const QTime& time)
{
    if (!f.fastLongTime || !f.fastLongTime->write(out, QDate(), time))
        out += f.locale.toString(time, f.longTimeFormat);
}

// The zero date's day, 12/30/1899.
const QDate zeroDay(1899, 12, 30);

// The date (the zero date's day when the text has none) and time of fields read.
std::optional<DateAndTime> asWritten(const DateTimeForm::Fields& fields, bool withDate)
{
    // Building the QDate and QTime is where days the month lacks, such as 2/30, are refused.
    const QDate date = withDate ? QDate(fields.year, fields.month, fields.day) : zeroDay;
    const QTime time(fields.hour, fields.minute, fields.second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return DateAndTime{date, time};
}

// The texts the program writes itself, read without the locale's parser; nullopt for
// every other text, which the locale's parser then reads.
std::optional<DateAndTime> parseWrittenForm(const Forms& f, QStringView text)
{
    if (!f.fastDate || !f.fastLongTime || !f.fastShortTime)
        return std::nullopt;
    DateTimeForm::Fields fields;
    qsizetype at = 0;
    if (f.fastDate->read(text, at, fields)) {
        // A text that starts with a date must be the date alone, or the date, one blank and a
        // whole long or short time; anything else after the date is declined rather than tried as
        // a time alone.
        if (at == text.size())
            return asWritten(fields, true);
        if (text[at] != u' ')
            return std::nullopt;
        const qsizetype timeAt = at + 1;
        // fields already holds the date; a time form adds only hour, minute and second, and a
        // failed try leaves fields untouched for the next one.
        for (const DateTimeForm* form : {&*f.fastLongTime, &*f.fastShortTime}) {
            at = timeAt;
            if (form->read(text, at, fields) && at == text.size())
                return asWritten(fields, true);
        }
        return std::nullopt;
    }
    for (const DateTimeForm* form : {&*f.fastLongTime, &*f.fastShortTime}) {
        at = 0;
        if (form->read(text, at, fields) && at == text.size())
            return asWritten(fields, false);
    }
    return std::nullopt;
}

// A finite value as its decimal digits rounded to 15 significant ones: value =
// 0.digits x 10^(exponent + 1), sign apart. Zero gives no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Decimal toDecimal(double value)
{
    Decimal d;
    if (value == 0)
        return d;
    char buffer[40];
    // Scientific form with 14 decimals gives 15 significant digits: 1234.5 becomes
    // "1.23450000000000e+03", so digits "12345" once the point at index 1 and the trailing zeros
    // go, and exponent 3.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value),
                                      std::chars_format::scientific, 14);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    d.negative = value < 0;
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.exponent = std::stoi(text.substr(e + 1));
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Rounds to `places` decimals, halves away from zero, on the decimal digits.
Decimal roundDecimal(Decimal d, int places)
{
    // keep counts digits through the last wanted decimal: 0.005 has digits "5" and exponent -3, so
    // keep is 0; the '5' rounds up an empty string, the carry inserts '1' and the exponent becomes
    // -2, giving 0.01. A negative keep, as for 0.0004, leaves zero.
    const int keep = d.exponent + 1 + places;
    if (keep >= static_cast<int>(d.digits.size()))
        return d;
    if (keep < 0) {
        d.digits.clear();
        return d;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        // Carry through nines: 9.995 keeps "999", which turns to "000", then gains a leading '1'
        // with exponent 1 and trims to 10.
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
            d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// The whole part and the fraction of a decimal as digit texts ("0" for no whole part).
std::pair<QString, QString> splitDecimal(const Decimal& d)
{
    // Positions outside the digits read as '0': digits "12" with exponent 4 give whole "12000";
    // digits "1" with exponent -2 start the fraction at position -1 and give "01".
    const int size = static_cast<int>(d.digits.size());
    const auto digitAt = [&](int pos) {
        return (pos >= 0 && pos < size) ? QLatin1Char(d.digits[static_cast<std::size_t>(pos)])
                                        : QLatin1Char('0');
    };
    const int wholeDigits = d.exponent + 1;
    QString whole;
    for (int pos = 0; pos < wholeDigits; ++pos)
        whole += digitAt(pos);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString fraction;
    for (int pos = wholeDigits; pos < size; ++pos)
        fraction += digitAt(pos);
    return {whole, fraction};
}

QString twoPlaces(double value, const QString& prefix)
{
    const Forms& f = forms();
    if (!std::isfinite(value))
        return f.locale.toString(value);
    const Decimal d = roundDecimal(toDecimal(value), 2);
    auto [whole, fraction] = splitDecimal(d);
    // Separators go in from the right every three digits: "1234567" takes one at 4, then at 1,
    // giving "1,234,567" in the US form.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, f.groupSeparator);
    fraction = fraction.leftJustified(2, QLatin1Char('0'));
    // No sign when the value rounded to zero, so -0.001 writes 0.00; the sign comes before the
    // prefix, as in -$1.50.
    const QString sign = (d.negative && !d.digits.empty()) ? f.negativeSign : QString();
    return sign + prefix + whole + f.decimalPoint + fraction;
}

}

QLocale Regional::locale()
{
    const QLocale chosen = pinnedLocale().value_or(QLocale::system());
    // C/POSIX has no regional forms of its own; the program's users expect the US ones.
    if (chosen.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return chosen;
}

void Regional::setLocaleForTesting(const QString& name)
{
    if (name.isEmpty())
        pinnedLocale().reset();
    else
        pinnedLocale() = QLocale(name);
}

QString Regional::shortDate(const QDate& date)
{
    QString text;
    appendShortDate(text, forms(), date);
    return text;
}

QString Regional::dateTimeText(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    QString text;
    appendDateTimeText(text, value.date(), value.time());
    return text;
}

void Regional::appendDateTimeText(QString& out, const QDate& date, const QTime& time)
{
    const Forms& f = forms();
    // The zero date writes only its time, even at midnight, so 12/30/1899 never shows; other dates
    // drop a midnight time.
    if (date == zeroDay) {
        appendLongTime(out, f, time);
        return;
    }
    appendShortDate(out, f, date);
    if (time != QTime(0, 0)) {
        out += QLatin1Char(' ');
        appendLongTime(out, f, time);
    }
}

std::optional<QDateTime> Regional::parseDateTime(const QString& text)
{
    // simplified() trims and collapses every whitespace run to one blank, so the fast reader only
    // has to expect single blanks.
    const QString trimmed = text.simplified();
    if (const std::optional<DateAndTime> written = parseWrittenForm(forms(), trimmed)) {
        // A wall-clock time skipped by a summer time change is left to the locale's parser.
        const QDateTime value(written->date, written->time);
        // Fields that no longer match what was read mean the local time was moved.
        if (value.isValid() && value.date() == written->date && value.time() == written->time)
            return value;
        return parseDateTimeByLocale(trimmed);
    }
    return parseDateTimeByLocale(trimmed);
}

std::optional<DateAndTime> Regional::parseDateAndTime(const QString& text)
{
    const QString trimmed = text.simplified();
    if (const std::optional<DateAndTime> written = parseWrittenForm(forms(), trimmed))
        return written;
    const std::optional<QDateTime> read = parseDateTimeByLocale(trimmed);
    if (!read || !read->isValid())
        return std::nullopt;
    return DateAndTime{read->date(), read->time()};
}

std::optional<QDateTime> Regional::parseDateTimeByLocale(const QString& text)
{
    const QString trimmed = text.simplified();
    if (trimmed.isEmpty())
        return std::nullopt;
    const Forms& f = forms();
    const QStringList timeFormats{f.longTimeFormat, f.shortTimeFormat};
    // Tried in order: date alone at midnight, date with long then short time, then long or short
    // time alone on the zero date.
    const QDate date = f.locale.toDate(trimmed, f.dateFormat);
    if (date.isValid())
        return QDateTime(date, QTime(0, 0));
    for (const QString& timeFormat : timeFormats) {
        const QDateTime dateTime =
            f.locale.toDateTime(trimmed, f.dateFormat + QLatin1Char(' ') + timeFormat);
        if (dateTime.isValid())
            return dateTime;
    }
    for (const QString& timeFormat : timeFormats) {
        const QTime time = f.locale.toTime(trimmed, timeFormat);
        if (time.isValid())
            return QDateTime(zeroDay, time);
    }
    return std::nullopt;
}

QString Regional::dateTimeTextByLocale(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    const Forms& f = forms();
    const QString time = f.locale.toString(value.time(), f.longTimeFormat);
    if (value.date() == zeroDay)
        return time;
    const QString date = f.locale.toString(value.date(), f.dateFormat);
    return value.time() == QTime(0, 0) ? date : date + QLatin1Char(' ') + time;
}

QString Regional::generalNumber(double value)
{
    if (!std::isfinite(value))
        return locale().toString(value);
    // Digits are filled out without an exponent: 1e20 writes as twenty-one digits and 1e-5 as
    // 0.00001.
    const Decimal d = toDecimal(value);
    if (d.digits.empty())
        return QStringLiteral("0");
    const auto [whole, fraction] = splitDecimal(d);
    const Forms& f = forms();
    QString result = d.negative ? f.negativeSign : QString();
    result += whole;
    if (!fraction.isEmpty())
        result += f.decimalPoint + fraction;
    return result;
}

std::optional<double> Regional::parseNumber(const QString& text)
{
    bool ok = false;
    // trimmed() removes any whitespace, unlike the space-only trimming of parseMoney; results that
    // are not finite are refused.
    const double value = forms().locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> Regional::parseMoney(const QString& text)
{
    const Forms& form = forms();
    const QString decimal = form.decimalPoint;
    const QString group = form.groupSeparator;
    static const QRegularExpression blanks(QStringLiteral("^ +| +$"));
    QString rest = text;
    rest.remove(blanks);

    bool negative = false;
    const auto takeSign = [&] {
        if (rest.startsWith(u'-') || rest.startsWith(u'+')) {
            negative = rest.startsWith(u'-');
            rest.remove(0, 1);
            return true;
        }
        return false;
    };
    // One sign is taken, before or after the "$": "-$5" and "$-5" both read as -5. When it came
    // first, a second sign after "$" stays in place and fails the digit check.
    const bool signFirst = takeSign();
    if (rest.startsWith(u'$'))
        rest.remove(0, 1);
    if (!signFirst)
        takeSign();

    // Splits at the first decimal separator; a second one stays in the fraction and fails its
    // four-digit pattern.
    const qsizetype point = rest.indexOf(decimal);
    const QString whole = point < 0 ? rest : rest.left(point);
    const QString fraction = point < 0 ? QString() : rest.mid(point + decimal.size());
    const QString groupPattern = QRegularExpression::escape(group);
    // Whole digits are either ungrouped, in any number, or one to three digits followed by groups
    // of exactly three: "1,234" matches, "12,34" does not. The separator is escaped because it may
    // be a regex metacharacter such as '.'.
    const QRegularExpression wholeForm(QStringLiteral("^([0-9]*|[0-9]{1,3}(") + groupPattern
                                       + QStringLiteral("[0-9]{3})+)$"));
    static const QRegularExpression fractionForm(QStringLiteral("^[0-9]{0,4}$"));
    // At least one digit is needed in all: "$", "." and "" give nullopt, while ".5" and "5." read
    // in the US form.
    if (!wholeForm.match(whole).hasMatch() || !fractionForm.match(fraction).hasMatch()
        || (whole.isEmpty() && fraction.isEmpty()))
        return std::nullopt;

    // Counted in ten-thousandths, so the four decimals are exact.
    qint64 units = 0;
    // "1,234.5" becomes "1234" plus "5000", so 12345000 units, or 1234.5.
    const QString digits =
        QString(whole).remove(group) + fraction.leftJustified(4, QLatin1Char('0'));
    for (const QChar digit : digits) {
        // Checked before each step so that units * 10 + 9 cannot pass the qint64 maximum.
        if (units > (std::numeric_limits<qint64>::max() - 9) / 10)
            return std::nullopt;
        units = units * 10 + digit.digitValue();
    }
    const double amount = double(units) / 10000.0;
    return negative ? -amount : amount;
}

QString Regional::fixedTwo(double value)
{
    return twoPlaces(value, QString());
}

QString Regional::currency(double value)
{
    return twoPlaces(value, QStringLiteral("$"));
}

QDateTime zeroDate()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QDateTime currentDateTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QTime time = now.time();
    return QDateTime(now.date(), QTime(time.hour(), time.minute(), time.second()));
}

double daysBetween(const QDateTime& from, const QDateTime& to)
{
    constexpr double msPerDay = 86400000.0;
    // Day count and time difference are added separately: 1/1 18:00 to 1/2 06:00 gives 1 plus
    // -0.5, so 0.5.
    return double(from.date().daysTo(to.date()))
        + double(from.time().msecsTo(to.time())) / msPerDay;
}

std::optional<qint16> toInt16(double value)
{
    const double rounded = std::nearbyint(value);
    // Written as a negated range test so that NaN, for which every comparison is false, also gives
    // nullopt; 32767.5 rounds to 32768 and is refused.
    if (!(rounded >= std::numeric_limits<qint16>::min()
          && rounded <= std::numeric_limits<qint16>::max()))
        return std::nullopt;
    return static_cast<qint16>(rounded);
}

qint32 toInt32Clamped(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = std::nearbyint(value);
    // Infinities and values beyond the range saturate at the nearest limit instead of wrapping.
    if (rounded >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (rounded <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(rounded);
}

}
