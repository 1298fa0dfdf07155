/*
 * Checks that PagePainter draws text exactly as QPainter::drawText does. Each case is shaped by
 * TextShaper into one Page, on its own 500-high row. The page is painted once by PagePainter and
 * once by drawing each line's text directly with the same clip, baseline and condensing. The two
 * images must then match pixel for pixel on every row, and every row must have ink.
 */
#include "platform/report/page_painter.h"
#include "platform/report/text_shaper.h"

#include "platform/report/report_fixture.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tessarine::report;
using namespace Qt::StringLiterals;

namespace {

// A page of texts painted by the page painter and, line by line, by the painter's own text
// drawing: the two must show the same ink, whichever way a text is drawn.
TEST(TextPainter, EveryTextShowsWhatThePainterDrawsOfIt)
{
    const Font arial{.points = 10};
    const Font narrow{.family = u"Arial Narrow"_s, .points = 10};
    const Font bold{.points = 10, .bold = true};
    const Font italic{.points = 10, .italic = true};
    // Shaping puts one glyph for "ffi" in this face.
    const Font black{.family = u"Arial Black"_s, .points = 10};
    struct Case {
        QString text;
        Font font;
        // A box lower than the text clips it; a factor under 1 draws it condensed.
        int boxHeight = 400;
        float condensed = 1;
    };
    const Case cases[] = {
        {u"Caliber or gauge  1,234.50 $ (N/A)"_s, arial},
        {u"M\u00fcller Stra\u00dfe \u00bd \u00a9 \u2013 \u201cquoted\u201d"_s, arial},
        {u"Serial No SN105000"_s, narrow},
        {u"Description of firearm"_s, bold},
        {u"Appraised By"_s, italic},
        {u"The office waffle"_s, black},
        {u"Model 1894"_s, arial},
        {u"soft\u00adhyphen and\ttab"_s, arial},
        {u"caf\u0065\u0301 \u05e9\u05dc\u05d5\u05dd \u4e2d\u6587"_s, arial},
        {u"Clipped to its box"_s, narrow, 150},
        {u"11/20/2011"_s, narrow, 400, 0.8f},
        {u"Model 1895"_s, narrow},
    };
    constexpr int rowHeight = 500;
    TextShaper shaper;
    Page page;
    for (int row = 0; row < int(std::size(cases)); ++row) {
        const Case& c = cases[row];
        // faceIndex gives the font's index in shaper.fonts(), which the model carries so the
        // painter finds each text's font.
        const int face = shaper.faceIndex(c.font);
        const auto first = std::uint32_t(page.lines.size());
        // Lines go into page.lines, their characters into page.printed, within 11000 across; they
        // are then moved 300 in and down onto the row.
        shaper.shape(c.text, face, 11000, Align::Left, page.lines, page.printed);
        for (std::size_t i = first; i < page.lines.size(); ++i)
            page.lines[i].rect.translate(300, 100 + row * rowHeight);
        // The box starts at 0 while the text starts 300 in; a boxHeight under the text's clips it.
        page.texts.push_back(PageText{.box = QRect(0, 100 + row * rowHeight, 11600, c.boxHeight),
                                      .font = std::uint16_t(face),
                                      .firstLine = first,
                                      .lineCount = std::uint32_t(page.lines.size() - first),
                                      .condensed = c.condensed});
    }
    const PageModel model{.fonts = shaper.fonts()};

    // A quarter of a twip per pixel.
    const auto blank = [&] {
        QImage image(3000, int(std::size(cases)) * rowHeight / 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    };
    QImage painted = blank();
    {
        QPainter painter(&painted);
        painter.scale(0.25, 0.25);
        PagePainter(model).paintPage(painter, page);
    }
    QImage drawn = blank();
    {
        QPainter painter(&drawn);
        painter.scale(0.25, 0.25);
        painter.setPen(Qt::black);
        for (const PageText& text : page.texts) {
            painter.save();
            // Clipped to the box, each line drawn at its top plus ascent, its baseline, and
            // narrowed by condensed, so only the drawing of glyphs differs between the two images.
            painter.setClipRect(text.box);
            painter.setFont(TextShaper::qfont(model.fonts[text.font]));
            for (const TextLine& line : page.linesOf(text)) {
                painter.save();
                painter.translate(line.rect.x(), line.rect.y() + line.ascent);
                painter.scale(text.condensed, 1);
                painter.drawText(QPointF(0, 0), page.textOf(line).toString());
                painter.restore();
            }
            painter.restore();
        }
    }

    for (int row = 0; row < int(std::size(cases)); ++row) {
        SCOPED_TRACE(cases[row].text.toStdString());
        int inked = 0;
        int differing = 0;
        for (int y = row * rowHeight / 4; y < (row + 1) * rowHeight / 4; ++y) {
            for (int x = 0; x < painted.width(); ++x) {
                // Ink counts dark pixels of the direct drawing; more than 50 per row shows the
                // text was drawn, so two blank rows cannot pass.
                const int ink = 255 - qGray(drawn.pixel(x, y));
                inked += ink > 128 ? 1 : 0;
                differing +=
                    std::abs(qGray(painted.pixel(x, y)) - qGray(drawn.pixel(x, y))) > 0 ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 50);
        // A pixel differing by even one grey level fails the row.
        EXPECT_EQ(differing, 0);
    }
}

}
