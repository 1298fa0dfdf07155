// The main window at full size. Its first set-up as a collector waits for it: from the splash's
// OK to the main window shown, painted and waiting, in a process of its own started on a folder
// whose every picture is a real 2048 x 1536 JPEG (the shared copies, every pick list, both
// person lists, the item selector, the first item with its picture), beside the sqlite3 command
// reading the same queries in a process of its own; the same set-up built again in a process
// that has built it before, which shows what the first time adds; and one item selection beside
// SQLite alone stepping the item's queries, in one run.
#include "fresh_start.h"
#include "main_window_collection.h"
#include "main_window_queries.h"
#include "run_benchmarks.h"

#include "collection/collection_window.h"
#include "collection/item_selector.h"
#include "data/session.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/files/program_folder.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/message_service.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

using namespace tessarine;
using bench::SelectionQueries;

// Steps a query to its end and reads every column as the program's copy does.
qint64 stepAll(db::Connection& c, const QString& sql, int key)
{
    db::Statement statement = c.prepare(sql);
    sqlite3_stmt* stmt = statement.handle();
    sqlite3_bind_int(stmt, 1, key);
    const int columns = sqlite3_column_count(stmt);
    qint64 bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            if (sqlite3_column_type(stmt, i) == SQLITE_TEXT)
                bytes += sqlite3_column_bytes16(stmt, i);
        }
    }
    return bytes;
}

void BM_MainWindowFirstSetUp(benchmark::State& state)
{
    bench::timeStarts(state, bench::StartSpan::FromOk);
}

void BM_Sqlite3SetUpQueries(benchmark::State& state)
{
    bench::timeShellRuns(state, QStringLiteral("sqlite3 tarvex.mdb"));
}

// The set-up built, shown and painted in this process on the same folder, time after time.
void BM_MainWindowSetUpAgain(benchmark::State& state)
{
    const bench::StartFolder& folder = bench::StartFolder::instance();
    folder.layOutRun();
    files::ProgramFolder::set(folder.run());
    const ui::MessageRecorder quiet;
    data::Session session;
    session.setAccessLevel(data::AccessLevel::Administrator);
    session.openDatabases();
    for (auto _ : state) {
        auto window = std::make_unique<collection::CollectionWindow>(
            session, core::MainWindowHandle(session));
        window->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window->itemSelector().combo().count());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    session.closeDatabases();
    state.counters["load_average"] = bench::loadAverage();
}

// Two items far apart, chosen in turn in the selector, so each selection loads another item.
void BM_ItemSelection(benchmark::State& state)
{
    bench::Collection& collection = bench::Collection::instance();
    const ui::MessageRecorder quiet;
    collection::CollectionWindow window(collection.session(),
                                        core::MainWindowHandle(collection.session()));
    collection::ItemSelector& selector = window.itemSelector();
    const int count = selector.combo().count();
    const int entries[] = {count - 1, count / 2};
    int turn = 0;
    for (auto _ : state)
        selector.select(entries[turn++ % 2]);
    state.counters["max_resident_MB"] = double(bench::maxResidentKb()) / 1024;
}

void BM_SqliteItemSelection(benchmark::State& state)
{
    db::Connection& c = bench::Collection::instance().session().main();
    const int keys[] = {32767, 32767 / 2};
    int turn = 0;
    for (auto _ : state) {
        const int key = keys[turn++ % 2];
        qint64 bytes = 0;
        for (const QString& sql : SelectionQueries)
            bytes += stepAll(c, sql, key);
        benchmark::DoNotOptimize(bytes);
    }
}

BENCHMARK(BM_MainWindowFirstSetUp)->Apply(bench::eachStartOnce);
BENCHMARK(BM_Sqlite3SetUpQueries)->Apply(bench::eachStartOnce);
BENCHMARK(BM_MainWindowSetUpAgain)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ItemSelection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteItemSelection)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    if (const std::optional<int> child = tessarine::bench::runAsStartChild(argc, argv))
        return *child;
    return tessarine::bench::runBenchmarksIn<QApplication, tessarine::bench::Collection,
                                             tessarine::bench::StartFolder>(argc, argv);
}
