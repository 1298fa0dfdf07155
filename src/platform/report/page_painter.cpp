#include "platform/report/page_painter.h"

#include "platform/files/file_error.h"
#include "platform/files/owner_only_file.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <stdexcept>

namespace tessarine::report {

namespace {

constexpr double twipsPerInch = 1440;
// A thin rule that still shows in the preview: one pixel at 96 dots per inch. Square caps
// close the corners where rules meet.
constexpr double ruleWidth = 15;

QPageLayout letterLayout(const PageModel& model)
{
    return QPageLayout(QPageSize(QPageSize::Letter),
                       model.orientation == Orientation::Portrait ? QPageLayout::Portrait
                                                                  : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0));
}

}

PagePainter::PagePainter(const PageModel& model)
    : m_texts(model.fonts)
{
}

void PagePainter::paintPage(QPainter& painter, const Page& page)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const PageBox& box : page.boxes)
        painter.fillRect(box.rect, box.fill);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PageImage& image : page.images) {
        painter.save();
        painter.setClipRect(image.box);
        painter.drawImage(image.target, image.image);
        painter.restore();
    }
    painter.setPen(Qt::black);
    m_texts.paint(painter, page);
    painter.setPen(QPen(Qt::black, ruleWidth, Qt::SolidLine, Qt::SquareCap));
    // In one go, so a PDF strokes a page's rules as one path.
    painter.drawLines(page.rules.data(), int(page.rules.size()));
    painter.restore();
}

void PagePainter::paintAll(const PageModel& model, QPagedPaintDevice& device,
                           const QString& failure)
{
    device.setPageLayout(letterLayout(model));
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error(failure.toStdString());
    painter.scale(device.logicalDpiX() / twipsPerInch, device.logicalDpiY() / twipsPerInch);
    PagePainter pages(model);
    for (std::size_t i = 0; i < model.pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        pages.paintPage(painter, model.pages[i]);
    }
    painter.end();
}

void PagePainter::print(const PageModel& model, QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setDocName(model.title);
    // Printing to a PDF file writes the file as the program writes its own PDFs.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        writePdf(model, printer.outputFileName());
        return;
    }
    paintAll(model, printer,
             QStringLiteral("The report cannot be printed: the printer cannot be opened."));
}

void PagePainter::writePdf(const PageModel& model, const QString& path)
{
    const QString failure = u"The report cannot be written to " % path % u'.';
    // A report prints the collector's records: the file is the owner's alone.
    files::OwnerOnlyFile file(path);
    try {
        QPdfWriter writer(&file.open());
        writer.setTitle(model.title);
        paintAll(model, writer, failure);
        file.commit();
    } catch (const files::FileError&) {
        throw std::runtime_error(failure.toStdString());
    }
}

}
