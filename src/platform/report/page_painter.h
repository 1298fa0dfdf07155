#pragma once

#include "platform/report/page_model.h"
#include "platform/report/text_painter.h"

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace tessarine::report {

// Paints the page model on a printer, the preview's printer or a PDF file, on letter paper
// from its very edge, so margins stay what the report measured them as.
class PagePainter {
public:
    // Paints pages of the model, in its faces.
    explicit PagePainter(const PageModel& model);

    // Paints one page of the model; the painter's coordinates must be twips from the paper's
    // corner.
    void paintPage(QPainter& painter, const Page& page);
    // Every page on the printer as it is set up, its paper and orientation set to the model's.
    // A printer that prints to a PDF file has it written by writePdf. Throws std::runtime_error,
    // with a message for the user, when the printer cannot be opened.
    static void print(const PageModel& model, QPrinter& printer);
    // Writes every page to a PDF file, owner-only; throws std::runtime_error when it cannot be
    // written.
    static void writePdf(const PageModel& model, const QString& path);

private:
    static void paintAll(const PageModel& model, QPagedPaintDevice& device, const QString& failure);

    TextPainter m_texts;
};

}
