// The bound book at collection scale: 32,767 items, each received from a person and every
// fourth one disposed of to another, printed from the bound book's query as the Reports menu
// does it, beside SQLite alone stepping the same query, the copy of its rows alone and the
// layout alone.
#include "full_collection.h"
#include "run_benchmarks.h"

#include "data/schema.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/report/page_painter.h"
#include "platform/report/page_view.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_layout.h"
#include "platform/report/rows.h"
#include "reports/report_layouts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

namespace {

using namespace tessarine;
using namespace Qt::StringLiterals;

// Every benchmark that reads rows runs this one query, so all figures are of the same rows in
// receipt-date order.
const QString BookQuery = u"Select * From rptCandR1 Order by RecDate"_s;

// Resident memory in bytes, to see what the preview and the PDF add to the page model.
double residentBytes()
{
    // Linux only: the second field of /proc/self/statm is the resident page count, multiplied here
    // by the page size; an unopenable file or a missing field both give 0.
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toDouble() * double(sysconf(_SC_PAGESIZE));
}

// One generated collection, its rows and its laid-out book, shared by every benchmark of the run.
class Collection : public bench::SharedFixture<Collection> {
    // The base class is a friend so it can reach the private constructor; benchmarks share the one
    // copy through instance().
    friend SharedFixture;

public:
    db::Connection& connection() { return m_connection; }
    const report::Report& book() const { return m_book; }
    const report::Rows& rows() const { return m_rows; }
    const report::PageModel& pages() const { return m_pages; }
    // What the first copy of the rows and the first page model added to resident memory.
    double rowsBytes() const { return m_rowsBytes; }
    double pagesBytes() const { return m_pagesBytes; }
    // Any file name inside the temporary folder; used for the database and for the PDF.
    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

private:
    // The database is filled, the query opened, then rows copied and laid out, each step bracketed
    // by residentBytes(): e.g. 100 MB before, 160 MB after the copy and 190 MB after layout give
    // rowsBytes of 60 MB and pagesBytes of 30 MB.
    Collection()
        : m_book(reports::rptCR1(u"9-87-654-32-1A-12345"_s))
    {
        m_connection = db::Connection::create(path(u"tarvex.mdb"_s));
        data::createMainSchema(m_connection);
        // BEGIN and COMMIT around the one large SQL text put all of its inserts in one
        // transaction.
        m_connection.execute(u"BEGIN"_s);
        m_connection.execute(QString::fromUtf16(bench::FullCollectionSql));
        m_connection.execute(u"COMMIT"_s);
        // This recordset is local; only its copy in m_rows outlives the constructor.
        db::Recordset book;
        book.open(m_connection, BookQuery);
        const double before = residentBytes();
        m_rows = report::Rows::copyOf(book);
        const double copied = residentBytes();
        m_pages = report::ReportLayout::layOut(m_book, m_rows);
        m_rowsBytes = copied - before;
        m_pagesBytes = residentBytes() - copied;
    }

    // Declared first, so path() works in the constructor body and the folder outlives the
    // connection, which is destroyed before it.
    QTemporaryDir m_dir;
    db::Connection m_connection;
    report::Report m_book;
    report::Rows m_rows;
    report::PageModel m_pages;
    double m_rowsBytes = 0;
    double m_pagesBytes = 0;
};

// Opens its own read-only handle on the same file, apart from the fixture's connection, and times
// prepare, stepping and finalize each pass; sqlite3_column_text on every column makes SQLite
// produce each value as text.
void BM_SqliteAloneStepsTheBookQuery(benchmark::State& state)
{
    sqlite3* handle = nullptr;
    sqlite3_open_v2(Collection::instance().path(u"tarvex.mdb"_s).toUtf8().constData(), &handle,
                    SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = BookQuery.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr);
        const int columns = sqlite3_column_count(statement);
        int rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
            ++rows;
        }
        sqlite3_finalize(statement);
        // Overwritten each pass with the same count; the last pass's value is reported.
        state.counters["rows"] = rows;
    }
    sqlite3_close(handle);
}

// The whole print path short of drawing: open, copy the rows, lay them out, all inside the timing.
void BM_BookQueryAndLayout(benchmark::State& state)
{
    Collection& collection = Collection::instance();
    for (auto _ : state) {
        db::Recordset book;
        book.open(collection.connection(), BookQuery);
        const report::PageModel pages =
            report::ReportLayout::layOut(collection.book(), report::Rows::copyOf(book));
        state.counters["pages"] = double(pages.pages.size());
    }
}

// Opened once outside the loop, so only Rows::copyOf is timed; rows_MB is the constructor's first
// measurement, not one taken here.
void BM_RowsCopiedAlone(benchmark::State& state)
{
    Collection& collection = Collection::instance();
    db::Recordset book;
    book.open(collection.connection(), BookQuery);
    for (auto _ : state)
        benchmark::DoNotOptimize(report::Rows::copyOf(book).rowCount());
    state.counters["rows_MB"] = collection.rowsBytes() / 1e6;
}

// Lays out the fixture's rows again each pass; page_model_MB likewise comes from the constructor.
void BM_LayoutAlone(benchmark::State& state)
{
    Collection& collection = Collection::instance();
    for (auto _ : state) {
        const report::PageModel pages =
            report::ReportLayout::layOut(collection.book(), collection.rows());
        benchmark::DoNotOptimize(pages.pages.size());
    }
    state.counters["page_model_MB"] = collection.pagesBytes() / 1e6;
}

// From the query to the preview window with its first page painted, as the menu does it.
void BM_QueryToPreviewShown(benchmark::State& state)
{
    Collection& collection = Collection::instance();
    for (auto _ : state) {
        db::Recordset book;
        book.open(collection.connection(), BookQuery);
        report::PreviewWindow* window =
            report::PreviewWindow::showReport(collection.book(), report::Rows::copyOf(book));
        // processEvents lets the new window show before its viewport is grabbed; grab() renders
        // the first page into a pixmap, which is what makes it painted.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window->preview()->viewport()->grab());
        // The rest of the pass is untimed: pages 2, the middle and the last are shown, e.g. 2, 150
        // and 300 of a 300-page book, to see how much resident memory paging adds.
        state.PauseTiming();
        const double before = residentBytes();
        for (const int page :
             {2, window->preview()->pageCount() / 2, window->preview()->pageCount()}) {
            window->preview()->setCurrentPage(page);
            benchmark::DoNotOptimize(window->preview()->viewport()->grab());
        }
        state.counters["paging_rss_growth_MB"] = (residentBytes() - before) / 1e6;
        // Closing alone leaves any deletion the close posted pending; sending DeferredDelete
        // events runs it, so windows do not pile up across passes.
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// A fixed-size window over the fixture's page model, so only setting the page and painting it are
// timed, not the query or the layout.
void BM_PaintOnePage(benchmark::State& state)
{
    report::PreviewWindow window;
    window.resize(847, 652);
    window.setPages(Collection::instance().pages());
    window.show();
    // Lets the window show before the first timed grab.
    QCoreApplication::processEvents();
    int page = 1;
    for (auto _ : state) {
        window.preview()->setCurrentPage(page);
        benchmark::DoNotOptimize(window.preview()->viewport()->grab());
        page = page % window.preview()->pageCount() + 7;
    }
}

// Writes the fixture's page model to one PDF path, replaced each pass; both counters keep the last
// pass's values.
void BM_WritePdf(benchmark::State& state)
{
    Collection& collection = Collection::instance();
    const QString file = collection.path(u"book.pdf"_s);
    for (auto _ : state) {
        const double before = residentBytes();
        report::PagePainter::writePdf(collection.pages(), file);
        state.counters["rss_growth_MB"] = (residentBytes() - before) / 1e6;
        state.counters["file_MB"] = double(QFile(file).size()) / 1e6;
    }
}

}

BENCHMARK(BM_SqliteAloneStepsTheBookQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookQueryAndLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowsCopiedAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryToPreviewShown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintOnePage)->Unit(benchmark::kMillisecond);
// Exactly two passes instead of the library's adaptive count.
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    // A QApplication, not a QCoreApplication, since the preview benchmarks create widgets.
    return tessarine::bench::runBenchmarksIn<QApplication, Collection>(argc, argv);
}
