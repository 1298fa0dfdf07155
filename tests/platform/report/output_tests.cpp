/*
 * Tests report output. PagePainter writes PDFs and prints, and paints a page in twips onto an
 * image, with condensed text kept inside its box. PreviewWindow keeps one modeless window per
 * report name in WindowRegistry, with toolbar navigation, Esc and Ctrl+W closing, and a page label
 * that follows scrolling. readPdf reads the page count and media size back out of a written PDF,
 * and action finds toolbar commands by their text. runDeferredDeletes flushes deleteLater so
 * closed windows are gone before they are checked.
 */
#include "platform/report/page_painter.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_layout.h"

#include "platform/report/report_fixture.h"
#include "platform/ui/twips_geometry.h"
#include "platform/ui/window_registry.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace tessarine::report;
using namespace tessarine::report::testing;
using tessarine::ui::twipsToPixels;
using tessarine::ui::WindowRegistry;

namespace {

// A page count of -1 and an empty size mean the file could not be read or the pattern was not
// found.
struct PdfFacts {
    int pages = -1;
    QSize points;
};

// The page count and the first page's size in points, read from the file's page tree.
PdfFacts readPdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 maps each byte to one character, so the regular expressions can scan the binary
    // file.
    const QString pdf = QString::fromLatin1(file.readAll());
    PdfFacts facts;
    // The /Count after the Pages node's /Kids array is the document's page count.
    const auto count =
        QRegularExpression(u"/Type /Pages\\s*/Kids\\s*\\[[^\\]]*\\]\\s*/Count (\\d+)"_s).match(pdf);
    if (count.hasMatch())
        facts.pages = count.captured(1).toInt();
    // Only the first MediaBox is matched, rounded to whole points.
    const auto box = QRegularExpression(u"/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]"_s).match(pdf);
    if (box.hasMatch())
        facts.points =
            QSize(qRound(box.captured(1).toDouble()), qRound(box.captured(2).toDouble()));
    return facts;
}

// Closed windows are deleted only when their posted DeferredDelete events run, and the isLoaded
// checks after a close expect them gone.
void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns the first action with matching text across all the window's toolbars, or null when none
// has it.
QAction* action(QWidget* window, const QString& text)
{
    for (const QToolBar* tools : window->findChildren<QToolBar*>()) {
        for (QAction* a : tools->actions()) {
            if (a->text() == text)
                return a;
        }
    }
    return nullptr;
}

}

TEST(ReportOutput, PdfAndPrinterGetEveryPageOnLetterPaperInTheReportsOrientation)
{
    QTemporaryDir dir;
    struct Case {
        Orientation orientation;
        QSize points;
    };
    // US Letter is 612 by 792 points; landscape swaps the two.
    for (const Case c :
         {Case{Orientation::Portrait, {612, 792}}, Case{Orientation::Landscape, {792, 612}}}) {
        Report report = framedReport();
        report.orientation = c.orientation;
        report.title = u"C&R Bound Book"_s;
        const PageModel model = ReportLayout::layOut(report, namedRows(25));
        // At least three pages, so multi-page output is what gets checked.
        ASSERT_GE(model.pages.size(), 3u);

        const QString pdf = QDir(dir.path()).filePath(u"report.pdf"_s);
        PagePainter::writePdf(model, pdf);
        const PdfFacts written = readPdf(pdf);
        EXPECT_EQ(written.pages, int(model.pages.size()));
        EXPECT_EQ(written.points, c.points);

        const QString printed = QDir(dir.path()).filePath(u"printed.pdf"_s);
        // The printer writes to a PDF file, so the printed pages can be read back the same way as
        // writePdf's.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        PagePainter::print(model, printer);
        const PdfFacts facts = readPdf(printed);
        EXPECT_EQ(facts.pages, int(model.pages.size()));
        EXPECT_EQ(facts.points, c.points);
        // The print job's document name comes from the report title.
        EXPECT_EQ(printer.docName(), u"C&R Bound Book"_s);
        // A report holds the collector's records: both files are the owner's alone.
        const auto ownerOnly =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        EXPECT_EQ(QFile::permissions(pdf), ownerOnly);
        EXPECT_EQ(QFile::permissions(printed), ownerOnly);
    }
    // Writing a PDF into a folder that does not exist throws std::runtime_error.
    EXPECT_THROW(PagePainter::writePdf(PageModel{.pages = {Page{}}},
                                       QDir(dir.path()).filePath(u"no/such/folder.pdf"_s)),
                 std::runtime_error);
}

// At a scale of 0.1, twips become tenths of pixels. The grey box at 1440,2880 covers pixels
// 144..288 across and 288..360 down, so 216,324 is inside it and 140,324 is left of it. The rule
// at y 7200 lands on row 720. The text line covers 144..344 across and 144..190 down, where more
// than 200 inked pixels are expected.
TEST(ReportOutput, APageIsPaintedInTwipsFromThePaperCorner)
{
    Page page;
    page.boxes.push_back({QRect(1440, 2880, 1440, 720), QColor(0xC0, 0xC0, 0xC0)});
    page.rules.push_back(QLine(0, 7200, 12240, 7200));
    page.texts.push_back(PageText{.box = QRect(1440, 1440, 4000, 400), .lineCount = 1});
    appendLine(page.lines, page.printed, u"WWWW", QRectF(1440, 1440, 2000, 460), 360);
    const PageModel model{.fonts = {Font{.points = 20, .bold = true}}};
    // A tenth of a twip per pixel: 144 pixels to the inch.
    QImage image(1224, 1584, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.1, 0.1);
    PagePainter(model).paintPage(painter, page);
    painter.end();

    EXPECT_EQ(image.pixelColor(216, 324), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(image.pixelColor(140, 324), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(600, 720), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(600, 700), QColor(Qt::white));
    int inked = 0;
    for (int y = 144; y < 190; ++y) {
        for (int x = 144; x < 344; ++x)
            inked += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    }
    EXPECT_GT(inked, 200);
}

TEST(ReportOutput, ACondensedTextPaintsAcrossItsBoxAndNoFurther)
{
    Report report;
    report.margins = printableMargins;
    report.font = Font{.points = 20, .bold = true};
    Band& detail = report.band(BandKind::Detail);
    detail.height = 600;
    // From 2000 to 3000 twips across the paper.
    Item word = field({2000 - printableMargin, 0, 1000, 600}, u"Word"_s);
    word.condensesToFit = true;
    detail.items = {word};
    const PageModel model =
        ReportLayout::layOut(report, Rows({u"Word"_s}, {{tessarine::db::Value(u"WWWWWWWW"_s)}}));
    // A condensing factor under 0.5 shows the eight W's had to be squeezed well below their
    // natural width to fit.
    ASSERT_LT(model.pages.at(0).texts.at(0).condensed, 0.5);

    // A tenth of a twip per pixel: the box spans pixels 200 to 300 across.
    QImage image(1224, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.1, 0.1);
    PagePainter(model).paintPage(painter, model.pages[0]);
    painter.end();

    // Finds the leftmost and rightmost non-white pixels. The checks allow one pixel of slack on
    // each side of 200..300 and need ink at 290 or beyond, so the squeezed text spans nearly the
    // whole box.
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_GE(left, 199);
    EXPECT_LE(right, 301);
    EXPECT_GE(right, 290);
}

TEST(ReportOutput, ThePreviewShowsThePagesInOneModelessWindowPerReport)
{
    Report report = framedReport();
    report.name = u"rptPreviewTest"_s;
    report.caption = u"C&R Report"_s;
    report.windowSize = QSize(12700, 9780);

    // The report's name keys the window, its caption is the title, and windowSize in twips sets
    // the frame size in pixels.
    PreviewWindow* window = PreviewWindow::showReport(report, namedRows(25));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->objectName(), u"rptPreviewTest"_s);
    EXPECT_EQ(window->windowTitle(), u"C&R Report"_s);
    EXPECT_EQ(window->frameGeometry().size(), QSize(twipsToPixels(12700), twipsToPixels(9780)));
    EXPECT_EQ(window->preview()->pageCount(), 3);
    EXPECT_EQ(window->pages().pages.size(), 3u);

    // Page numbers start at 1: Next Page goes from 1 to 2, and Last Page goes to 3.
    action(window, u"Next Page"_s)->trigger();
    EXPECT_EQ(window->preview()->currentPage(), 2);
    action(window, u"Last Page"_s)->trigger();
    EXPECT_EQ(window->preview()->currentPage(), 3);

    // Showing the same report name again reuses the window, loads the new rows (one page) and goes
    // back to page 1.
    EXPECT_EQ(PreviewWindow::showReport(report, namedRows(2)), window);
    EXPECT_EQ(window->preview()->pageCount(), 1);
    EXPECT_EQ(window->preview()->currentPage(), 1);

    Report other = report;
    other.name = u"rptOtherTest"_s;
    // A different name gets its own window, and the first one stays open.
    PreviewWindow* second = PreviewWindow::showReport(other, namedRows(2));
    EXPECT_NE(second, window);
    EXPECT_TRUE(window->isVisible());

    window->close();
    second->close();
    runDeferredDeletes();
    EXPECT_FALSE(WindowRegistry::isLoaded(u"rptPreviewTest"_s));
    EXPECT_FALSE(WindowRegistry::isLoaded(u"rptOtherTest"_s));
}

TEST(ReportOutput, EscAndCtrlWCloseThePreviewWhoseEveryCommandShowsAtItsSize)
{
    struct Case {
        QSize twips;
        QKeyCombination key;
    };
    // The bound book's preview and the narrow one of the labels.
    const Case cases[] = {
        {{12700, 9780}, Qt::Key_Escape},
        {{8500, 8250}, Qt::Key_Escape},
        {{8500, 8250}, QKeyCombination(Qt::ControlModifier, Qt::Key_W)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twips.width());
        Report report = framedReport();
        // The case index makes each name distinct, so every case opens a new window; 2000 rows
        // give many pages.
        report.name = u"rptKeysTest"_s + QString::number(&c - cases);
        report.windowSize = c.twips;
        PreviewWindow* window = PreviewWindow::showReport(report, namedRows(2000));
        // Waits until the window is active so the key click reaches it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QStringList commands;
        // At each size, including the narrow 8500 width, every toolbar button must be visible and
        // lie wholly inside the window.
        for (const QToolBar* tools : window->findChildren<QToolBar*>()) {
            for (QAction* a : tools->actions()) {
                QWidget* button = tools->widgetForAction(a);
                if (a->isSeparator() || !button)
                    continue;
                commands.append(a->text());
                EXPECT_TRUE(button->isVisible()) << a->text().toStdString();
                EXPECT_TRUE(window->rect().contains(
                    QRect(button->mapTo(window, QPoint(0, 0)), button->size())))
                    << a->text().toStdString();
            }
        }
        EXPECT_TRUE(commands.contains(u"Close"_s));
        EXPECT_TRUE(commands.contains(u"Whole Page"_s));

        // The key goes to the page view; the window is expected to close and leave the registry
        // once deletes are flushed.
        QTest::keyClick(window->preview(), c.key.key(), c.key.keyboardModifiers());
        runDeferredDeletes();
        EXPECT_FALSE(WindowRegistry::isLoaded(report.name));
    }
}

TEST(ReportOutput, AReportThatCannotBeLaidOutOpensNoPreview)
{
    Report report = framedReport();
    report.name = u"rptBrokenTest"_s;
    // A field on a column the rows lack makes layout fail.
    report.band(BandKind::Detail).items.push_back(field({0, 0, 100, 100}, u"Missing"_s));

    // showReport lets the layout's std::invalid_argument out, and no window is registered under
    // the name.
    EXPECT_THROW(PreviewWindow::showReport(report, namedRows(1)), std::invalid_argument);
    EXPECT_FALSE(WindowRegistry::isLoaded(u"rptBrokenTest"_s));
}

TEST(ReportOutput, ThePreviewPaintsThePageTurnedToAndItsNumberFollowsScrolling)
{
    Report report = framedReport();
    report.name = u"rptLazyPreviewTest"_s;
    report.windowSize = QSize(12700, 9780);
    PreviewWindow* window = PreviewWindow::showReport(report, namedRows(25));
    PageView* view = window->preview();
    QLabel* number = window->findChild<QLabel*>();
    ASSERT_NE(number, nullptr);
    // The label reads "Page n of N" and starts on page 1.
    EXPECT_EQ(number->text(), u"Page 1 of 3"_s);

    // What shows is black ink on the white sheet of the page turned to.
    const auto inked = [view] {
        const QImage shot = view->viewport()->grab().toImage();
        int black = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x)
                black += qGray(shot.pixel(x, y)) < 64 ? 1 : 0;
        }
        return black;
    };
    action(window, u"Last Page"_s)->trigger();
    EXPECT_EQ(view->currentPage(), 3);
    EXPECT_EQ(number->text(), u"Page 3 of 3"_s);
    EXPECT_GT(inked(), 100);

    // Zooming in keeps the current page and still shows ink.
    action(window, u"Zoom In"_s)->trigger();
    EXPECT_EQ(view->currentPage(), 3);
    EXPECT_GT(inked(), 100);

    // Scrolling back to the top moves the current page to 1, and the label follows.
    view->verticalScrollBar()->setValue(0);
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(number->text(), u"Page 1 of 3"_s);

    // Closing and flushing deletes leaves no window registered for later tests.
    window->close();
    runDeferredDeletes();
}
