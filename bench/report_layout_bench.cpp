// Report engine speed at collection scale: a ruled book of 32,767 rows laid out into pages,
// written to PDF and shown in the preview.
#include "app_version.h"
#include "platform/report/page_painter.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_layout.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tessarine;
using namespace Qt::StringLiterals;
using db::Value;
using report::Item;

constexpr int CollectionSize = 32767;

// Thirteen columns between fourteen rules, two of them growing, as a ruled book has them.
report::Report ruledBook()
{
    report::Report r;
    r.orientation = report::Orientation::Landscape;
    r.margins = {360, 360, 360, 360};
    const int edges[] = {0, 1152, 2304, 3312, 4464, 5184, 5760, 8640, 9216, 12096, 12672, 13680, 14400};
    report::Band& detail = r.band(report::BandKind::Detail);
    detail.height = 864;
    detail.keepTogether = true;
    for (int c = 0; c < 13; ++c) {
        // edges has 13 entries, so the ternary keeps c = 12 from reading edges[13]; no field is
        // made for c = 12.
        const int right = c < 12 ? edges[c + 1] : 14400;
        // A vertical rule at each edge, zero wide and as tall as the band, set to grow with it;
        // twelve fields lie between the thirteen rules, e.g. C0 spans 0 to 1152.
        detail.items.push_back(Item{.kind = Item::Kind::Rule, .rect = {edges[c], 0, 0, 864}, .grows = true});
        // Fields are 576 high within the 864 band; only C0 and C1 grow.
        if (c < 12)
            detail.items.push_back(Item{.kind = Item::Kind::Field, .rect = {edges[c], 0, right - edges[c], 576},
                                        .column = u"C"_s + QString::number(c),
                                        .font = report::Font{u"Arial Narrow"_s, 7.5},
                                        .align = report::Align::Centre, .grows = c < 2});
    }
    // A horizontal rule, zero high, across the full width at the band's bottom edge.
    detail.items.push_back(Item{.kind = Item::Kind::Rule, .rect = {0, 864, 14400, 0}});
    report::Band& footer = r.band(report::BandKind::PageFooter);
    footer.height = 432;
    footer.items = {Item{.rect = {144, 144, 2000, 240}, .text = u"Page: %p of: %P"_s}};
    return r;
}

report::Rows collection()
{
    const QStringList makers{u"Colt"_s, u"Smith & Wesson"_s, u"Springfield Armory"_s, u"Mauser"_s,
                             u"Winchester Repeating Arms Company"_s};
    const QStringList names{u"Anderson, James 1200 Main Street Springfield"_s, u"Baker, Mary"_s, u",,,,,,,"_s};
    QStringList columns;
    for (int c = 0; c < 12; ++c)
        columns.append(u"C"_s + QString::number(c));
    std::vector<std::vector<Value>> rows;
    rows.reserve(CollectionSize);
    for (int i = 0; i < CollectionSize; ++i) {
        // Dates advance one day per row and repeat every 3000 rows.
        const QDateTime day(QDate(1998, 3, 14).addDays(i % 3000), QTime(10, 30));
        // Twelve values per row, one for each column: row 7 gets makers[2], Model 7, SN100007 and
        // a second date because 7 is odd; columns 9 and 11 are always null.
        rows.push_back({Value(makers[i % makers.size()]), Value(u"Model "_s + QString::number(i % 40)),
                        Value(u"SN"_s + QString::number(100000 + i)), Value(u"Pistol"_s), Value(u".45 ACP"_s),
                        Value(day), Value(names[i % names.size()]), i % 2 ? Value(day.addDays(400)) : Value(),
                        Value(names[(i + 1) % names.size()]), Value(), Value(u"DL 1234567"_s), Value()});
    }
    return report::Rows(columns, std::move(rows));
}

void BM_LayOut(benchmark::State& state)
{
    const report::Report book = ruledBook();
    const report::Rows rows = collection();
    for (auto _ : state) {
        // Overwritten on each pass, so it reports the last layout's page count.
        const report::PageModel model = report::ReportLayout::layOut(book, rows);
        state.counters["pages"] = double(model.pages.size());
    }
}

void BM_WritePdf(benchmark::State& state)
{
    // Laid out once before the loop, so only the PDF writing is timed.
    const report::PageModel model = report::ReportLayout::layOut(ruledBook(), collection());
    QTemporaryDir dir;
    for (auto _ : state)
        report::PagePainter::writePdf(model, QDir(dir.path()).filePath(u"book.pdf"_s));
}

void BM_Preview(benchmark::State& state)
{
    const report::PageModel model = report::ReportLayout::layOut(ruledBook(), collection());
    for (auto _ : state) {
        // Constructed inside the loop, so window creation and setPages are both timed.
        report::PreviewWindow window;
        window.setPages(model);
        benchmark::DoNotOptimize(window.preview()->pageCount());
    }
}

}

BENCHMARK(BM_LayOut)->Unit(benchmark::kMillisecond);
// One iteration each: the whole book goes to PDF and to the preview just once.
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Preview)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    // Set before QApplication is constructed, which is when the platform plugin is chosen;
    // offscreen is forced here whatever the environment names.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    qputenv("FONTCONFIG_FILE", tessarine::kFontConfigFile);
    QApplication app(argc, argv);
    // Runs after QApplication has taken its own arguments from argv; the result is 0 whatever the
    // benchmarks do.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
