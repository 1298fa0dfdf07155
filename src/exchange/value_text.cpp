/*
 * Turns stored cells into export text and import text back into values, and checks written fields
 * for characters that would split a line. FieldBreakSearch finds a line break or the separator in
 * a field, as a QString or as UTF-8 bytes, and appendExportText writes one cell and returns what
 * the search found. On import, LineForm holds the separator encoded for the file, FieldSplitter
 * cuts a line's bytes into fields with next() and then last(), and importValue converts each field
 * by its ValueKind, throwing ImportLineError when a field does not fit.
 */
#include "exchange/value_text.h"

#include "platform/files/line_writer.h"
#include "platform/text/regional.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine::exchange {

namespace {

// Returns the search result for the text just written, so the caller learns whether this field
// would break its line.
FieldBreak appendFormed(files::LineWriter& line, QStringView text, const FieldBreakSearch& search)
{
    line.append(text);
    return search.in(text);
}

FieldBreak appendFlag(files::LineWriter& line, bool flag, const FieldBreakSearch& search)
{
    return appendFormed(line, flag ? u"True" : u"False", search);
}

FieldBreak appendNumber(files::LineWriter& line, double value, const FieldBreakSearch& search)
{
    return appendFormed(line, text::Regional::generalNumber(value), search);
}

constexpr bool isLineBreak(char32_t c)
{
    return c == '\r' || c == '\n';
}

}

ImportLineError::ImportLineError(ImportFailure kind, const QString& detail)
    : std::runtime_error(detail.toStdString())
    , m_kind(kind)
    , m_detail(detail)
{
}

bool holdsLineBreak(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return isLineBreak(c.unicode()); });
}

FieldBreakSearch::FieldBreakSearch(const QString& separator, bool followedBySeparator)
    : m_text(separator)
    , m_utf8(separator.toStdString())
{
    // For a field that is not followed by a separator only the whole separator matters.
    if (!followedBySeparator)
        return;
    // A text ending with the first `length` characters holds the separator across its end
    // when the rest of the separator is the separator's own beginning.
    for (qsizetype length = 1; length < separator.size(); ++length) {
        // Example: for "||", length 1 compares "|" with "|", so "|" is kept, because a field "x|"
        // followed by "||" reads "x|||". For "ab", "b" differs from "a", so there are no openings.
        if (QStringView(separator).sliced(length)
            == QStringView(separator).first(separator.size() - length)) {
            m_openings.push_back(separator.first(length));
            m_utf8Openings.push_back(m_openings.back().toStdString());
        }
    }
}

FieldBreak FieldBreakSearch::in(QStringView text) const
{
    // A line break is checked first, so a field holding both reports LineBreak.
    if (holdsLineBreak(text))
        return FieldBreak::LineBreak;
    return separatorIn(text) ? FieldBreak::Separator : FieldBreak::None;
}

FieldBreak FieldBreakSearch::in(std::string_view utf8) const
{
    // UTF-8 writes no other character with the bytes of CR and LF.
    if (std::any_of(utf8.begin(), utf8.end(), [](char c) { return isLineBreak(c); }))
        return FieldBreak::LineBreak;
    return separatorIn(utf8) ? FieldBreak::Separator : FieldBreak::None;
}

bool FieldBreakSearch::separatorIn(QStringView text) const
{
    // An empty separator never reports a separator.
    if (m_text.isEmpty())
        return false;
    return text.contains(m_text)
        || std::any_of(m_openings.begin(), m_openings.end(),
                       [&](const QString& opening) { return text.endsWith(opening); });
}

bool FieldBreakSearch::separatorIn(std::string_view utf8) const
{
    if (m_utf8.empty())
        return false;
    return utf8.find(m_utf8) != std::string_view::npos
        || std::any_of(m_utf8Openings.begin(), m_utf8Openings.end(),
                       [&](const std::string& opening) { return utf8.ends_with(opening); });
}

FieldBreak appendExportText(files::LineWriter& line, const db::StoredCell& cell,
                            db::ColumnKind column, ValueKind kind, const FieldBreakSearch& search)
{
    using db::ColumnKind;
    using Type = db::StoredCell::Type;
    const bool amountColumn = column == ColumnKind::Double || column == ColumnKind::Money;
    switch (cell.type) {
    case Type::Null:
        // A null cell writes nothing, which leaves an empty field.
        return FieldBreak::None;
    case Type::Integer:
        // A whole number in a flag column reads as a flag, in an amount column as an amount,
        // elsewhere by what the layout writes.
        if (column == ColumnKind::Boolean || (kind == ValueKind::Flag && !amountColumn))
            return appendFlag(line, cell.integer != 0, search);
        return appendNumber(line, double(cell.integer), search);
    case Type::Double:
        if (column == ColumnKind::Boolean)
            return appendFlag(line, cell.real != 0.0, search);
        return appendNumber(line, cell.real, search);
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
        return appendFormed(line, text, search);
    }
    // Any other text is written as its stored UTF-8 bytes and searched in that same form.
    line.appendUtf8(cell.text);
    return search.in(cell.text);
}

LineForm::LineForm(QStringView separatorText, files::TextEncoding fileEncoding)
    : encoding(fileEncoding)
{
    qsizetype unmappable = 0;
    // separatorInFiles is false when any separator character has no form in the file's encoding.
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
    // With an empty or unencodable separator no separator can be found, so next() always throws.
    const qsizetype at =
        separator.isEmpty() || !m_form.separatorInFiles ? -1 : m_rest.indexOf(separator);
    if (at < 0)
        throw ImportLineError(ImportFailure::Separator,
                              u"The line has fewer separators than its layout needs"_s);
    // Example: rest "a;b;c" with ";" gives "a" and leaves "b;c".
    const QByteArrayView field = m_rest.first(at);
    m_rest = m_rest.sliced(at + separator.size());
    return field;
}

QByteArrayView FieldSplitter::last() const
{
    // A separator left in the rest means extra fields; with an unusable separator the whole rest
    // is the one field.
    if (m_form.separatorInFiles && !m_form.separator.isEmpty() && m_rest.contains(m_form.separator))
        throw ImportLineError(ImportFailure::Separator,
                              u"The line has more fields than its layout"_s);
    return m_rest;
}

bool usableSeparator(QStringView separator)
{
    return !separator.isEmpty() && !holdsLineBreak(separator);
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
        // Empty amounts and dates become null, while an empty flag becomes false and empty text
        // stays an empty string.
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
        // Example: "false" or an empty field gives false, "TRUE" gives true, and a number such as
        // 2 gives true while 0 gives false.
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
    // Reached only for a kind outside the named values.
    throw mismatch();
}

}
