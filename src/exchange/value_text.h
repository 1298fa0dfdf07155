#pragma once

#include "exchange/data_sets.h"
#include "platform/db/stored_cell.h"
#include "platform/db/value.h"
#include "platform/files/text_encoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <stdexcept>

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

// Appends the text in a file of a stored cell, read as its column's kind, to the line:
// text as stored, a date as the short date with the time after a blank when it is not
// midnight, an amount in the general number form, a flag as "True" or "False"; Null gives
// an empty field.
void appendExportText(files::LineWriter& line, const db::StoredCell& cell, db::ColumnKind column,
                      ValueKind kind);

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
// matched exactly and removed whole; the last field is what remains, later separators included.
class FieldSplitter {
public:
    FieldSplitter(QByteArrayView line, const LineForm& form);
    // The next field; a line without a further separator raises the separator error.
    QByteArrayView next();
    QByteArrayView rest() const { return m_rest; }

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
