#pragma once

#include "exchange/data_sets.h"

#include <QString>

#include <functional>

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

struct ExportResult {
    qsizetype rows = 0;  // rows written, the headings line apart
    qsizetype unmappable = 0;  // characters without a Windows-1252 byte, written as "?"
};

// Writes a set's headings line (when asked) and one line per row of its recordset, in the
// recordset's present order, without moving its current row. Throws DbError when the
// recordset lacks a column of the layout, FileError when the device refuses a write.
ExportResult exportRecordset(QIODevice& out, const DataSet& set, const db::Recordset& rows,
                             const ExportOptions& options, const ExchangeProgress& progress = {});

// The bound-book items: one line per row of their query, in the order the database gives.
ExportResult exportBoundBookFirearms(QIODevice& out, db::Connection& main,
                                     const ExportOptions& options,
                                     const ExchangeProgress& progress = {});

}
