#pragma once

#include "platform/report/item.h"

#include <QMargins>
#include <QSize>
#include <QString>

#include <array>
#include <vector>

namespace tessarine::report {

// Letter paper in portrait, twips.
inline constexpr QSize letterPaper(12240, 15840);
// Printers cannot print close to the paper's edge: a page keeps a quarter inch clear on every
// side, whatever margins its report asks for.
inline constexpr int printableMargin = 360;
inline constexpr QMargins printableMargins(printableMargin, printableMargin, printableMargin,
                                           printableMargin);

enum class Orientation { Portrait, Landscape };
enum class BandKind { ReportHeader, PageHeader, Detail, PageFooter, ReportFooter };

// A horizontal strip of the report: printed once, on every page or once per row.
struct Band {
    QString name;
    int height = 0;
    // Never split across a page break unless it is taller than a whole page.
    bool keepTogether = false;
    std::vector<Item> items;
};

// A report layout as data: its page set-up, its five bands and the preview window's look.
// Everything is measured in twips; margins are measured from the paper's edges.
struct Report {
    Report();

    // One preview window is kept per name.
    QString name;
    QString caption;
    // The preview window's outer size; an empty size leaves the window's own.
    QSize windowSize;
    // The document's name for the printer and the PDF file.
    QString title;
    Orientation orientation = Orientation::Portrait;
    QMargins margins{1440, 1440, 1440, 1440};
    // The bands' items, from the leftmost to the rightmost, stand in the middle between the side
    // margins rather than from the left one.
    bool centred = false;
    Font font;
    // In printing order: report header, page header, detail, page footer, report footer.
    std::array<Band, 5> bands;

    Band& band(BandKind kind) { return bands[std::size_t(kind)]; }
    const Band& band(BandKind kind) const { return bands[std::size_t(kind)]; }
    // These throw std::out_of_range when no band or item has the name.
    Band& band(const QString& bandName);
    Item& item(const QString& itemName);
    // The paper's size in the report's orientation.
    QSize paperSize() const;
    // The margins as printed: each at least printableMargin.
    QMargins printedMargins() const;
};

}
