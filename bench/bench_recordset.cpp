// Recordset speed and memory at collection scale: 32,767 items and persons with their
// receipts, dispositions and three pictures per item.
#include "collection_fill.h"
#include "run_benchmarks.h"

#include "data/schema.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <memory>

namespace {

using namespace tessarine;
using bench::CollectionSize;

// Every benchmark below runs one of these two whole-table queries, so the Recordset figures and
// the SQLite-only figures come from the same rows in the same order.
const QString FirearmQuery = QStringLiteral("Select * From Firearm Order by Manufacturer");
const QString PersonQuery =
    QStringLiteral("Select * From Person Order By lastName, firstName, BusName");

// One generated collection shared by every benchmark of the run.
class Collection : public bench::SharedFixture<Collection> {
    // The base class is a friend so that it, and not the benchmarks, can reach the private
    // constructor; the benchmarks reach the one shared copy through instance().
    friend SharedFixture;

public:
    db::Connection& connection() { return m_connection; }

private:
    // Creates the main database file inside the temporary folder, gives it the main schema and
    // fills it with the generated collection; later benchmarks only read it, apart from the two
    // that write one column of one row.
    Collection()
    {
        const QString path = QDir(m_dir.path()).filePath(QStringLiteral("tarvex.mdb"));
        m_connection = db::Connection::create(path);
        data::createMainSchema(m_connection);
        bench::fillCollection(m_connection);
        // The start-up compacts the main database, so its tables lie in order on disk.
        m_connection.execute(QStringLiteral("VACUUM"));
    }

    // Declared before the connection, so the folder exists when the constructor body runs, and it
    // outlives the connection, which is destroyed first.
    QTemporaryDir m_dir;
    db::Connection m_connection;
};

// Bytes the glibc allocator holds for the program: uordblks counts space in use in its arenas and
// hblkhd the blocks it mapped separately, so large row buffers are counted too.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Times opening a Recordset over the whole query; the copy lives on the heap so its destruction
// can sit between PauseTiming and ResumeTiming and stay out of the time.
void open(benchmark::State& state, const QString& sql)
{
    db::Connection& c = Collection::instance().connection();
    for (auto _ : state) {
        auto rs = std::make_unique<db::Recordset>();
        rs->open(c, sql);
        // Passing recordCount() to DoNotOptimize keeps the open from being treated as unused work.
        benchmark::DoNotOptimize(rs->recordCount());
        state.PauseTiming();
        rs.reset();
        state.ResumeTiming();
    }
    // The heap a copy takes, measured outside the timed runs.
    const size_t before = heapInUse();
    // A second, untimed copy is kept alive while heap use is read again; the difference over its
    // row count gives bytes_per_row, e.g. 65,534,000 bytes over 32,767 rows is 2,000 bytes per
    // row.
    db::Recordset rs;
    rs.open(c, sql);
    state.counters["rows"] = rs.recordCount();
    state.counters["bytes_per_row"] = double(heapInUse() - before) / rs.recordCount();
}

// The query stepped through by SQLite alone, every column touched.
void stepEveryColumn(db::Connection& c, const QString& sql)
{
    // Prepared on every call, so each pass includes preparing the statement, as a Recordset open
    // does.
    db::Statement statement = c.prepare(sql);
    sqlite3_stmt* stmt = statement.handle();
    const int columns = statement.columnCount();
    qint64 bytes = 0;
    while (statement.step()) {
        for (int i = 0; i < columns; ++i) {
            // sqlite3_column_type is asked of every column, so SQLite decodes each value; byte
            // sizes are summed only for text, the kind the collection's string fields hold.
            if (sqlite3_column_type(stmt, i) == SQLITE_TEXT)
                bytes += sqlite3_column_bytes(stmt, i);
        }
    }
    benchmark::DoNotOptimize(bytes);
}

// SQLite's own share of an open.
void sqliteOnly(benchmark::State& state, const QString& sql)
{
    db::Connection& c = Collection::instance().connection();
    for (auto _ : state)
        stepEveryColumn(c, sql);
}

// Opens once outside the timed loop, then times only requery() on the same open copy, with nothing
// changed between passes.
void requery(benchmark::State& state, const QString& sql)
{
    db::Recordset rs;
    rs.open(Collection::instance().connection(), sql);
    for (auto _ : state)
        rs.requery();
}

// One text column of the first row written through the copy (a column neither the order nor
// a filter names), then the copy read again, as a window does after a save.
void requeryAfterChange(benchmark::State& state, const QString& sql, const QString& column)
{
    db::Recordset rs;
    rs.open(Collection::instance().connection(), sql);
    // turn rises each pass, so the written text differs every time: pass 1 writes Changed 1, pass
    // 2 Changed 2.
    int turn = 0;
    for (auto _ : state) {
        rs.setField(column, db::Value(QStringLiteral("Changed %1").arg(++turn)));
        // update() comes before requery(), so the reread includes the value just written.
        rs.update();
        rs.requery();
    }
}

// SQLite alone doing the same: the same row written by its key, then the query stepped through.
void sqliteChangeAndRead(benchmark::State& state, const QString& sql, const QString& table,
                         const QString& column)
{
    db::Connection& c = Collection::instance().connection();
    // The subquery takes the key of the first row in the query's own order, the row the Recordset
    // case writes; the new text is bound as the one parameter.
    const QString write =
        QStringLiteral("Update %1 Set %2 = ? Where SeqKey = (Select SeqKey From (%3) Limit 1)")
            .arg(table, column, sql);
    int turn = 0;
    for (auto _ : state) {
        c.execute(write, {db::Value(QStringLiteral("Changed %1").arg(++turn))});
        stepEveryColumn(c, sql);
    }
}

void walk(benchmark::State& state, const QString& sql)
{
    db::Recordset rs;
    rs.open(Collection::instance().connection(), sql);
    // Read once, as the field count is fixed for the open query; it is also reported as
    // fields_per_row.
    const int fields = rs.fieldCount();
    for (auto _ : state) {
        qint64 seen = 0;
        // Each pass starts again at the first row and runs to eof, so every row is visited once
        // per pass.
        rs.moveFirst();
        while (!rs.eof()) {
            for (int f = 0; f < fields; ++f)
                seen += rs.field(f).isNull() ? 0 : 1;
            rs.moveNext();
        }
        benchmark::DoNotOptimize(seen);
    }
    state.counters["fields_per_row"] = fields;
}

// Each BM_ function binds one helper to one query, so results pair up: Recordset open against
// SQLite alone, requery with and without a change, and a full walk.
void BM_OpenFirearm(benchmark::State& state)
{
    open(state, FirearmQuery);
}
void BM_OpenPerson(benchmark::State& state)
{
    open(state, PersonQuery);
}
void BM_SqliteOnlyFirearm(benchmark::State& state)
{
    sqliteOnly(state, FirearmQuery);
}
void BM_SqliteOnlyPerson(benchmark::State& state)
{
    sqliteOnly(state, PersonQuery);
}
void BM_RequeryFirearm(benchmark::State& state)
{
    requery(state, FirearmQuery);
}
void BM_RequeryPerson(benchmark::State& state)
{
    requery(state, PersonQuery);
}
void BM_RequeryFirearmAfterChange(benchmark::State& state)
{
    requeryAfterChange(state, FirearmQuery, QStringLiteral("Comments"));
}
void BM_SqliteChangeAndReadFirearm(benchmark::State& state)
{
    // Same table and column as the Recordset case above, so the two figures compare the same write
    // and reread.
    sqliteChangeAndRead(state, FirearmQuery, QStringLiteral("Firearm"), QStringLiteral("Comments"));
}
void BM_RequeryPersonAfterChange(benchmark::State& state)
{
    requeryAfterChange(state, PersonQuery, QStringLiteral("Street2"));
}
void BM_SqliteChangeAndReadPerson(benchmark::State& state)
{
    sqliteChangeAndRead(state, PersonQuery, QStringLiteral("Person"), QStringLiteral("Street2"));
}
void BM_WalkFirearm(benchmark::State& state)
{
    walk(state, FirearmQuery);
}
void BM_WalkPerson(benchmark::State& state)
{
    walk(state, PersonQuery);
}

// Reported in milliseconds; iteration counts are left to the library.
BENCHMARK(BM_OpenFirearm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPerson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOnlyFirearm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOnlyPerson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequeryFirearm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequeryPerson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequeryFirearmAfterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteChangeAndReadFirearm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequeryPersonAfterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteChangeAndReadPerson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkFirearm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkPerson)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    // A QCoreApplication, as nothing here opens a window.
    return tessarine::bench::runBenchmarksIn<QCoreApplication, Collection>(argc, argv);
}
