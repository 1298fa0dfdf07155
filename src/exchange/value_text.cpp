#include "exchange/value_text.h"

#include "platform/text/regional.h"

using namespace Qt::StringLiterals;

namespace tessarine::exchange {

ImportLineError::ImportLineError(ImportFailure kind, const QString& detail)
    : std::runtime_error(detail.toStdString())
    , m_kind(kind)
    , m_detail(detail)
{
}

QString exportText(const db::Value& value, ValueKind kind)
{
    using Type = db::Value::Type;
    switch (value.type()) {
    case Type::Null:
        return {};
    case Type::DateTime:
        return text::Regional::dateTimeText(value.toDateTime());
    case Type::Bool:
        return value.toBool() ? u"True"_s : u"False"_s;
    case Type::Integer:
        if (kind == ValueKind::Flag)
            return value.toInt64() != 0 ? u"True"_s : u"False"_s;
        return text::Regional::generalNumber(double(value.toInt64()));
    case Type::Double:
        return text::Regional::generalNumber(value.toDouble());
    case Type::Text:
        break;
    }
    return value.toString();
}

FieldSplitter::FieldSplitter(QStringView line, QStringView separator)
    : m_rest(line)
    , m_separator(separator)
{
}

QStringView FieldSplitter::next()
{
    const qsizetype at = m_separator.isEmpty() ? -1 : m_rest.indexOf(m_separator, 0, Qt::CaseSensitive);
    if (at < 0)
        throw ImportLineError(ImportFailure::Separator, u"The line has fewer separators than its layout needs"_s);
    const QStringView field = m_rest.first(at);
    m_rest = m_rest.sliced(at + m_separator.size());
    return field;
}

bool usableSeparator(QStringView separator)
{
    return !separator.isEmpty() && !separator.contains(u'\r') && !separator.contains(u'\n');
}

db::Value importValue(QStringView field, ValueKind kind)
{
    const auto mismatch = [&] {
        return ImportLineError(ImportFailure::TypeMismatch, u"Cannot read \"%1\" as its column's kind"_s.arg(field));
    };
    switch (kind) {
    case ValueKind::Text:
        return db::Value(field.toString());
    case ValueKind::Amount: {
        if (field.isEmpty())
            return db::Value::null();
        const std::optional<double> number = text::Regional::parseNumber(field.toString());
        if (!number)
            throw mismatch();
        return db::Value(*number);
    }
    case ValueKind::Date: {
        if (field.isEmpty())
            return db::Value::null();
        const std::optional<QDateTime> date = text::Regional::parseDateTime(field.toString());
        if (!date)
            throw mismatch();
        return db::Value(*date);
    }
    case ValueKind::Flag: {
        if (field.isEmpty() || field.compare(u"False", Qt::CaseInsensitive) == 0)
            return db::Value(false);
        if (field.compare(u"True", Qt::CaseInsensitive) == 0)
            return db::Value(true);
        const std::optional<double> number = text::Regional::parseNumber(field.toString());
        if (!number)
            throw mismatch();
        return db::Value(*number != 0);
    }
    }
    throw mismatch();
}

}
