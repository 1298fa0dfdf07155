// The item selector of the main window at collection scale (32,767 items and persons, a
// receipt per item, a disposition for every fourth, three picture rows each): the rebuild
// after an item is added or deleted, with the item selection it runs, the write-back of a
// display-text field, and the items' list model filled afresh, beside SQLite alone stepping the
// items' query and storing the field; the zip codes' list (9,000) loaded into both combos that
// show it and filled afresh into its model, beside SQLite alone stepping the zip codes' query.
#include "main_window_collection.h"
#include "run_benchmarks.h"

#include "collection/collection_window.h"
#include "collection/description_page.h"
#include "collection/item_selector.h"
#include "collection/pick_lists.h"
#include "data/collection_data.h"
#include "data/item_list_model.h"
#include "data/pick_list_model.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/focus_leave.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace tessarine;
using bench::Collection;

const char ItemsQuery[] = "Select * from Firearm Order By Manufacturer, SeqKey";
const char ZipQuery[] = "Select * from Zip Order By Zip";

// The rebuild alone: the selector refilled from the items, the current item's entry found
// and selected again, and that item loaded on every tab.
void BM_SelectorRebuild(benchmark::State& state)
{
    collection::CollectionWindow& window = Collection::instance().window();
    for (auto _ : state) {
        qint16 index = 0;
        window.itemSelector().LoadItemSelector(index);
    }
    state.counters["entries"] = window.itemSelector().combo().count();
    state.counters["max_rss_MB"] = double(bench::maxResidentKb()) / 1024;
}

// The whole write-back of a changed serial number as a leave of the box runs it: the row
// written and stored, and the item's entry moved to its new text.
void BM_SerialNumberWriteBack(benchmark::State& state)
{
    collection::CollectionWindow& window = Collection::instance().window();
    QLineEdit* serial = window.descriptionPage().serialNumberBox();
    ui::FocusLeave* leave = ui::FocusLeave::of(serial);
    const QString original = serial->text();
    bool changed = false;
    for (auto _ : state) {
        changed = !changed;
        serial->setText(changed ? original + QStringLiteral("X") : original);
        emit leave->lostFocus();
    }
}

// SQLite alone storing the same changes of the shown item's serial number on the program's
// connection.
void BM_SqliteOnlySerialNumberUpdate(benchmark::State& state)
{
    collection::CollectionWindow& window = Collection::instance().window();
    db::Connection& main = Collection::instance().session().main();
    const qint64 key = window.shownItem().key().value_or(0);
    const QString original = window.descriptionPage().serialNumberBox()->text();
    db::Statement update =
        main.prepare(QStringLiteral("Update Firearm set SerialNo = ? where SeqKey = ?"));
    bool changed = false;
    for (auto _ : state) {
        changed = !changed;
        update.reset();
        update.bind(1, db::Value(changed ? original + QStringLiteral("X") : original));
        update.bind(2, db::Value(key));
        update.step();
    }
}

// SQLite alone stepping a query, every column of every row read as text.
void stepQuery(benchmark::State& state, const char* query)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(Collection::instance().database().toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, query, -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}

void BM_SqliteOnlyItemsQuery(benchmark::State& state)
{
    stepQuery(state, ItemsQuery);
}

// Every item's display text and key read from the items' copy into a new list, sorted, as
// the set-up's first fill reads them.
void BM_ItemListRefill(benchmark::State& state)
{
    data::CollectionData& data = Collection::instance().window().collectionData();
    for (auto _ : state) {
        data::ItemListModel items(data);
        items.refill();
        benchmark::DoNotOptimize(items.rowCount());
    }
}

// The zip codes loaded from their copy into the Receipt and the Disposition tab's combos, as
// every refill of the list does now.
void BM_ZipListLoad(benchmark::State& state)
{
    collection::CollectionWindow& window = Collection::instance().window();
    for (auto _ : state)
        collection::reloadPickList(window, collection::PickList::Zip);
}

// The zip codes read from their copy into a new list, which both combos would show.
void BM_ZipListRefill(benchmark::State& state)
{
    data::CollectionData& data = Collection::instance().window().collectionData();
    for (auto _ : state) {
        data::PickListModel zips(data::PickList::Zip, data);
        zips.refill();
        benchmark::DoNotOptimize(zips.rowCount());
    }
}

void BM_SqliteOnlyZipQuery(benchmark::State& state)
{
    stepQuery(state, ZipQuery);
}

BENCHMARK(BM_SelectorRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerialNumberWriteBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOnlySerialNumberUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOnlyItemsQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemListRefill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZipListLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZipListRefill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOnlyZipQuery)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    return tessarine::bench::runBenchmarksIn<QApplication, tessarine::bench::Collection>(argc,
                                                                                         argv);
}
