/*
 * Lays out each report layout on the fixture's rows with a fixed print date and turns each page
 * model into text. That text is compared with the layout's golden file, and every text line's
 * baseline is checked against its box. Further tests rebuild data to check a missing licence
 * number, footer totals after rows change, the widest dates and the largest count. They also write
 * PDFs that pdftotext must read back. The tests that depend on an external tool skip or stop early
 * when the tool is absent. A last group checks the value formats the layouts use under the en_US
 * locale.
 */
#include "platform/report/page_painter.h"
#include "platform/report/report_layout.h"
#include "platform/report/rows.h"
#include "platform/report/text_shaper.h"
#include "reports/report_formats.h"
#include "reports/report_layouts.h"
#include "reports/report_query.h"
#include "reports/reports_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <map>

using namespace tessarine;
using namespace tessarine::reports;
using namespace Qt::StringLiterals;

namespace {

// One fixed print date is passed to every layOut, so a date printed on the page does not change
// the golden text from day to day.
const QDate printedOn(2026, 12, 15);

// Every text of the page model, page by page: where its box is in twips and what it reads.
QString described(const report::PageModel& model)
{
    // The header line gives the title and page count. Each page then has a line counting its
    // rules, fills and pictures, and one line per text.
    QString out = model.title % u" pages "_s % QString::number(model.pages.size()) % u'\n';
    for (std::size_t p = 0; p < model.pages.size(); ++p) {
        const report::Page& page = model.pages[p];
        out += u"page "_s % QString::number(p + 1) % u": "_s % QString::number(page.rules.size())
            % u" rules, "_s % QString::number(page.boxes.size()) % u" fills, "_s
            % QString::number(page.images.size()) % u" pictures\n"_s;
        // Each text becomes "x,y widthxheight family points [bold] [italic]: " followed by its
        // wrapped lines joined with " | ". A text wrapped into A and B therefore ends "A | B".
        for (const report::PageText& t : page.texts) {
            QStringList lines;
            for (const report::TextLine& l : page.linesOf(t))
                lines.append(page.textOf(l).toString());
            // at throws if a text names a font index the model lacks, which fails the test by
            // exception.
            const report::Font& font = model.fonts.at(t.font);
            out += QString::number(t.box.x()) % u',' % QString::number(t.box.y()) % u' '
                % QString::number(t.box.width()) % u'x' % QString::number(t.box.height()) % u' '
                % font.family % u' ' % QString::number(font.points)
                % (font.bold ? u" bold"_s : QString()) % (font.italic ? u" italic"_s : QString())
                % u": "_s % lines.join(u" | "_s) % u'\n';
        }
    }
    return out;
}

class LayoutGoldenTest : public reports::testing::ReportsFixture {
protected:
    // Compares the layout's page model with its golden file; TESSARINE_WRITE_GOLDEN=1 writes it.
    static void expectGolden(const QString& name, const report::PageModel& model)
    {
        const QString path = QDir(QStringLiteral(TESSARINE_GOLDEN_DIR)).filePath(name + u".txt"_s);
        const QString text = described(model);
        // When the variable is set, the file is written first and then read back. That run
        // therefore always matches and only proves the file could be written and read.
        if (qEnvironmentVariableIsSet("TESSARINE_WRITE_GOLDEN")) {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(text.toUtf8());
        }
        QFile golden(path);
        // A missing golden file fails here, with its path.
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << "no golden file " << path.toStdString();
        EXPECT_EQ(QString::fromUtf8(golden.readAll()), text) << name.toStdString();
    }
};

// A text is clipped to its box: a line whose baseline falls below the box loses the foot of
// every letter, not only descenders.
void expectEveryBaselineInItsBox(const QString& name, const report::PageModel& model)
{
    for (const report::Page& page : model.pages) {
        for (const report::PageText& t : page.texts) {
            // A line's baseline is its top plus its ascent, and it must not pass the box's bottom
            // edge. For a box at y 1000 with height 240, a line at top 1010 with ascent 200 has
            // its baseline at 1210 and passes; with ascent 240 it sits at 1250 and fails.
            for (const report::TextLine& l : page.linesOf(t))
                EXPECT_LE(l.rect.top() + l.ascent, t.box.y() + t.box.height())
                    << name.toStdString() << ": \"" << page.textOf(l).toString().toStdString()
                    << "\" prints cut";
        }
    }
}

// The name is both the golden file's base name and the PDF's.
struct Laid {
    QString name;
    report::PageModel model;
};

TEST_F(LayoutGoldenTest, EveryLayoutPrintsItsTextsWhereItsDesignPutsThem)
{
    const ReportQuery book{u"Select * From rptCandR1 Order by RecDate"_s, {}};
    const ReportQuery blank{u"Select * From rptCandR1 Where 1 = 0"_s, {}};
    const ReportQuery description{reportBaseQuery(DescriptionCaller), {}};
    const ReportQuery statistics{reportBaseQuery(StatisticsCaller), {}};
    report::Report single = rptDescriptionSingle();
    // A plain green picture is set on Image1, so the single-item layout prints a picture whatever
    // the fixture holds.
    QImage picture(60, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    single.item(u"Image1"_s).image = picture;
    report::Report labels = rptLabels();
    // The label layouts get the margins their menus use; QMargins takes left, top, right, bottom.
    labels.margins = QMargins(6300, 720, 180, 9360);
    report::Report labels5444 = rptAV05444Labels();
    labels5444.margins = QMargins(3240, 20, 3240, 6100);

    std::vector<Laid> laid;
    laid.push_back(
        {u"rptCR1"_s,
         report::ReportLayout::layOut(rptCR1(u"9-87-654-03-5X-01234"_s), rowsOf(book), printedOn)});
    laid.push_back(
        {u"rptCRBlank"_s, report::ReportLayout::layOut(rptCRBlank(), rowsOf(blank), printedOn)});
    laid.push_back(
        {u"rptDescription"_s,
         report::ReportLayout::layOut(rptDescription(), rowsOf(description), printedOn)});
    laid.push_back(
        {u"rptDescriptionSingle"_s,
         report::ReportLayout::layOut(single, rowsOf(singlePictureQuery(3)), printedOn)});
    laid.push_back({u"rptStatistics"_s,
                    report::ReportLayout::layOut(rptStatistics(), rowsOf(statistics), printedOn)});
    laid.push_back(
        {u"rptLabels"_s, report::ReportLayout::layOut(labels, rowsOf(description), printedOn)});
    laid.push_back({u"rptAV05444Labels"_s,
                    report::ReportLayout::layOut(labels5444, rowsOf(description), printedOn)});
    // These are EXPECT checks, so every layout is compared even after one fails.
    for (const Laid& l : laid) {
        expectGolden(l.name, l.model);
        expectEveryBaselineInItsBox(l.name, l.model);
    }
    // TESSARINE_LAYOUT_PDFS names a folder to receive one PDF per layout for viewing. Unset or
    // empty writes none.
    if (const QString folder = qEnvironmentVariable("TESSARINE_LAYOUT_PDFS"); !folder.isEmpty()) {
        for (const Laid& l : laid)
            report::PagePainter::writePdf(l.model, QDir(folder).filePath(l.name + u".pdf"_s));
    }
}

TEST_F(LayoutGoldenTest,
       TheBookWithoutALicenceNumberShowsNoNumberAndTheStatisticsSumOnlyWhatIsThere)
{
    // With an empty licence number, the first page holds no lblFFLNumber text at all.
    const report::PageModel book = report::ReportLayout::layOut(
        rptCR1(QString()), rowsOf({u"Select * From rptCandR1"_s, {}}), printedOn);
    for (const report::PageText& t : book.pages.at(0).texts)
        EXPECT_NE(t.name, u"lblFFLNumber"_s);

    // One price is made NULL and one firearm is removed before the statistics are laid out again,
    // so the footer must count 3 and sum only the remaining values.
    run(u"UPDATE Receipt SET purchPrice = NULL WHERE ItemSeqKey = 2; DELETE FROM Firearm WHERE SeqKey = 4"_s);
    const report::PageModel totals = report::ReportLayout::layOut(
        rptStatistics(), rowsOf({reportBaseQuery(StatisticsCaller), {}}), printedOn);
    QStringList footer;
    for (const report::PageText& t : totals.pages.back().texts) {
        // The footer's totals are the texts named funCount or starting with Function, and the
        // first line of each is taken.
        if (t.name == u"funCount" || t.name.startsWith(u"Function"))
            footer.append(t.name + u' '
                          + totals.pages.back().textOf(totals.pages.back().linesOf(t)[0]));
    }
    // Sorting makes the comparison independent of the order in which the layout emits its texts.
    footer.sort();
    EXPECT_EQ(
        footer,
        (QStringList{u"Function1 $1,000.00"_s, u"Function2 $2,300.50"_s, u"Function3 $500.50"_s,
                     u"Function4 $900.00"_s, u"Function5 $0.00"_s, u"funCount 3"_s}));
}

// Each date has a two-digit month and day, so its short form has the most digits a date can have.
TEST_F(LayoutGoldenTest, TheBookPrintsItsWidestDatesWholeOnOneLineInTheirColumns)
{
    const QDateTime received(QDate(2011, 11, 20), QTime(9, 15));
    const QDateTime disposed(QDate(2019, 12, 31), QTime(16, 45));
    const QDateTime born(QDate(1965, 10, 15), QTime(0, 0));
    const QStringList columns{
        u"Manufacturer"_s,  u"Importer"_s,     u"Model"_s,          u"SerialNo"_s, u"Type"_s,
        u"CalOrGauge"_s,    u"RecDate"_s,      u"RecName"_s,        u"DispDate"_s, u"DispName"_s,
        u"DispNonLicDOB"_s, u"DispNonLicID"_s, u"DispAlienResDoc"_s};
    // Every other value in the row stays null; indices 6, 8 and 10 are RecDate, DispDate and
    // DispNonLicDOB in the column list.
    std::vector<db::Value> row(std::size_t(columns.size()));
    row[6] = received;
    row[8] = disposed;
    row[10] = born;
    const report::PageModel book =
        report::ReportLayout::layOut(rptCR1(QString()), report::Rows(columns, {row}), printedOn);

    const report::Page& page = book.pages.at(0);
    // Keyed by text name, each value is the short date that must print, with the time dropped.
    const std::map<QString, QString> dates{{u"txtqryReceiptsDate"_s, u"11/20/2011"_s},
                                           {u"txtqryDispositionsDate"_s, u"12/31/2019"_s},
                                           {u"DispNonLicDOB"_s, u"10/15/1965"_s}};
    int found = 0;
    for (const report::PageText& t : page.texts) {
        const auto date = dates.find(t.name);
        if (date == dates.end())
            continue;
        ++found;
        ASSERT_EQ(t.lineCount, 1u) << t.name.toStdString();
        const report::TextLine& line = page.linesOf(t)[0];
        EXPECT_EQ(page.textOf(line), date->second);
        EXPECT_GE(line.rect.left(), t.box.left()) << t.name.toStdString();
        // The 0.001 allows for floating-point rounding at the box's right edge.
        EXPECT_LE(line.rect.right(), t.box.x() + t.box.width() + 0.001) << t.name.toStdString();
    }
    // Requiring all three found keeps the loop from passing vacuously if a text name changed.
    EXPECT_EQ(found, 3);

    // A plain return, not a skip: the layout checks above have already run and count.
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        return;
    QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath(u"book.pdf"_s);
    report::PagePainter::writePdf(book, pdf);
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {pdf, u"-"_s});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString read = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const auto& [name, date] : dates)
        EXPECT_TRUE(read.contains(date)) << date.toStdString();
}

// "Totals for 4 Items" up to the largest collection: keys are 16-bit, so at most 32767 items.
// Every count prints whole on one line with at least a blank between it and either caption.
TEST(StatisticsFooter, EveryCountPrintsWholeOnOneLineBetweenItsCaptions)
{
    // Works on the layout and the text shaper alone, without the fixture's database.
    const report::Report statistics = rptStatistics();
    const report::Band& footer = statistics.band(report::BandKind::ReportFooter);
    // Captions are matched by their text, so "Totals for" and "Items" are found by what they read.
    // An unknown name throws out_of_range and fails the test.
    const auto named = [&](const QString& name) -> const report::Item& {
        for (const report::Item& item : footer.items)
            if (item.name == name || item.text == name)
                return item;
        throw std::out_of_range(name.toStdString());
    };
    const report::Item& count = named(u"funCount"_s);
    report::TextShaper shaper;
    // The captions are shaped below in this same face, the count's own.
    const int face = shaper.faceIndex(*count.font);
    const double blank = shaper.advance(u" "_s, face);
    // Where each caption's ink ends or starts: "Totals for" is right-aligned in its box, "Items"
    // left-aligned in its own.
    const auto inked = [&](const report::Item& caption) {
        std::vector<report::TextLine> lines;
        QString printed;
        shaper.shape(caption.text, face, caption.rect.width(), caption.align, lines, printed);
        // Line rectangles are relative to their item's box, so the box's x is added to get page
        // positions.
        return std::pair{caption.rect.x() + lines.at(0).rect.left(),
                         caption.rect.x() + lines.at(0).rect.right()};
    };
    const double totalsEnd = inked(named(u"Totals for"_s)).second;
    const double itemsStart = inked(named(u"Items"_s)).first;
    for (const QString& text : {u"4"_s, u"999"_s, u"32767"_s}) {
        SCOPED_TRACE(text.toStdString());
        std::vector<report::TextLine> lines;
        QString printed;
        shaper.shape(text, face, count.rect.width(), count.align, lines, printed);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].textIn(printed), text);
        // The gap from the end of the "Totals for" ink to the start of the count's ink must be at
        // least one blank's advance. The next check applies the same to the gap before "Items".
        EXPECT_GE(count.rect.x() + lines[0].rect.left() - totalsEnd, blank);
        EXPECT_GE(itemsStart - (count.rect.x() + lines[0].rect.right()), blank);
    }
}

// The footer as the largest collection prints it reads back as words apart.
TEST(StatisticsFooter, TheLargestCollectionsCountReadsBackBetweenItsCaptions)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // The footer alone: the rows print nothing of their own.
    report::Report statistics = rptStatistics();
    report::Band& detail = statistics.band(report::BandKind::Detail);
    // With the detail band emptied and zero height, the 32767 rows add nothing to the pages but
    // the footer's totals.
    detail.items.clear();
    detail.height = 0;
    QStringList columns;
    // Only the columns the footer reads are given, each once.
    for (const report::Item& item : statistics.band(report::BandKind::ReportFooter).items)
        if (!item.column.isEmpty() && !columns.contains(item.column))
            columns.append(item.column);
    std::vector<std::vector<db::Value>> rows(
        32767, std::vector<db::Value>(std::size_t(columns.size()), db::Value(1.0)));
    for (std::vector<db::Value>& row : rows)
        row[std::size_t(columns.indexOf(u"Manufacturer"_s))] = db::Value(u"Colt"_s);
    QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath(u"totals.pdf"_s);
    report::PagePainter::writePdf(
        report::ReportLayout::layOut(statistics, report::Rows(columns, std::move(rows)), printedOn),
        pdf);
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {pdf, u"-"_s});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    EXPECT_TRUE(
        QString::fromUtf8(pdftotext.readAllStandardOutput()).contains(u"Totals for 32767 Items"_s));
}

// For each layout family, one PDF is written and read back, and each listed phrase must appear in
// the extracted text.
TEST_F(LayoutGoldenTest, APdfOfEachLayoutFamilyReadsBackItsTexts)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    struct Case {
        report::Report layout;
        ReportQuery query;
        QStringList texts;
    };
    const Case cases[] = {
        {rptCR1(QString()),
         {u"Select * From rptCandR1 Order by RecDate"_s, {}},
         {u"C&R Bound Book for"_s, u"Disposition"_s, u"Winchester"_s, u"N/A"_s}},
        {rptDescription(),
         {reportBaseQuery(DescriptionCaller), {}},
         {u"Firearm Description Report for"_s, u"Appraised By"_s, u"Stoeger"_s}},
        {rptStatistics(),
         {reportBaseQuery(StatisticsCaller), {}},
         {u"Totals for"_s, u"$2,700.00"_s, u"$4,300.50"_s}},
        {rptLabels(), {reportBaseQuery(DescriptionCaller), {}}, {u"Python"_s, u"$1,500.50"_s}},
    };
    for (const Case& c : cases) {
        const QString pdf = QDir(dir.path()).filePath(c.layout.name + u".pdf"_s);
        report::PagePainter::writePdf(
            report::ReportLayout::layOut(c.layout, rowsOf(c.query), printedOn), pdf);
        QProcess pdftotext;
        // -layout keeps the words of a printed line together in their order, so a phrase of
        // several words can be found.
        pdftotext.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
        ASSERT_TRUE(pdftotext.waitForFinished(30000));
        const QString read = QString::fromUtf8(pdftotext.readAllStandardOutput());
        for (const QString& expected : c.texts)
            EXPECT_TRUE(read.contains(expected))
                << c.layout.name.toStdString() << ": " << expected.toStdString();
    }
}

}

namespace {

TEST(ReportFormats, NumbersDatesTruthAndNamesPrintAsTheLayoutsShowThem)
{
    tessarine::text::Regional::setLocaleForTesting(u"en_US"_s);
    using tessarine::db::Value;
    // 1.005 must come out as 1.01. Negative values keep the sign ahead of the grouped digits.
    EXPECT_EQ(formats::fixedTwo(Value(1.005)), u"1.01"_s);
    EXPECT_EQ(formats::fixedTwo(Value(-1234.5)), u"-1,234.50"_s);
    EXPECT_EQ(formats::fixedTwo(Value()), QString());
    EXPECT_EQ(formats::currency(Value(1234.5)), u"$1,234.50"_s);
    EXPECT_EQ(formats::currency(Value(-5.0)), u"-$5.00"_s);
    EXPECT_EQ(formats::whole(Value(qint64(3))), u"3"_s);
    EXPECT_EQ(formats::yesNo(Value(true)), u"True"_s);
    EXPECT_EQ(formats::yesNo(Value(false)), u"False"_s);
    // A null reads False, and the integer -1 reads True.
    EXPECT_EQ(formats::yesNo(Value()), u"False"_s);
    EXPECT_EQ(formats::yesNo(Value(qint64(-1))), u"True"_s);
    // A null and an empty string both print N/A. A date prints without its time and without
    // leading zeros.
    EXPECT_EQ(formats::boundBookDate(Value()), u"N/A"_s);
    EXPECT_EQ(formats::boundBookDate(Value(QString())), u"N/A"_s);
    EXPECT_EQ(formats::boundBookDate(Value(QDateTime(QDate(1899, 3, 4), QTime(23, 59)))),
              u"3/4/1899"_s);
    // A name of only spaces and commas prints as nothing, while one with any name in it prints
    // exactly as stored.
    EXPECT_EQ(formats::boundBookName(Value(u"  ,,,,,,, "_s)), QString());
    EXPECT_EQ(formats::boundBookName(Value()), QString());
    EXPECT_EQ(formats::boundBookName(Value(u" Smith,John,,,,,,"_s)), u" Smith,John,,,,,,"_s);
    tessarine::text::Regional::setLocaleForTesting(QString());
}

}
