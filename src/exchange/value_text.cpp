#include "exchange/value_text.h"

#include "platform/files/line_writer.h"
#include "platform/text/regional.h"

using namespace Qt::StringLiterals;

namespace tessarine::exchange {

namespace {

void appendFlag(files::LineWriter& line, bool flag)
{
    line.append(flag ? u"True" : u"False");
}

void appendNumber(files::LineWriter& line, double value)
{
    line.append(text::Regional::generalNumber(value));
}

}

ImportLineError::ImportLineError(ImportFailure kind, const QString& detail)
    : std::runtime_error(detail.toStdString())
    , m_kind(kind)
    , m_detail(detail)
{
}

void appendExportText(files::LineWriter& line, const db::StoredCell& cell, db::ColumnKind column,
                      ValueKind kind)
{
    using db::ColumnKind;
    using Type = db::StoredCell::Type;
    const bool amountColumn = column == ColumnKind::Double || column == ColumnKind::Money;
    switch (cell.type) {
    case Type::Null:
        return;
    case Type::Integer:
        // A whole number in a flag column reads as a flag, in an amount column as an amount,
        // elsewhere by what the layout writes.
        if (column == ColumnKind::Boolean || (kind == ValueKind::Flag && !amountColumn))
            appendFlag(line, cell.integer != 0);
        else
            appendNumber(line, double(cell.integer));
        return;
    case Type::Double:
        if (column == ColumnKind::Boolean)
            appendFlag(line, cell.real != 0.0);
        else
            appendNumber(line, cell.real);
        return;
    case Type::Text:
        break;
    }
    QDate date;
    QTime time;
    if (column == ColumnKind::DateTime && db::isoDateTimeFields(cell.text, date, time)) {
        // From the stored fields: a local date-time would lose a time a summer time change skips.
        thread_local QString text;
        text.resize(0);
        text::Regional::appendDateTimeText(text, date, time);
        line.append(text);
        return;
    }
    line.appendUtf8(cell.text);
}

LineForm::LineForm(QStringView separatorText, files::TextEncoding fileEncoding)
    : encoding(fileEncoding)
{
    qsizetype unmappable = 0;
    separator = files::encodeText(separatorText, encoding, &unmappable);
    separatorInFiles = unmappable == 0;
}

FieldSplitter::FieldSplitter(QByteArrayView line, const LineForm& form)
    : m_rest(line)
    , m_form(form)
{
}

QByteArrayView FieldSplitter::next()
{
    const QByteArrayView separator = m_form.separator;
    const qsizetype at =
        separator.isEmpty() || !m_form.separatorInFiles ? -1 : m_rest.indexOf(separator);
    if (at < 0)
        throw ImportLineError(ImportFailure::Separator,
                              u"The line has fewer separators than its layout needs"_s);
    const QByteArrayView field = m_rest.first(at);
    m_rest = m_rest.sliced(at + separator.size());
    return field;
}

bool usableSeparator(QStringView separator)
{
    return !separator.isEmpty() && !separator.contains(u'\r') && !separator.contains(u'\n');
}

db::Value importValue(const QString& text, ValueKind kind)
{
    const auto mismatch = [&] {
        return ImportLineError(ImportFailure::TypeMismatch,
                               u"Cannot read \"%1\" as its column's kind"_s.arg(text));
    };
    switch (kind) {
    case ValueKind::Text:
        return db::Value(text);
    case ValueKind::Amount: {
        if (text.isEmpty())
            return db::Value::null();
        const std::optional<double> number = text::Regional::parseNumber(text);
        if (!number)
            throw mismatch();
        return db::Value(*number);
    }
    case ValueKind::Date: {
        if (text.isEmpty())
            return db::Value::null();
        // Stored from the date and time as written: a local date-time would lose a time that a
        // summer time change skips.
        const std::optional<text::DateAndTime> date = text::Regional::parseDateAndTime(text);
        if (!date)
            throw mismatch();
        return db::Value(db::isoDateTime(date->date, date->time));
    }
    case ValueKind::Flag: {
        if (text.isEmpty() || text.compare(u"False", Qt::CaseInsensitive) == 0)
            return db::Value(false);
        if (text.compare(u"True", Qt::CaseInsensitive) == 0)
            return db::Value(true);
        const std::optional<double> number = text::Regional::parseNumber(text);
        if (!number)
            throw mismatch();
        return db::Value(*number != 0);
    }
    }
    throw mismatch();
}

}
