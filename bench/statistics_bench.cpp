// The Statistics tab at collection scale (32,767 items, a receipt per item, a disposition for
// every fourth): the first visit (the statistics query, the grid bound and painted, the eight
// totals) and Refresh, beside SQLite alone stepping the same query and summing its amounts.
#include "main_window_collection.h"
#include "run_benchmarks.h"

#include "collection/collection_window.h"
#include "collection/tab_switch.h"
#include "platform/db/recordset.h"
#include "platform/ui/data_grid.h"
#include "reports/report_query.h"
#include "reports/statistics_page.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace tessarine;
using bench::Collection;

constexpr int StatisticsTab = 5;

collection::CollectionWindow& shownWindow()
{
    collection::CollectionWindow& window = Collection::instance().window();
    if (!window.isVisible()) {
        window.show();
        QApplication::processEvents();
    }
    return window;
}

void paintGrid(collection::CollectionWindow& window)
{
    window.statisticsPage().grid()->view()->viewport()->repaint();
}

// Entering the tab as on the first visit of a window: the rows opened on the statistics
// query, bound to the grid, re-read and summed into the boxes, and the visible rows painted.
void BM_StatisticsFirstVisit(benchmark::State& state)
{
    collection::CollectionWindow& window = shownWindow();
    for (auto _ : state) {
        state.PauseTiming();
        window.tabControl()->setCurrentIndex(0);
        window.tabSwitch().resetStatistics();
        state.ResumeTiming();
        window.tabControl()->setCurrentIndex(StatisticsTab);
        paintGrid(window);
    }
    state.counters["rows"] = window.statisticsPage().statisticsRows().recordCount();
    state.counters["max_rss_MB"] = double(bench::maxResidentKb()) / 1024;
}

// The Refresh button: the rows re-read and summed into the boxes, the visible rows painted.
void BM_StatisticsRefresh(benchmark::State& state)
{
    collection::CollectionWindow& window = shownWindow();
    window.tabControl()->setCurrentIndex(StatisticsTab);
    auto* refresh = window.statisticsPage().findChild<QPushButton*>(QStringLiteral("cmdRefresh"));
    for (auto _ : state) {
        refresh->click();
        paintGrid(window);
    }
}

// The same query stepped to its end with every column read, and the four sums taken.
void BM_SqliteOnlyStatisticsQueryAndSums(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(Collection::instance().database().toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = (reports::reportBaseQuery(reports::StatisticsCaller) + u' ').toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        double sums[4] = {};
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
            const bool held = sqlite3_column_type(stmt, 12) == SQLITE_NULL;
            sums[held ? 0 : 2] += sqlite3_column_double(stmt, 11);
            sums[held ? 1 : 3] += sqlite3_column_double(stmt, held ? 7 : 14);
        }
        benchmark::DoNotOptimize(sums);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}

BENCHMARK(BM_StatisticsFirstVisit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOnlyStatisticsQueryAndSums)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    return tessarine::bench::runBenchmarksIn<QApplication, tessarine::bench::Collection>(argc,
                                                                                         argv);
}
