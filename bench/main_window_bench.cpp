// The main window at collection scale: its whole set-up (pick lists, person lists, item
// selector, the first item shown) and one item selection, beside SQLite alone stepping the
// same queries, in one run.
#include "main_window_collection.h"
#include "main_window_queries.h"
#include "run_benchmarks.h"

#include "collection/collection_window.h"
#include "collection/item_selector.h"
#include "data/databases.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/message_service.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

using namespace tessarine;
using bench::SelectionQueries;
using bench::SetUpQueries;

// Steps a query to its end and reads every column as the program's copy does.
qint64 stepAll(db::Connection& c, const QString& sql, int key = 0)
{
    db::Statement statement = c.prepare(sql);
    sqlite3_stmt* stmt = statement.handle();
    if (key > 0)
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

void BM_MainWindowSetUp(benchmark::State& state)
{
    bench::Collection& collection = bench::Collection::instance();
    const ui::MessageRecorder quiet;
    for (auto _ : state) {
        auto window = std::make_unique<collection::CollectionWindow>(
            collection.session(), core::MainWindowHandle(collection.session()));
        benchmark::DoNotOptimize(window->itemSelector().combo().count());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["max_resident_MB"] = double(bench::maxResidentKb()) / 1024;
}

void BM_SqliteSetUpQueries(benchmark::State& state)
{
    db::Connection& c = bench::Collection::instance().session().main();
    for (auto _ : state) {
        qint64 bytes = 0;
        for (const QString& sql : SetUpQueries)
            bytes += stepAll(c, sql);
        for (const QString& sql : SelectionQueries)
            bytes += stepAll(c, sql, 1);
        benchmark::DoNotOptimize(bytes);
    }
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

BENCHMARK(BM_MainWindowSetUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteSetUpQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemSelection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteItemSelection)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    return tessarine::bench::runBenchmarksIn<QApplication, tessarine::bench::Collection>(argc,
                                                                                         argv);
}
