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

#include <vector>

namespace tessarine::report {

// All coordinates of the page model are twips from the paper's top-left corner. Every
// member has an initializer, so a designated initializer names only what it needs.

// One printed line of a text: rect spans its natural width and its height.
struct TextLine {
    QString text{};
    QRectF rect{};
    double ascent = 0;
};

// A text item as printed: its lines, clipped to box.
struct PageText {
    QString name{};
    QRect box{};
    Font font{};
    Align align = Align::Left;
    std::vector<TextLine> lines{};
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
    std::vector<QLine> rules{};
};

// A report laid out into pages, ready to paint on any device.
struct PageModel {
    QString title{};
    Orientation orientation = Orientation::Portrait;
    QSize paperSize = letterPaper;
    std::vector<Page> pages{};
};

}
