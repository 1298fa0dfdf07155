#pragma once

#include "exchange/data_sets.h"
#include "exchange/export_core.h"
#include "exchange/value_text.h"

#include <QString>

class QIODevice;

namespace tessarine::db {
class Connection;
}

namespace tessarine::exchange {

struct ImportOptions {
    QString separator;
    // Whether a first line that is the set's headings line, as the export writes it with
    // this separator, is left out.
    bool headings = false;
};

struct ImportResult {
    qsizetype lines = 0;  // lines read, the failing one included: the line a failure is at
    qsizetype stored = 0;  // items, persons or list entries appended
    qsizetype refused = 0;  // rows the database refused; each was dropped and the import went on
    qsizetype skipped = 0;  // lines that name a person or list entry already stored
    ImportFailure failure = ImportFailure::None;
    QString detail;  // what failed, for the log; for a key limit or a full disk, the user's message
};

// Appends the lines of a file, UTF-8 or Windows-1252 (files::readFileText), to the set's
// table through statements of its own, with bound values, in large batches inside
// transactions. It only appends: a person or list entry already stored is skipped, and no
// stored row is changed. A line the database refuses is dropped; any other failure ends the
// import at that line, a line with more or fewer fields than its layout among them (it is
// never stored shifted), and what was stored before it is committed. A batch that cannot be
// committed (a full disk) is rolled back, and the counts are what was committed. An empty
// separator, for a set that splits its lines, is refused before anything is read.
ImportResult importFile(QIODevice& in, db::Connection& main, const DataSet& set,
                        const ImportOptions& options, const ExchangeProgress& progress = {});

// The sentence that ends the message of every failed import: where in the file it stopped
// and how many lines were stored, in the counts of the result.
QString importStopText(const ImportResult& result, const QString& file);

}
