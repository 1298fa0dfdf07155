// Export and import speed at collection scale: 32,767 items and persons written through the
// export core and read back through the import, beside SQLite alone doing the same file work:
// the sqlite3 command's CSV output and .import, and loops of our own on SQLite's C interface.
#include "collection_fill.h"
#include "run_benchmarks.h"

#include "data/schema.h"
#include "exchange/data_sets.h"
#include "exchange/export_core.h"
#include "exchange/import_core.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tessarine;
using db::Value;

using bench::CollectionSize;
// A separator no generated value holds, so SQLite's plain split reads the same fields.
const QString Separator = QStringLiteral("|");

// The shared recordsets the export reads in the program.
const QString PersonQuery =
    QStringLiteral("Select * from Person Order By lastName, firstName, BusName, SeqKey");
// Both queries end in SeqKey, so rows with equal sort fields still come out in one fixed order.
const QString FirearmQuery = QStringLiteral("Select * from Firearm Order By Manufacturer, SeqKey");

// Looks up a data set by name and dereferences the result; only names of existing sets may be
// passed.
const exchange::DataSet& set(const QString& name)
{
    return *exchange::findDataSet(name);
}

// The layout's columns as a query of the set's shared order, for SQLite's own loop.
QString layoutQuery(const exchange::DataSet& set, const QString& order)
{
    // Each layout field and the table are double-quoted and the order is appended as given, e.g.
    // fields A and B of table T with order x give SELECT "A", "B" FROM "T" ORDER BY x.
    QStringList columns;
    for (const exchange::LayoutColumn& column : set.columns)
        columns << u'"' + column.field + u'"';
    return u"SELECT " + columns.join(u", ") + u" FROM \"" + set.table + u"\" ORDER BY " + order;
}

// One generated collection and its two exported files, shared by every benchmark of the run.
class Collection : public bench::SharedFixture<Collection> {
    // The base class is a friend so it can reach the private constructor; benchmarks share the one
    // copy through instance().
    friend SharedFixture;

public:
    db::Connection& connection() { return m_connection; }
    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

    // A new empty main database for one import.
    db::Connection freshDatabase()
    {
        // m_fresh rises each call, so every import gets a new file, fresh1.mdb, fresh2.mdb and so
        // on; the connection goes to the caller.
        const QString file = path(QStringLiteral("fresh%1.mdb").arg(++m_fresh));
        db::Connection c = db::Connection::create(file);
        data::createMainSchema(c);
        return c;
    }
    // Removes the file of the latest freshDatabase() call; both callers end the connection's scope
    // before this runs.
    void dropFresh() { QFile::remove(path(QStringLiteral("fresh%1.mdb").arg(m_fresh))); }

    // The file the export core wrote for the set, without headings.
    QString exported(const QString& setName, const QString& query)
    {
        // Written once per set name: later calls find the file and return it unchanged, so every
        // import in the run reads the same bytes.
        const QString file = path(setName + u".txt");
        if (!QFile::exists(file)) {
            db::Recordset rows;
            rows.open(m_connection, query);
            QFile out(file);
            out.open(QIODevice::WriteOnly);
            exchange::exportRecordset(out, set(setName), rows, {Separator, false});
        }
        return file;
    }

private:
    // Person names distinct so the import stores every person, and VACUUM so the tables start
    // compacted.
    Collection()
    {
        m_connection = db::Connection::create(path(QStringLiteral("tarvex.mdb")));
        data::createMainSchema(m_connection);
        bench::fillCollection(m_connection, bench::PersonNames::Distinct);
        m_connection.execute(QStringLiteral("VACUUM"));
    }

    QTemporaryDir m_dir;
    db::Connection m_connection;
    // Count of fresh databases made; it also names the one dropFresh removes.
    int m_fresh = 0;
};

// The export core from the shared recordset, already open as it is in the program.
void exportCore(benchmark::State& state, const QString& setName, const QString& query,
                bool withOpen)
{
    // With withOpen false the recordset opened here is reused and only the export is timed; with
    // it true each pass opens a new one, so the time includes the open.
    Collection& collection = Collection::instance();
    const QString file = collection.path(setName + u".out");
    auto rows = std::make_unique<db::Recordset>();
    rows->open(collection.connection(), query);
    qint64 bytes = 0;
    for (auto _ : state) {
        if (withOpen) {
            rows = std::make_unique<db::Recordset>();
            rows->open(collection.connection(), query);
        }
        QFile out(file);
        // Truncate makes each pass write the file from empty; bytes keeps the size after the last
        // pass.
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        benchmark::DoNotOptimize(
            exchange::exportRecordset(out, set(setName), *rows, {Separator, false}));
        out.close();
        bytes = QFileInfo(file).size();
    }
    // Counters come from the recordset in use after the last pass.
    state.counters["rows"] = rows->recordCount();
    state.counters["file_bytes"] = double(bytes);
}

// SQLite alone: the layout's query stepped, each column's text written with the separator.
void sqliteExport(benchmark::State& state, const QString& setName, const QString& order)
{
    Collection& collection = Collection::instance();
    const QByteArray file = collection.path(setName + u".sqlite.out").toLocal8Bit();
    const QString sql = layoutQuery(set(setName), order);
    qint64 bytes = 0;
    for (auto _ : state) {
        // Prepared anew each pass, inside the timing.
        db::Statement statement = collection.connection().prepare(sql);
        sqlite3_stmt* stmt = statement.handle();
        const int columns = statement.columnCount();
        // Each field's text is written raw with a bar between fields and CRLF after each row; a
        // NULL value writes nothing between its separators.
        FILE* out = std::fopen(file.constData(), "wb");
        bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i) {
                if (i > 0)
                    std::fputc('|', out);
                const unsigned char* text = sqlite3_column_text(stmt, i);
                const int size = sqlite3_column_bytes(stmt, i);
                if (text)
                    std::fwrite(text, 1, size_t(size), out);
                bytes += size + 1;
            }
            std::fputs("\r\n", out);
        }
        std::fclose(out);
    }
    state.counters["file_bytes"] = double(bytes);
}

// Runs the sqlite3 command to its end; false, with the reason given to the benchmark, when it
// fails.
bool runSqliteCommand(benchmark::State& state, QProcess& sqlite, const QStringList& arguments,
                      const QByteArray& input)
{
    // Starts the sqlite3 found on the path and waits with no time limit, first for the start, then
    // for the end.
    sqlite.start(QStringLiteral("sqlite3"), arguments);
    if (!sqlite.waitForStarted(-1)) {
        state.SkipWithError("the sqlite3 command does not start");
        return false;
    }
    // The input goes to sqlite3's standard input; closing the write channel marks its end so the
    // command can finish, and for export the input is empty.
    sqlite.write(input);
    sqlite.closeWriteChannel();
    sqlite.waitForFinished(-1);
    // A crash and a non-zero exit code both count as failure.
    if (sqlite.exitStatus() != QProcess::NormalExit || sqlite.exitCode() != 0) {
        state.SkipWithError("the sqlite3 command failed");
        return false;
    }
    return true;
}

// The sqlite3 command (timed on the clock, as its work is in another process): the layout's columns
// in the shared order, written as CSV with the separator.
void sqliteCommandExport(benchmark::State& state, const QString& setName, const QString& order)
{
    Collection& collection = Collection::instance();
    const QString file = collection.path(setName + u".command.out");
    // CSV mode with the bar as separator, the fixture's main database, and the layout query as the
    // one statement to run.
    const QStringList arguments{QStringLiteral("-csv"), QStringLiteral("-separator"), Separator,
                                collection.path(QStringLiteral("tarvex.mdb")),
                                layoutQuery(set(setName), order)};
    for (auto _ : state) {
        QProcess sqlite;
        // Standard output goes straight to the file, replaced each pass.
        sqlite.setStandardOutputFile(file);
        // On failure the whole benchmark returns; the reason is already given to SkipWithError.
        if (!runSqliteCommand(state, sqlite, arguments, {}))
            return;
    }
    state.counters["file_bytes"] = double(QFileInfo(file).size());
}

// The sqlite3 command's .import of the file the export core wrote into an empty table of the
// layout's columns with their declared types; making the database is outside the timing.
void sqliteCommandImport(benchmark::State& state, const QString& setName, const QString& query)
{
    Collection& collection = Collection::instance();
    const QString file = collection.exported(setName, query);
    const exchange::DataSet& dataSet = set(setName);
    QStringList columns;
    for (const exchange::LayoutColumn& column : dataSet.columns) {
        // Each column's declared type is looked up in the main table by case-insensitive name, so
        // the CREATE below gives the imported table the same types, e.g. a field SerialNo declared
        // TEXT adds "SerialNo" TEXT.
        db::Statement type = collection.connection().prepare(
            QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"));
        type.bindAll({Value(dataSet.table), Value(column.field)});
        type.step();
        columns << u'"' + column.field + u"\" " + type.column(0).toString();
    }
    const QString create =
        u"CREATE TABLE \"" + dataSet.table + u"\" (" + columns.join(u", ") + u')';
    const QString target = collection.path(QStringLiteral("command.db"));
    // Three dot-commands: CSV mode, the bar separator, then .import of the exported file into a
    // table of the set's table name.
    const QByteArray script = ".mode csv\n.separator " + Separator.toUtf8() + "\n.import "
        + file.toUtf8() + ' ' + dataSet.table.toUtf8() + '\n';
    qint64 stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        // Made while paused; the temporary Connection closes at the end of this statement, before
        // sqlite3 opens the file.
        db::Connection::create(target).execute(create);
        state.ResumeTiming();
        QProcess sqlite;
        // Only sqlite3 itself is timed: the database path is its one argument and the script
        // arrives on standard input.
        if (!runSqliteCommand(state, sqlite, {target}, script))
            return;
        state.PauseTiming();
        {
            // Lives only in this block, so it is closed before the next pass removes the file;
            // stored keeps the last pass's count.
            db::Connection check = db::Connection::open(target);
            db::Statement count = check.prepare(u"SELECT count(*) FROM \"" + dataSet.table + u'"');
            count.step();
            stored = count.column(0).toInt64();
        }
        state.ResumeTiming();
    }
    state.counters["stored"] = double(stored);
}

// importFile into an empty main database; making the database is outside the timing.
void importCore(benchmark::State& state, const QString& setName, const QString& query)
{
    Collection& collection = Collection::instance();
    const QString file = collection.exported(setName, query);
    qsizetype stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            // Made while paused and closed at the block's end, still paused, before dropFresh
            // removes its file; opening the input and the import are timed.
            db::Connection fresh = collection.freshDatabase();
            state.ResumeTiming();
            QFile in(file);
            in.open(QIODevice::ReadOnly);
            // Only the separator is given as option; stored is the count the result reports.
            const exchange::ImportResult result =
                exchange::importFile(in, fresh, set(setName), {Separator});
            stored = result.stored;
            state.PauseTiming();
        }
        collection.dropFresh();
        state.ResumeTiming();
    }
    state.counters["stored"] = double(stored);
}

// SQLite alone: the same file read line by line, cut at the separator and every field bound
// as text to one prepared insert, all in one transaction.
void sqliteImport(benchmark::State& state, const QString& setName, const QString& query)
{
    Collection& collection = Collection::instance();
    const QByteArray file = collection.exported(setName, query).toLocal8Bit();
    const exchange::DataSet& dataSet = set(setName);
    QStringList names;
    QStringList marks;
    for (const exchange::LayoutColumn& column : dataSet.columns) {
        names << u'"' + column.field + u'"';
        marks << QStringLiteral("?");
    }
    // An insert naming only the layout's columns, in layout order, with one placeholder each.
    const QString insertSql = u"INSERT INTO \"" + dataSet.table + u"\" (" + names.join(u", ")
        + u") VALUES (" + marks.join(u", ") + u')';
    const int columns = int(dataSet.columns.size());
    qint64 stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            db::Connection fresh = collection.freshDatabase();
            state.ResumeTiming();
            FILE* in = std::fopen(file.constData(), "rb");
            db::Statement insert = fresh.prepare(insertSql);
            sqlite3_stmt* stmt = insert.handle();
            // All inserts of a pass share one transaction, ended by the COMMIT below.
            fresh.execute(QStringLiteral("BEGIN"));
            // A 64 KiB line buffer, allocated each pass; each fgets reads one line into it.
            std::vector<char> line(1 << 16);
            stored = 0;
            while (std::fgets(line.data(), int(line.size()), in)) {
                char* end = line.data() + std::strlen(line.data());
                // Trailing CR and LF are cut, so the line a|b followed by CRLF ends after b.
                while (end > line.data() && (end[-1] == '\n' || end[-1] == '\r'))
                    --end;
                char* field = line.data();
                for (int i = 0; i < columns; ++i) {
                    // Every column but the last stops at the next bar; the last takes the rest of
                    // the line. With three columns and line a|b: a, then b as no bar follows, then
                    // an empty field at the end.
                    char* stop = i + 1 < columns
                        ? static_cast<char*>(std::memchr(field, '|', size_t(end - field)))
                        : end;
                    if (!stop)
                        stop = end;
                    // SQLITE_STATIC is enough: the bound text points into line, which stays
                    // unchanged until sqlite3_step below has used it; only the next fgets
                    // overwrites it.
                    sqlite3_bind_text(stmt, i + 1, field, int(stop - field), SQLITE_STATIC);
                    // Skips past the separator, or stays at end when none was found.
                    field = stop < end ? stop + 1 : end;
                }
                sqlite3_step(stmt);
                sqlite3_reset(stmt);
                // stored counts each line read.
                ++stored;
            }
            fresh.execute(QStringLiteral("COMMIT"));
            std::fclose(in);
            state.PauseTiming();
        }
        collection.dropFresh();
        state.ResumeTiming();
    }
    state.counters["stored"] = double(stored);
}

// The ORDER BY of PersonQuery and FirearmQuery, given to the SQLite loops and the sqlite3 command
// so they write rows in the export core's order.
const QString PersonOrder = QStringLiteral("lastName, firstName, BusName, SeqKey");
const QString FirearmOrder = QStringLiteral("Manufacturer, SeqKey");

// Exports take the Order strings or queries; imports take the full query only to make the exported
// file they read.
void BM_ExportPerson(benchmark::State& state)
{
    exportCore(state, QStringLiteral("Person"), PersonQuery, false);
}
void BM_ExportFirearms(benchmark::State& state)
{
    exportCore(state, QStringLiteral("Firearms"), FirearmQuery, false);
}
void BM_OpenAndExportPerson(benchmark::State& state)
{
    exportCore(state, QStringLiteral("Person"), PersonQuery, true);
}
void BM_OpenAndExportFirearms(benchmark::State& state)
{
    exportCore(state, QStringLiteral("Firearms"), FirearmQuery, true);
}
void BM_SqliteExportPerson(benchmark::State& state)
{
    sqliteExport(state, QStringLiteral("Person"), PersonOrder);
}
void BM_SqliteExportFirearms(benchmark::State& state)
{
    sqliteExport(state, QStringLiteral("Firearms"), FirearmOrder);
}
void BM_SqliteCommandExportPerson(benchmark::State& state)
{
    sqliteCommandExport(state, QStringLiteral("Person"), PersonOrder);
}
void BM_SqliteCommandExportFirearms(benchmark::State& state)
{
    sqliteCommandExport(state, QStringLiteral("Firearms"), FirearmOrder);
}
void BM_SqliteCommandImportPerson(benchmark::State& state)
{
    sqliteCommandImport(state, QStringLiteral("Person"), PersonQuery);
}
void BM_SqliteCommandImportFirearms(benchmark::State& state)
{
    sqliteCommandImport(state, QStringLiteral("Firearms"), FirearmQuery);
}
void BM_ImportPerson(benchmark::State& state)
{
    importCore(state, QStringLiteral("Person"), PersonQuery);
}
void BM_ImportFirearms(benchmark::State& state)
{
    importCore(state, QStringLiteral("Firearms"), FirearmQuery);
}
void BM_SqliteImportPerson(benchmark::State& state)
{
    sqliteImport(state, QStringLiteral("Person"), PersonQuery);
}
void BM_SqliteImportFirearms(benchmark::State& state)
{
    sqliteImport(state, QStringLiteral("Firearms"), FirearmQuery);
}

// Each set's in-process figures sit beside its sqlite3 command figure, which alone is timed by
// wall clock.
BENCHMARK(BM_ExportPerson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteExportPerson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteCommandExportPerson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenAndExportPerson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFirearms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteExportFirearms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteCommandExportFirearms)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenAndExportFirearms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportPerson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteImportPerson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteCommandImportPerson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportFirearms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteImportFirearms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteCommandImportFirearms)->Unit(benchmark::kMillisecond)->UseRealTime();

}

int main(int argc, char** argv)
{
    // A QCoreApplication, as nothing here opens a window.
    return tessarine::bench::runBenchmarksIn<QCoreApplication, Collection>(argc, argv);
}
