#pragma once

#include "exchange/data_sets.h"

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

// A text of a row that holds the field separator, so that its line would not read back.
struct SeparatorInText {
    QString row;  // the item's display text, the person's name, the list entry's code
    QString heading;  // the field, by the heading the export gives its column
};

struct ExportResult {
    qsizetype rows = 0;  // rows written, the headings line apart
    qsizetype unmappable = 0;  // characters without a Windows-1252 byte, written as "?"
    // Set when a text holds the separator: the export stopped at its row, and what it wrote
    // is no file to keep.
    std::optional<SeparatorInText> separatorInText;
};

// Writes a set's headings line (when asked) and one line per row of its recordset, in the
// recordset's present order, without moving its current row. A set whose lines are cut at the
// separator stops at the first row with a text that holds it. Throws DbError when the
// recordset lacks a column of the layout, FileError when the device refuses a write.
ExportResult exportRecordset(QIODevice& out, const DataSet& set, const db::Recordset& rows,
                             const ExportOptions& options, const ExchangeProgress& progress = {});

// The bound-book items: one line per row of their query, in the order the database gives;
// it stops as exportRecordset does.
ExportResult exportBoundBookFirearms(QIODevice& out, db::Connection& main,
                                     const ExportOptions& options,
                                     const ExchangeProgress& progress = {});

// What the export window says when it writes no file for a text that holds the separator.
QString separatorInTextMessage(const DataSet& set, const SeparatorInText& found,
                               const QString& separator);

}
