/*
 * Turns database values into the text that report fields print; Null prints empty except in the
 * yes/no and bound-book date forms.
 */
#include "reports/report_formats.h"

#include "platform/db/db_error.h"
#include "platform/text/regional.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tessarine::reports::formats {

QString fixedTwo(const db::Value& value)
{
    return value.isNull() ? QString() : text::Regional::fixedTwo(value.toDouble());
}

QString currency(const db::Value& value)
{
    return value.isNull() ? QString() : text::Regional::currency(value.toDouble());
}

QString whole(const db::Value& value)
{
    // std::llround rounds halves away from zero: 2.5 prints 3 and -2.5 prints -3.
    return value.isNull() ? QString() : QString::number(std::llround(value.toDouble()));
}

QString yesNo(const db::Value& value)
{
    if (value.isNull())
        return u"False"_s;
    // When toBool throws a DbError, the value is judged by its number instead, and any non-zero
    // value prints True.
    try {
        return value.toBool() ? u"True"_s : u"False"_s;
    } catch (const db::DbError&) {
        return value.toDouble() != 0 ? u"True"_s : u"False"_s;
    }
}

QString boundBookDate(const db::Value& value)
{
    // Empty text counts as no date, the same as Null.
    if (value.isNull() || (value.type() == db::Value::Type::Text && value.toString().isEmpty()))
        return u"N/A"_s;
    // Only the calendar date of toDateTime prints; a value it can't read prints as its own text.
    try {
        return text::Regional::shortDate(value.toDateTime().date());
    } catch (const db::DbError&) {
        return value.toString();
    }
}

QString boundBookName(const db::Value& value)
{
    if (value.isNull())
        return {};
    const QString name = value.toString();
    return name.trimmed() == u",,,,,,," ? QString() : name;
}

}
