#pragma once

#include "platform/report/item.h"
#include "platform/report/report.h"

#include <QColor>
#include <QImage>
#include <QLine>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <span>
#include <vector>

namespace tessarine::report {

// All coordinates of the page model are twips from the paper's top-left corner. Every
// member has an initializer, so a designated initializer names only what it needs.

// One printed line of a text: length characters from offset in the printed text of its page
// (or band), so a page's lines hold their characters in one block; rect spans its natural
// width and its height.
struct TextLine {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    QRectF rect{};
    double ascent = 0;

    QStringView textIn(const QString& printed) const
    {
        return QStringView(printed).sliced(offset, length);
    }
};

// Appends a line showing text at rect to lines, its characters to printed.
inline void appendLine(std::vector<TextLine>& lines, QString& printed, QStringView text,
                       const QRectF& rect, double ascent)
{
    lines.push_back({std::uint32_t(printed.size()), std::uint32_t(text.size()), rect, ascent});
    printed.append(text);
}

// A text item as printed, clipped to box: lineCount of its page's lines from firstLine, in
// the model's font of that index, drawn condensed across to that share of its width. Texts
// and lines are kept apart so that a page holds its texts in two blocks, not one per text.
struct PageText {
    QString name{};
    QRect box{};
    std::uint16_t font = 0;
    Align align = Align::Left;
    std::uint32_t firstLine = 0;
    std::uint32_t lineCount = 0;
    float condensed = 1;
};

struct PageBox {
    QRect rect{};
    QColor fill{};
};

// A picture drawn into target, clipped to box.
struct PageImage {
    QString name{};
    QRect box{};
    QRectF target{};
    QImage image{};
};

// What one page shows, painted in this order: fills, pictures, texts, rules.
struct Page {
    std::vector<PageBox> boxes{};
    std::vector<PageImage> images{};
    std::vector<PageText> texts{};
    std::vector<TextLine> lines{};
    // The characters of every line, one line after another.
    QString printed{};
    std::vector<QLine> rules{};

    QStringView textOf(const TextLine& line) const { return line.textIn(printed); }
    std::span<const TextLine> linesOf(const PageText& text) const
    {
        return {lines.data() + text.firstLine, text.lineCount};
    }
    std::span<TextLine> linesOf(const PageText& text)
    {
        return {lines.data() + text.firstLine, text.lineCount};
    }
};

// A report laid out into pages, ready to paint on any device.
struct PageModel {
    QString title{};
    Orientation orientation = Orientation::Portrait;
    QSize paperSize = letterPaper;
    // The faces the texts print in, named by their index.
    std::vector<Font> fonts{};
    std::vector<Page> pages{};
};

}
