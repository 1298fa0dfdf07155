/*
 * Sets up a report's five bands and looks up bands and items by name. It also derives the paper
 * size for the orientation and margins that never come closer to the edge than printableMargin.
 * Name lookups scan in band order and return the first match; a missing name throws
 * std::out_of_range.
 */
#include "platform/report/report.h"

#include <algorithm>
#include <stdexcept>

namespace tessarine::report {

Report::Report()
{
    // Each band gets a fixed name, so band(const QString&) can find the standard bands.
    band(BandKind::ReportHeader).name = QStringLiteral("ReportHeader");
    band(BandKind::PageHeader).name = QStringLiteral("PageHeader");
    band(BandKind::Detail).name = QStringLiteral("Detail");
    band(BandKind::PageFooter).name = QStringLiteral("PageFooter");
    band(BandKind::ReportFooter).name = QStringLiteral("ReportFooter");
}

Band& Report::band(const QString& bandName)
{
    for (Band& b : bands) {
        if (b.name == bandName)
            return b;
    }
    throw std::out_of_range("no band " + bandName.toStdString() + " in report "
                            + name.toStdString());
}

Item& Report::item(const QString& itemName)
{
    for (Band& b : bands) {
        // Items are searched band by band, so a name repeated across bands finds the earliest
        // band's item.
        for (Item& i : b.items) {
            if (i.name == itemName)
                return i;
        }
    }
    throw std::out_of_range("no item " + itemName.toStdString() + " in report "
                            + name.toStdString());
}

QSize Report::paperSize() const
{
    // Landscape swaps the sides: 15840 by 12240 twips.
    return orientation == Orientation::Portrait ? letterPaper : letterPaper.transposed();
}

QMargins Report::printedMargins() const
{
    // Each side is raised separately: a 200-twip margin prints as 360, while 1440 stays 1440.
    return {std::max(margins.left(), printableMargin), std::max(margins.top(), printableMargin),
            std::max(margins.right(), printableMargin),
            std::max(margins.bottom(), printableMargin)};
}
}
