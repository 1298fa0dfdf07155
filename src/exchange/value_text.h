#pragma once

#include "exchange/data_sets.h"
#include "exchange/field_break.h"
#include "platform/db/stored_cell.h"
#include "platform/db/value.h"
#include "platform/files/text_encoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tessarine::files {
class LineWriter;
}

namespace tessarine::exchange {

// Why an import line ends the import. KeyLimit: a new item or person key would pass the
// 16-bit limit of the program's keys. DiskFull: the database could not store or commit rows
// for want of room.
enum class ImportFailure { None, Separator, TypeMismatch, KeyLimit, DiskFull, General };

class ImportLineError : public std::runtime_error {
public:
    ImportLineError(ImportFailure kind, const QString& detail);
    ImportFailure kind() const { return m_kind; }
    QString detail() const { return m_detail; }

private:
    ImportFailure m_kind;
    QString m_detail;
};

// Whether a text holds a CR or an LF, either of which ends a line of a file.
bool holdsLineBreak(QStringView text);

// What the export looks for in the texts it writes: a line break, and the field separator. A
// text that holds the separator would not read back as one field, nor would one that, with the
// separator written after it, holds it earlier ("a|" before "||"). No text holds an empty
// separator. A text holding both is told by its line break, which no separator mends.
class FieldBreakSearch {
public:
    FieldBreakSearch(const QString& separator, bool followedBySeparator);
    FieldBreak in(QStringView text) const;
    FieldBreak in(std::string_view utf8) const;

private:
    bool separatorIn(QStringView text) const;
    bool separatorIn(std::string_view utf8) const;

    QString m_text;
    std::string m_utf8;
    // The beginnings of the separator that, ending a text, make one with its own beginning.
    std::vector<QString> m_openings;
    std::vector<std::string> m_utf8Openings;
};

// Appends the text in a file of a stored cell, read as its column's kind, to the line:
// text as stored, a date as the short date with the time after a blank when it is not
// midnight, an amount in the general number form, a flag as "True" or "False"; Null gives
// an empty field. Tells what in the text appended keeps it from reading back.
FieldBreak appendExportText(files::LineWriter& line, const db::StoredCell& cell,
                            db::ColumnKind column, ValueKind kind, const FieldBreakSearch& search);

// How the lines of one import file hold their texts: the file's encoding, and the field
// separator as bytes in it. A separator with a character the encoding lacks is in no line.
struct LineForm {
    LineForm(QStringView separatorText, files::TextEncoding fileEncoding);
    QString text(QByteArrayView bytes) const { return files::decodeText(bytes, encoding); }

    files::TextEncoding encoding;
    QByteArray separator;
    bool separatorInFiles = true;
};

// Cuts the fields of one import line off at the separator, from the left. The separator is
// matched exactly and removed whole; the last field is what remains.
class FieldSplitter {
public:
    FieldSplitter(QByteArrayView line, const LineForm& form);
    // The next field; a line without a further separator raises the separator error.
    QByteArrayView next();
    // The last field, what remains; a line with a further separator has more fields than
    // its layout, and raises the separator error too.
    QByteArrayView last() const;

private:
    QByteArrayView m_rest;
    const LineForm& m_form;
};

// Whether the field split can work with this separator: an empty one, or one holding a
// line end that no line can hold, cannot.
bool usableSeparator(QStringView separator);

// The text of a field read as its column's kind, a date as its stored text. Empty: a text
// stays "", a date and an amount are Null, a flag is False. A number, date or flag that does not
// read raises the data-type error.
db::Value importValue(const QString& text, ValueKind kind);

}
