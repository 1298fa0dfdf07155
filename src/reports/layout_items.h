#pragma once

#include "platform/report/report.h"

namespace tessarine::reports::layout {

using report::Align;
using report::Font;
using report::Item;

inline Font arial(double points, bool bold = false, bool italic = false)
{
    return {QStringLiteral("Arial"), points, bold, italic};
}

inline Font narrow(double points, bool bold = false, bool italic = false)
{
    return {QStringLiteral("Arial Narrow"), points, bold, italic};
}

inline Item caption(int x, int y, int width, int height, const QString& text,
                    std::optional<Font> font, Align align = Align::Left)
{
    return {.kind = Item::Kind::Label,
            .rect = {x, y, width, height},
            .text = text,
            .font = font,
            .align = align};
}

// The report's title in Arial 13.5 bold. Its line is taller than the box the layouts give it, so
// the box grows to the line and the foot of its letters is not cut.
inline Item title(int x, int y, int width, int height, const QString& text,
                  Align align = Align::Left)
{
    Item heading = caption(x, y, width, height, text, arial(13.5, true), align);
    heading.grows = true;
    return heading;
}

// The day's date in the long form, in Arial 10: a date wider than its box prints condensed in
// it rather than broken below it.
inline Item todaysDate(int x, int y, int width, int height, Align align = Align::Left)
{
    Item date = caption(x, y, width, height, QStringLiteral("%D"), arial(10), align);
    date.condensesToFit = true;
    return date;
}

inline Item field(int x, int y, int width, int height, const QString& column, Font font,
                  Align align = Align::Left, bool grows = false, report::Format format = {})
{
    return {.kind = Item::Kind::Field,
            .name = column,
            .rect = {x, y, width, height},
            .column = column,
            .format = std::move(format),
            .font = font,
            .align = align,
            .grows = grows};
}

inline Item hrule(int x1, int x2, int y)
{
    return {.kind = Item::Kind::Rule, .rect = {x1, y, x2 - x1, 0}};
}

inline Item vrule(int x, int y1, int y2)
{
    return {.kind = Item::Kind::Rule, .rect = {x, y1, 0, y2 - y1}};
}

// "Page n of m" in four centred captions at top 144, 720 apart, the count 432 after "of".
inline void pageOfPages(report::Band& band, int height, int x, int width, int ofWidth,
                        const Font& font)
{
    band.height = height;
    band.keepTogether = true;
    band.items = {
        caption(x, 144, width, 240, QStringLiteral("Page "), font, Align::Centre),
        caption(x + 720, 144, width, 240, QStringLiteral("%p"), font, Align::Centre),
        caption(x + 1440, 144, ofWidth, 240, QStringLiteral("of"), font, Align::Centre),
        caption(x + 1872, 144, width, 240, QStringLiteral("%P"), font, Align::Centre),
    };
}

}
