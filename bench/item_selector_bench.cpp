// The item selector of the main window at collection scale (32,767 items and persons, a
// receipt per item, a disposition for every fourth, three picture rows each): the rebuild
// after an item is added or deleted, with the item selection it runs, the write-back of a
// display-text field, and the items' list model filled afresh, beside SQLite alone stepping the
// items' query and storing the field; the zip codes' list (9,000), which both tabs' zip combos
// show, taking a typed zip code and filled afresh into its model, beside SQLite alone adding
// the row and stepping the zip codes' query.
#include "main_window_collection.h"
#include "run_benchmarks.h"

#include "collection/collection_window.h"
#include "collection/description_page.h"
#include "collection/item_selector.h"
#include "collection/pick_lists.h"
#include "data/collection_data.h"
#include "data/item_list_model.h"
#include "data/list_binding.h"
#include "data/pick_list_model.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/focus_leave.h"
#include "transactions/disposition_page.h"
#include "transactions/receipt_page.h"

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
    for (auto _ : state)
        window.itemSelector().refillAndSelect(0);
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

sqlite3* openCollection(int flags)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(Collection::instance().database().toUtf8().constData(), &db, flags, nullptr);
    return db;
}

// Every column of every row of a query read as text, with the text bound to its parameter.
void stepRows(sqlite3* db, const char* query, const QByteArray& parameter = {})
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, query, -1, &stmt, nullptr);
    if (!parameter.isNull())
        sqlite3_bind_text(stmt, 1, parameter.constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
    sqlite3_finalize(stmt);
}

// SQLite alone stepping a query.
void stepQuery(benchmark::State& state, const char* query)
{
    sqlite3* db = openCollection(SQLITE_OPEN_READONLY);
    for (auto _ : state)
        stepRows(db, query);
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

// A zip code typed into the Receipt tab's zip combo joining its list: looked for among the
// zip codes, added to the table, the copy read again and the list refilled, which puts the
// one new row into both tabs' zip combos.
void BM_TypedZipJoinsItsList(benchmark::State& state)
{
    collection::CollectionWindow& window = Collection::instance().window();
    ui::ComboBox& typedInto = *window.receiptPage().zipCombo();
    const ui::ComboBox& other = *window.dispositionPage().zipCombo();
    data::PickListModel& zips = window.collectionData().pickLists()[data::PickList::Zip];
    const int before = other.count();
    int added = 0;
    // Every run of the benchmark types codes of its own.
    static int typed = 0;
    for (auto _ : state) {
        typedInto.setShownText(QStringLiteral("T%1").arg(++typed, 5, 10, QLatin1Char('0')));
        data::offerTypedText(typedInto, zips);
        ++added;
    }
    if (other.count() != before + added || typedInto.count() != other.count())
        state.SkipWithError("the typed zip codes are not in both combos");
}

// The same by SQLite alone: the code looked for, added, and the zip codes' query stepped.
void BM_SqliteOnlyZipJoinsItsList(benchmark::State& state)
{
    sqlite3* db = openCollection(SQLITE_OPEN_READWRITE);
    static int typed = 0;
    for (auto _ : state) {
        const QByteArray zip = QStringLiteral("S%1").arg(++typed, 5, 10, QLatin1Char('0')).toUtf8();
        stepRows(db, "Select Zip from Zip Where Zip = ?", zip);
        stepRows(db, "Insert into Zip (Zip) values (?)", zip);
        stepRows(db, ZipQuery);
    }
    sqlite3_close(db);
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
BENCHMARK(BM_TypedZipJoinsItsList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOnlyZipJoinsItsList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZipListRefill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOnlyZipQuery)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    return tessarine::bench::runBenchmarksIn<QApplication, tessarine::bench::Collection>(argc,
                                                                                         argv);
}
