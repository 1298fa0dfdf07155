#include "platform/text/regional.h"

#include <QRegularExpression>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tessarine::text {

namespace {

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

QString shortDateFormat()
{
    // Two-digit years would not read back the same century.
    return rewriteFormat(Regional::locale().dateFormat(QLocale::ShortFormat), [](QChar c, const QString& run) {
        return c == QLatin1Char('y') ? QStringLiteral("yyyy") : run;
    });
}

// The locale's time form without a zone and with plain blanks (a narrow no-break space
// has no byte in the files' code page).
QString plainTime(QLocale::FormatType type)
{
    QString format = rewriteFormat(Regional::locale().timeFormat(type), [](QChar c, const QString& run) {
        return c == QLatin1Char('t') ? QString() : run;
    });
    format.replace(QChar(0x202F), QLatin1Char(' '));
    format.replace(QChar(0x00A0), QLatin1Char(' '));
    return format.simplified();
}

QString longTimeFormat()
{
    return plainTime(QLocale::LongFormat);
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
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific, 14);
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
    const int size = static_cast<int>(d.digits.size());
    const auto digitAt = [&](int pos) {
        return (pos >= 0 && pos < size) ? QLatin1Char(d.digits[static_cast<std::size_t>(pos)]) : QLatin1Char('0');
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
    if (!std::isfinite(value))
        return Regional::locale().toString(value);
    const Decimal d = roundDecimal(toDecimal(value), 2);
    auto [whole, fraction] = splitDecimal(d);
    const QString group = Regional::locale().groupSeparator();
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, group);
    fraction = fraction.leftJustified(2, QLatin1Char('0'));
    const QString sign = (d.negative && !d.digits.empty()) ? Regional::locale().negativeSign() : QString();
    return sign + prefix + whole + Regional::locale().decimalPoint() + fraction;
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
    return locale().toString(date, shortDateFormat());
}

QString Regional::longTime(const QTime& time)
{
    return locale().toString(time, longTimeFormat());
}

QString Regional::dateTimeText(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    if (value.date() == zeroDate().date())
        return longTime(value.time());
    if (value.time() == QTime(0, 0))
        return shortDate(value.date());
    return shortDate(value.date()) + QLatin1Char(' ') + longTime(value.time());
}

std::optional<QDateTime> Regional::parseDateTime(const QString& text)
{
    const QString trimmed = text.simplified();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QLocale l = locale();
    const QString dateFormat = shortDateFormat();
    const QStringList timeFormats{longTimeFormat(), plainTime(QLocale::ShortFormat)};
    const QDate date = l.toDate(trimmed, dateFormat);
    if (date.isValid())
        return QDateTime(date, QTime(0, 0));
    for (const QString& timeFormat : timeFormats) {
        const QDateTime dateTime = l.toDateTime(trimmed, dateFormat + QLatin1Char(' ') + timeFormat);
        if (dateTime.isValid())
            return dateTime;
    }
    for (const QString& timeFormat : timeFormats) {
        const QTime time = l.toTime(trimmed, timeFormat);
        if (time.isValid())
            return QDateTime(zeroDate().date(), time);
    }
    return std::nullopt;
}

QString Regional::generalNumber(double value)
{
    if (!std::isfinite(value))
        return locale().toString(value);
    const Decimal d = toDecimal(value);
    if (d.digits.empty())
        return QStringLiteral("0");
    const auto [whole, fraction] = splitDecimal(d);
    QString result = d.negative ? locale().negativeSign() : QString();
    result += whole;
    if (!fraction.isEmpty())
        result += locale().decimalPoint() + fraction;
    return result;
}

std::optional<double> Regional::parseNumber(const QString& text)
{
    bool ok = false;
    const double value = locale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> Regional::parseMoney(const QString& text)
{
    const QLocale form = locale();
    const QString decimal = form.decimalPoint();
    const QString group = form.groupSeparator();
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
    const bool signFirst = takeSign();
    if (rest.startsWith(u'$'))
        rest.remove(0, 1);
    if (!signFirst)
        takeSign();

    const qsizetype point = rest.indexOf(decimal);
    const QString whole = point < 0 ? rest : rest.left(point);
    const QString fraction = point < 0 ? QString() : rest.mid(point + decimal.size());
    const QString groupPattern = QRegularExpression::escape(group);
    const QRegularExpression wholeForm(QStringLiteral("^([0-9]*|[0-9]{1,3}(") + groupPattern
                                       + QStringLiteral("[0-9]{3})+)$"));
    static const QRegularExpression fractionForm(QStringLiteral("^[0-9]{0,4}$"));
    if (!wholeForm.match(whole).hasMatch() || !fractionForm.match(fraction).hasMatch()
        || (whole.isEmpty() && fraction.isEmpty()))
        return std::nullopt;

    // Counted in ten-thousandths, so the four decimals are exact.
    qint64 units = 0;
    const QString digits = QString(whole).remove(group) + fraction.leftJustified(4, QLatin1Char('0'));
    for (const QChar digit : digits) {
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
    return double(from.date().daysTo(to.date())) + double(from.time().msecsTo(to.time())) / msPerDay;
}

std::optional<qint16> toInt16(double value)
{
    const double rounded = std::nearbyint(value);
    if (!(rounded >= std::numeric_limits<qint16>::min() && rounded <= std::numeric_limits<qint16>::max()))
        return std::nullopt;
    return static_cast<qint16>(rounded);
}

qint32 toInt32Clamped(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = std::nearbyint(value);
    if (rounded >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (rounded <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(rounded);
}

}
