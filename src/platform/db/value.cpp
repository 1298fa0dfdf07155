/*
 * Converts field values between the text the windows show, the kinds columns declare and the forms
 * SQLite stores. A Value's variant index is read directly as its Type, so the enum and the variant
 * must list their members in the same order. The to* readers cross types through the regional
 * number and date parsers below and throw DbError::conversion when no reading exists. convertedTo
 * builds on them, storageForm writes dates as ISO text and truth values as 0 or 1, and fromStorage
 * turns those back for the kind kindFromDeclaredType gives.
 */
#include "platform/db/value.h"

#include "platform/db/db_error.h"
#include "platform/text/regional.h"

#include <cfenv>
#include <cmath>
#include <iterator>
#include <limits>

namespace tessarine::db {

namespace {

using text::Regional;

// Halves to even, as every 16- and 32-bit conversion of the program does.
qint64 roundedInteger(double v)
{
    // NaN and infinities have no integer, so they fail before rounding.
    if (!std::isfinite(v))
        throw DbError::conversion();
    // Rounds in the current floating-point mode; under the default round-to-nearest mode 2.5 gives
    // 2 and 3.5 gives 4.
    const double r = std::nearbyint(v);
    // The upper bound is 2^63, since the largest qint64 is not representable as a double; a
    // rounded value at or past it would overflow the cast.
    if (r < double(std::numeric_limits<qint64>::min()) || r >= 9223372036854775808.0)
        throw DbError::conversion();
    return qint64(r);
}

char16_t unitAt(QStringView s, qsizetype i)
{
    return s[i].unicode();
}

char16_t unitAt(std::string_view s, qsizetype i)
{
    return static_cast<unsigned char>(s[size_t(i)]);
}

// Any non-digit clears ok and yields 0, and ok is never set back to true, so callers chain several
// reads and test ok once; "07" at from 0, count 2 gives 7.
template <typename View> int digits(View s, qsizetype from, qsizetype count, bool& ok)
{
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = unitAt(s, i);
        if (c < u'0' || c > u'9') {
            ok = false;
            return 0;
        }
        v = v * 10 + (c - u'0');
    }
    return v;
}

// YYYY-MM-DD, optionally followed by a blank or "T" and HH:MM:SS; midnight without them.
template <typename View> bool isoFields(View s, QDate& date, QTime& time)
{
    const auto size = qsizetype(s.size());
    // Only the two exact lengths pass, which also keeps every fixed index below in range;
    // surrounding blanks must already be trimmed.
    if (size != 10 && size != 19)
        return false;
    bool ok = true;
    const int y = digits(s, 0, 4, ok);
    const int mo = digits(s, 5, 2, ok);
    const int d = digits(s, 8, 2, ok);
    if (!ok || unitAt(s, 4) != u'-' || unitAt(s, 7) != u'-')
        return false;
    time = QTime(0, 0);
    if (size == 19) {
        const int h = digits(s, 11, 2, ok);
        const int mi = digits(s, 14, 2, ok);
        const int sec = digits(s, 17, 2, ok);
        const char16_t between = unitAt(s, 10);
        if (!ok || (between != u' ' && between != u'T') || unitAt(s, 13) != u':'
            || unitAt(s, 16) != u':')
            return false;
        time = QTime(h, mi, sec);
    }
    date = QDate(y, mo, d);
    // Out-of-range fields such as month 13 or hour 24 give an invalid QDate or QTime, so the text
    // is rejected rather than wrapped.
    return date.isValid() && time.isValid();
}

std::optional<QDateTime> parseIso(QStringView s)
{
    QDate date;
    QTime time;
    if (!isoFields(s, date, time))
        return std::nullopt;
    return QDateTime(date, time);
}

std::optional<QDateTime> parseDateText(const QString& s)
{
    if (s.trimmed().isEmpty())
        return std::nullopt;
    if (auto iso = parseIso(QStringView(s).trimmed()))
        return iso;
    return Regional::parseDateTime(s);
}

double parseNumberText(const QString& s)
{
    // Text the regional number reader rejects becomes a conversion failure rather than 0.
    const auto v = Regional::parseNumber(s);
    if (!v)
        throw DbError::conversion();
    return *v;
}

std::optional<bool> parseBoolText(const QString& s)
{
    const QString t = s.trimmed();
    // Words match after trimming and ignoring case, so " true " is true; otherwise a regional
    // number counts, "0" false and "2" true.
    if (t.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    if (const auto n = Regional::parseNumber(t))
        return *n != 0;
    return std::nullopt;
}

}

ColumnKind kindFromDeclaredType(const QString& declaredType)
{
    // The first match wins: exact names, then substrings, so BIGINT becomes Integer, VARCHAR(20)
    // Text, and BLOB or NUMERIC, matching none, stays Untyped.
    const QString t = declaredType.trimmed().toUpper();
    if (t.isEmpty())
        return ColumnKind::Untyped;
    if (t == u"MONEY" || t == u"CURRENCY")
        return ColumnKind::Money;
    if (t == u"DATETIME" || t == u"DATE")
        return ColumnKind::DateTime;
    if (t == u"BOOLEAN" || t == u"YESNO" || t == u"BIT")
        return ColumnKind::Boolean;
    if (t.contains(u"INT"))
        return ColumnKind::Integer;
    if (t.contains(u"CHAR") || t.contains(u"TEXT") || t.contains(u"CLOB"))
        return ColumnKind::Text;
    if (t.contains(u"REAL") || t.contains(u"FLOA") || t.contains(u"DOUB"))
        return ColumnKind::Double;
    return ColumnKind::Untyped;
}

bool isoDateTimeFields(std::string_view text, QDate& date, QTime& time)
{
    return isoFields(text, date, time);
}

QString isoDateTime(const QDateTime& value)
{
    // The general formatter for what the four digits cannot hold.
    if (!value.isValid() || value.date().year() < 1 || value.date().year() > 9999)
        return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return isoDateTime(value.date(), value.time());
}

QString isoDateTime(const QDate& date, const QTime& time)
{
    if (date.year() < 1 || date.year() > 9999)
        return QDateTime(date, time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Each field is written right to left from its end index into the zero-filled template, so
    // month 3 writes '3' at index 6 giving "03", and year 42 gives "0042".
    const int fields[] = {date.year(), date.month(),  date.day(),
                          time.hour(), time.minute(), time.second()};
    char text[] = "0000-00-00 00:00:00";
    const int ends[] = {4, 7, 10, 13, 16, 19};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        int v = fields[i];
        for (int at = ends[i] - 1; v > 0; --at, v /= 10)
            text[at] = char('0' + v % 10);
    }
    return QString::fromLatin1(text, 19);
}

Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(const Value& other) = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

QString Value::toString() const
{
    // Null gives an empty QString, so a blank cell and an empty text look alike here.
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Integer:
        return QString::number(std::get<qint64>(m_data));
    case Type::Double:
        return Regional::generalNumber(std::get<double>(m_data));
    case Type::Text:
        return std::get<QString>(m_data);
    case Type::DateTime:
        return Regional::dateTimeText(std::get<QDateTime>(m_data));
    case Type::Bool:
        return std::get<bool>(m_data) ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

qint64 Value::toInt64() const
{
    switch (type()) {
    case Type::Integer:
        return std::get<qint64>(m_data);
    case Type::Double:
        // Double and text values both round through roundedInteger, so halves go to even and NaN
        // or values outside qint64 throw.
        return roundedInteger(std::get<double>(m_data));
    case Type::Text:
        return roundedInteger(parseNumberText(std::get<QString>(m_data)));
    case Type::Bool:
        return std::get<bool>(m_data) ? 1 : 0;
    case Type::Null:
    case Type::DateTime:
        break;
    }
    throw DbError::conversion();
}

int Value::toInt() const
{
    const qint64 v = toInt64();
    // The 64-bit reading is range-checked afterwards, so 3e9 throws rather than wrapping to a
    // negative int.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw DbError::conversion();
    return int(v);
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Integer:
        return double(std::get<qint64>(m_data));
    case Type::Double:
        return std::get<double>(m_data);
    case Type::Text:
        return parseNumberText(std::get<QString>(m_data));
    case Type::Bool:
        return std::get<bool>(m_data) ? 1.0 : 0.0;
    case Type::Null:
    case Type::DateTime:
        break;
    }
    throw DbError::conversion();
}

QDateTime Value::toDateTime() const
{
    if (type() == Type::DateTime)
        return std::get<QDateTime>(m_data);
    if (type() == Type::Text) {
        if (auto d = parseDateText(std::get<QString>(m_data)))
            return *d;
    }
    throw DbError::conversion();
}

bool Value::toBool() const
{
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(m_data);
    case Type::Integer:
        return std::get<qint64>(m_data) != 0;
    case Type::Double:
        return std::get<double>(m_data) != 0.0;
    case Type::Text:
        if (const auto b = parseBoolText(std::get<QString>(m_data)))
            return *b;
        break;
    case Type::Null:
    case Type::DateTime:
        break;
    }
    throw DbError::conversion();
}

Value Value::convertedTo(ColumnKind kind) const
{
    // Null, and a DateTime holding an invalid QDateTime, stay Null for every kind.
    if (isNull())
        return {};
    if (type() == Type::DateTime && !std::get<QDateTime>(m_data).isValid())
        return {};
    switch (kind) {
    case ColumnKind::Untyped:
        return *this;
    case ColumnKind::Text:
        return type() == Type::Text ? *this : Value(toString());
    case ColumnKind::Integer:
        if (type() == Type::DateTime)
            throw DbError::conversion();
        return Value(toInt64());
    case ColumnKind::Double:
    case ColumnKind::Money:
        if (type() == Type::DateTime)
            throw DbError::conversion();
        // Text for a Double or Money column is read by the money reader, not the plain number
        // reader.
        if (type() == Type::Text) {
            const auto amount = Regional::parseMoney(std::get<QString>(m_data));
            if (!amount)
                throw DbError::conversion();
            return Value(*amount);
        }
        return Value(toDouble());
    case ColumnKind::DateTime:
        return Value(toDateTime());
    case ColumnKind::Boolean:
        if (type() == Type::DateTime)
            throw DbError::conversion();
        return Value(toBool());
    }
    return *this;
}

Value Value::storageForm() const
{
    // Dates become text and truth values integers; every other type is stored as it is.
    switch (type()) {
    case Type::DateTime: {
        const QDateTime& d = std::get<QDateTime>(m_data);
        return d.isValid() ? Value(isoDateTime(d)) : Value();
    }
    case Type::Bool:
        return Value(qint64(std::get<bool>(m_data) ? 1 : 0));
    default:
        return *this;
    }
}

// A stored value its kind does not expect is returned unchanged, not rejected.
Value Value::fromStorage(const Value& stored, ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Double:
    case ColumnKind::Money:
        // An integer in a Double or Money column becomes a double, 3 becoming 3.0, so reads give
        // one type per kind.
        if (stored.type() == Type::Integer)
            return Value(double(std::get<qint64>(stored.m_data)));
        break;
    case ColumnKind::DateTime:
        if (stored.type() == Type::Text) {
            // Only the ISO layout is read back here, so stored text in any other layout stays
            // Text.
            if (auto d = parseIso(std::get<QString>(stored.m_data)))
                return Value(*d);
        }
        break;
    case ColumnKind::Boolean:
        if (stored.type() == Type::Integer)
            return Value(std::get<qint64>(stored.m_data) != 0);
        if (stored.type() == Type::Double)
            return Value(std::get<double>(stored.m_data) != 0.0);
        break;
    case ColumnKind::Untyped:
    case ColumnKind::Text:
    case ColumnKind::Integer:
        break;
    }
    return stored;
}

}
