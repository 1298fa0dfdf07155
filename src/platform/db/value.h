#pragma once

#include <QDateTime>
#include <QString>

#include <string_view>
#include <variant>

namespace tessarine::db {

// How a column's values are typed, from its declared type: TEXT, INTEGER, MONEY,
// DATETIME, BOOLEAN (REAL/DOUBLE/FLOAT give Double); Untyped for computed columns,
// whose values keep the form SQLite stored them in.
enum class ColumnKind { Untyped, Text, Integer, Double, Money, DateTime, Boolean };

ColumnKind kindFromDeclaredType(const QString& declaredType);

// One field value: Null (distinct from ""), integer, double, text, date-time or truth value.
class Value {
public:
    enum class Type { Null, Integer, Double, Text, DateTime, Bool };

    Value() = default;
    // Out of line: GCC 12 with the sanitizers, inlining these on a value it has just made,
    // warns that the variant's other alternatives may be read (a false -Wmaybe-uninitialized).
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();
    Value(int v)
        : m_data(qint64(v))
    {
    }
    Value(qint64 v)
        : m_data(v)
    {
    }
    Value(double v)
        : m_data(v)
    {
    }
    Value(const QString& v)
        : m_data(v)
    {
    }
    Value(const QDateTime& v)
        : m_data(v)
    {
    }
    Value(bool v)
        : m_data(v)
    {
    }
    // A literal would silently become a truth value.
    Value(const char*) = delete;

    static Value null() { return {}; }

    Type type() const { return Type(m_data.index()); }
    bool isNull() const { return type() == Type::Null; }

    // The text the windows show for a value: Null as "", numbers in the general
    // number form, dates in the regional form, truth values as "True"/"False".
    QString toString() const;
    // These throw DbError (Conversion) when the value has no such reading; Null has none.
    qint64 toInt64() const;
    int toInt() const;
    double toDouble() const;
    QDateTime toDateTime() const;
    bool toBool() const;

    // The value as a column of this kind holds it; throws DbError (Conversion) when it
    // will not convert ("" and non-numbers into money or a date, for example). Null stays Null.
    Value convertedTo(ColumnKind kind) const;
    // The value as SQLite stores it: dates as ISO text, truth values as 0/1.
    Value storageForm() const;
    // A stored value read back as its column's kind.
    static Value fromStorage(const Value& stored, ColumnKind kind);

    bool operator==(const Value& other) const { return m_data == other.m_data; }

private:
    std::variant<std::monostate, qint64, double, QString, QDateTime, bool> m_data;
};

// ISO storage form of a date-time: YYYY-MM-DD HH:MM:SS.
QString isoDateTime(const QDateTime& value);
// The same of a date and a time of day as written, with no local time worked out.
QString isoDateTime(const QDate& date, const QTime& time);
// The date and the time of day of a stored date text as a date column reads it (the time is
// midnight for a date alone); false for any other text.
bool isoDateTimeFields(std::string_view text, QDate& date, QTime& time);

}
