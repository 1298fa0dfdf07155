/*
 * Describes the Statistics report as data rather than drawing it. The report header holds a title
 * and today's date. A page header has each column's caption over a rule, and a detail band has one
 * field per column, both placed from the same column table so a caption and its field share their
 * x. A page-of-pages footer follows, and a report footer with the item count and currency sums
 * under the five money columns.
 */
#include "reports/layout_items.h"
#include "reports/report_formats.h"
#include "reports/report_layouts.h"

using namespace Qt::StringLiterals;

namespace tessarine::reports {

namespace {

using namespace layout;
using report::BandKind;

// One report column. x and width place the caption and its rule, while fieldWidth and captionWidth
// size the detail field and the caption separately; Net Value and Sales Price differ. money makes
// the field right-aligned with two decimals and the caption centred.
struct StatisticsColumn {
    int x;
    int width;
    QString caption;
    int captionY;
    int captionHeight;
    QString column;
    bool money;
    int fieldWidth;
    int captionWidth;
};

}

report::Report rptStatistics()
{
    report::Report r;
    r.name = u"rptStatistics"_s;
    r.caption = u"Statistics Report"_s;
    r.windowSize = QSize(12700, 9780);
    r.orientation = report::Orientation::Landscape;
    r.margins = {1440, 1440, 1440, 1440};
    r.centred = true;
    r.font = arial(8.5);

    report::Band& header = r.band(BandKind::ReportHeader);
    header.height = 435;
    header.items = {
        title(144, 0, 3750, 285, u"Firearm Statistics Report for"_s),
        todaysDate(8640, 0, 4035, 240, Align::Right),
    };

    // Two-line captions start at 288 with height 430 instead of 432 and 240; any caption taller
    // than 400 is centred by the loop below.
    const StatisticsColumn columns[] = {
        {144, 1008, u"Manufacturer"_s, 432, 240, u"Manufacturer"_s, false, 1008, 1008},
        {1296, 1296, u"Model"_s, 432, 240, u"Model"_s, false, 1296, 1296},
        {2736, 1152, u"Type"_s, 432, 240, u"Type"_s, false, 1152, 1152},
        {4032, 1008, u"Caliber or gauge"_s, 288, 430, u"CalOrGauge"_s, false, 1008, 1008},
        {5184, 860, u"Serial No"_s, 432, 290, u"SerialNo"_s, false, 860, 860},
        {6192, 860, u"Condition"_s, 432, 240, u"ConditionCode"_s, false, 860, 860},
        {7200, 1000, u"Purchase Price"_s, 432, 290, u"purchPrice"_s, true, 1000, 1000},
        {8352, 1010, u"Appraised Value"_s, 288, 430, u"curValue"_s, true, 1010, 1010},
        {9504, 1010, u"Net Value"_s, 432, 300, u"netValue"_s, true, 1014, 1010},
        {10656, 1010, u"Sales Price"_s, 432, 290, u"salePrice"_s, true, 1010, 1000},
        {11808, 1010, u"Realized Value"_s, 432, 290, u"realizedValue"_s, true, 1010, 1010},
    };
    const Font font = narrow(8, true);
    report::Band& heads = r.band(BandKind::PageHeader);
    heads.height = 875;
    report::Band& detail = r.band(BandKind::Detail);
    detail.name = u"Section1"_s;
    detail.height = 530;
    for (const StatisticsColumn& c : columns) {
        heads.items.push_back(
            caption(c.x, c.captionY, c.captionWidth, c.captionHeight, c.caption, font,
                    c.money || c.captionHeight > 400 ? Align::Centre : Align::Left));
        heads.items.push_back(hrule(c.x, c.x + c.width, 720));
        detail.items.push_back(
            field(c.x, 144, c.fieldWidth, 240, c.column, font, c.money ? Align::Right : Align::Left,
                  true, c.money ? report::Format(formats::fixedTwo) : report::Format()));
    }

    // Page-of-pages goes in the page footer, which is then allowed to break across pages.
    pageOfPages(r.band(BandKind::PageFooter), 528, 10368, 570, 285, narrow(8, false, true));
    r.band(BandKind::PageFooter).keepTogether = false;

    report::Band& footer = r.band(BandKind::ReportFooter);
    footer.height = 876;
    footer.items.push_back(hrule(144, 6912, 144));
    const Font totalFont = narrow(12, true);
    footer.items.push_back(caption(144, 477, 1140, 240, u"Totals for"_s, totalFont, Align::Right));
    // The count is centred in the room between "Totals for" and "Items": the five digits of
    // the largest collection print whole on one line with a blank either side, as a short
    // count does.
    footer.items.push_back({.kind = Item::Kind::Total,
                            .name = u"funCount"_s,
                            .rect = {1296, 477, 648, 240},
                            .column = u"Manufacturer"_s,
                            .aggregate = report::Aggregate::Count,
                            .format = formats::whole,
                            .font = totalFont,
                            .align = Align::Centre});
    footer.items.push_back(caption(1956, 477, 720, 240, u"Items"_s, totalFont));
    // Each entry is x, width, height and column; the x values match the money columns above, so
    // each sum prints under its column.
    const std::tuple<int, int, int, QString> sums[] = {{7200, 1000, 290, u"purchPrice"_s},
                                                       {8352, 1014, 288, u"curValue"_s},
                                                       {9504, 1014, 288, u"netValue"_s},
                                                       {10656, 1010, 290, u"salePrice"_s},
                                                       {11808, 1010, 290, u"realizedValue"_s}};
    // Names the sums Function1 to Function5 in table order.
    int function = 1;
    for (const auto& [x, width, height, column] : sums) {
        // Each sum gets rules at 144 and 288, above the total printed at 432.
        footer.items.push_back(hrule(x, x + width, 144));
        footer.items.push_back(hrule(x, x + width, 288));
        footer.items.push_back({.kind = Item::Kind::Total,
                                .name = u"Function"_s + QString::number(function++),
                                .rect = {x, 432, width, height},
                                .column = column,
                                .aggregate = report::Aggregate::Sum,
                                .format = formats::currency,
                                .font = font,
                                .align = Align::Right});
    }
    return r;
}

}
