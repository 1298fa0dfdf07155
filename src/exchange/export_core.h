#pragma once

#include "exchange/data_sets.h"
#include "exchange/field_break.h"

#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace tessarine::db {
class Connection;
class Recordset;
}

namespace tessarine::exchange {

struct ExportOptions {
    QString separator;  // written as it stands, of any length
    bool headings = true;
};

// Called now and then while rows are written or read: rows done, rows in all.
using ExchangeProgress = std::function<void(qsizetype done, qsizetype total)>;

// A text that the export would write and that would not read back as it was.
struct RefusedText {
    FieldBreak holds = FieldBreak::None;
    // The field separator itself, which cuts every line of a set that is cut at it, the
    // headings line among them; else a field of a row.
    bool isSeparator = false;
    QString row;  // the item's display text, the person's name, the list entry's code
    QString heading;  // the field, by the heading the export gives its column
};

struct ExportResult {
    qsizetype rows = 0;  // rows written, the headings line apart
    qsizetype unmappable = 0;  // characters without a Windows-1252 byte, written as "?"
    // Set when a text would not read back: the export stopped there, and what it wrote is no
    // file to keep.
    std::optional<RefusedText> refusedText;
};

// Writes a set's headings line (when asked) and one line per row of its recordset, in the
// recordset's present order, without moving its current row. It stops at the first row with a
// text that holds a line break or, in a set whose lines are cut at the separator, the
// separator; such a set's separator that holds a line break stops it before the headings
// line. Throws DbError when the recordset lacks a column of the layout, FileError when the
// device refuses a write.
ExportResult exportRecordset(QIODevice& out, const DataSet& set, const db::Recordset& rows,
                             const ExportOptions& options, const ExchangeProgress& progress = {});

// The bound-book items: one line per row of their query, in the order the database gives;
// it stops as exportRecordset does.
ExportResult exportBoundBookFirearms(QIODevice& out, db::Connection& main,
                                     const ExportOptions& options,
                                     const ExchangeProgress& progress = {});

// What the export window says when it writes no file for a text that would not read back.
QString refusedTextMessage(const DataSet& set, const RefusedText& found, const QString& separator);

}
