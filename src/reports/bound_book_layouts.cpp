/*
 * Builds two landscape report layouts on one twelve-column grid: a bound book filled from records,
 * and a blank form for writing in by hand. bookFrame sets the page, margins and font shared by
 * both. reportHeading puts a title and today's date in the report header. columnHeads draws the
 * three grey group heads, the column captions and the heading's rules. pageNumbers lays out the
 * page footer labels and the page placeholders beside them.
 */
#include "reports/layout_items.h"
#include "reports/report_formats.h"
#include "reports/report_layouts.h"

#include <array>

using namespace Qt::StringLiterals;

namespace tessarine::reports {

namespace {

using namespace layout;
using report::BandKind;

// Thirteen vertical rule positions from the left edge to the right edge. Each adjacent pair bounds
// one of the twelve columns, and the pairs match the caption x positions in columnHeads and the
// detail field x positions in rptCR1.
constexpr std::array<int, 13> columnEdges{0,    1152, 2304,  3312,  4464,  5184, 5760,
                                          8640, 9216, 12096, 12672, 13680, 14400};

// Both bound book reports share this frame and differ only in name, caption and title.
report::Report bookFrame(const QString& name, const QString& caption, const QString& title)
{
    report::Report r;
    r.name = name;
    r.caption = caption;
    r.windowSize = QSize(12700, 9780);
    r.title = title;
    r.orientation = report::Orientation::Landscape;
    r.margins = report::printableMargins;
    r.centred = true;
    r.font = arial(7.5);
    return r;
}

// Sets the band height as well, so callers only add their own further items.
void reportHeading(report::Band& band, int height, const QString& heading, QRect headingBox,
                   QRect dateBox)
{
    band.height = height;
    band.items.push_back(
        title(headingBox.x(), headingBox.y(), headingBox.width(), headingBox.height(), heading));
    band.items.push_back(
        todaysDate(dateBox.x(), dateBox.y(), dateBox.width(), dateBox.height(), Align::Right));
}

// The grey group heads, the column captions and the heading's rules; the blank form moves
// the second name caption down and narrows the identification caption.
void columnHeads(report::Band& band, bool blankForm)
{
    const Font head{u"Arial Black"_s, 7.5};
    // Each group spans the columns beneath it: 0 + 5184 ends where Receipt starts, 5184 + 3456 =
    // 8640 is where Disposition begins, and 8640 + 5760 reaches the right edge at 14400.
    const std::array<std::tuple<int, int, QString>, 3> groups{
        {{0, 5184, u"Description of firearm"_s},
         {5184, 3456, u"Receipt"_s},
         {8640, 5760, u"Disposition"_s}}};
    for (const auto& [x, width, text] : groups) {
        band.items.push_back({.kind = Item::Kind::Box,
                              .rect = {x, 0, width, 288},
                              .fill = QColor(0xC0, 0xC0, 0xC0)});
        band.items.push_back(caption(x, 0, width, 288, text, head, Align::Centre));
    }
    const QString name = u"Name and Address or Name and License Number"_s;
    struct Head {
        int x, y, width, height;
        QString text;
        double points;
    };
    const Head heads[] = {
        {0, 288, 1152, 720, u"Manufacturer and/or Importer"_s, 7.5},
        {1152, 288, 1152, 240, u"Model"_s, 7.5},
        {2304, 288, 1008, 288, u"Serial No"_s, 7.5},
        {3312, 288, 1152, 240, u"Type"_s, 7.5},
        {4464, 288, 720, 576, u"Caliber or gauge"_s, 7.5},
        {5184, 288, 576, 240, u"Date"_s, 7.5},
        {5760, 288, 2880, 432, name, 7.5},
        {8640, 288, 576, 240, u"Date"_s, 7.5},
        blankForm ? Head{9216, 432, 2880, 432, name, 7.5} : Head{9216, 288, 2880, 430, name, 7.5},
        {12096, 288, 576, 720, u"Date of birth if non- licensee"_s, 5.5},
        {12672, 288, blankForm ? 1008 : 1005, 720,
         u"Driver's license No. or other identification if non-licensee"_s, 5.5},
        // Six lines of 5.5 points are taller than the caption's box; at 5 points the last shows
        // whole.
        {13680, 288, 720, 720,
         u"For transfers to aliens, documentation used to establish residency"_s, 5},
    };
    for (const Head& h : heads)
        band.items.push_back(
            caption(h.x, h.y, h.width, h.height, h.text, narrow(h.points, true), Align::Centre));
    // Horizontal rules lie at the top, under the group heads at 288, under the tallest captions at
    // 288 + 720 = 1008, and at the heading's foot at 1152.
    for (const int y : {0, 288, 1008, 1152})
        band.items.push_back(hrule(0, 14400, y));
    for (const int x : {0, 5184, 8640})
        band.items.push_back(vrule(x, 0, 1152));
    // The right edge rule runs to 1155, 3 past the other full-height rules.
    band.items.push_back(vrule(14400, 0, 1155));
    // Inner column rules start at 288, under the group heads, so each grey head stays one
    // undivided box. The edges 5184 and 8640 are not repeated here because the full-height rules
    // above already draw them.
    for (const int x : {1152, 2304, 3312, 4464, 5760, 9216, 12096, 12672, 13680})
        band.items.push_back(vrule(x, 288, 1152));
}

void pageNumbers(report::Band& band)
{
    band.height = 432;
    band.keepTogether = true;
    band.items.push_back(caption(144, 144, 432, 288, u"Page:"_s, arial(7.5, true)));
    band.items.push_back(caption(1296, 144, 432, 288, u"of:"_s, arial(7.5, true)));
    // The %p and %P texts sit just right of the "Page:" and "of:" labels, at 720 = 144 + 432 + 144
    // and 1872 = 1296 + 432 + 144.
    band.items.push_back(caption(720, 144, 432, 240, u"%p"_s, std::nullopt));
    band.items.push_back(caption(1872, 144, 432, 240, u"%P"_s, std::nullopt));
}

}

// Fills the grid from records; the header shows the licence number only when one is given.
report::Report rptCR1(const QString& licenseNumber)
{
    report::Report r = bookFrame(u"rptCR1"_s, u"C&R Report"_s, u"C&R Bound Book"_s);
    report::Band& header = r.band(BandKind::ReportHeader);
    reportHeading(header, 410, u"C&R Bound Book for"_s, {0, 0, 3168, 288}, {11664, 0, 2740, 240});
    Item licence = caption(7632, 0, 2304, 290, licenseNumber, arial(10), Align::Centre);
    licence.name = u"lblFFLNumber"_s;
    licence.grows = true;
    // An empty licence number hides its caption rather than printing an empty box.
    licence.visible = !licenseNumber.isEmpty();
    header.items.push_back(licence);

    report::Band& heads = r.band(BandKind::PageHeader);
    heads.height = 1158;
    heads.keepTogether = true;
    columnHeads(heads, false);

    report::Band& detail = r.band(BandKind::Detail);
    detail.name = u"CmdCR_Detail"_s;
    detail.height = 864;
    detail.keepTogether = true;
    const Font font = narrow(7.5);
    // Manufacturer and importer share the first column, stacked at y 0 and 288. Every other field
    // takes one column at the full 576 height.
    detail.items = {
        field(144, 0, 1000, 290, u"Manufacturer"_s, font, Align::Left, true),
        field(144, 288, 1000, 290, u"Importer"_s, font, Align::Left, true),
        field(1152, 0, 1152, 576, u"Model"_s, font, Align::Centre),
        field(2304, 0, 1008, 576, u"SerialNo"_s, font, Align::Centre),
        field(3312, 0, 1152, 576, u"Type"_s, font, Align::Centre),
        field(4464, 0, 720, 576, u"CalOrGauge"_s, font, Align::Centre),
        field(5184, 0, 576, 576, u"RecDate"_s, font, Align::Centre, false, formats::boundBookDate),
        field(5760, 0, 2880, 580, u"RecName"_s, font, Align::Centre, false, formats::boundBookName),
        field(8640, 0, 576, 576, u"DispDate"_s, font, Align::Centre, false, formats::boundBookDate),
        field(9216, 0, 2880, 576, u"DispName"_s, font, Align::Centre, false,
              formats::boundBookName),
        field(12096, 0, 576, 576, u"DispNonLicDOB"_s, font, Align::Centre),
        field(12672, 0, 1008, 576, u"DispNonLicID"_s, font, Align::Centre),
        field(13680, 0, 720, 570, u"DispAlienResDoc"_s, font, Align::Centre),
    };
    const std::array<QString, 4> named{u"txtqryReceiptsDate"_s, u"txtRecName"_s,
                                       u"txtqryDispositionsDate"_s, u"txtDispName"_s};
    // Indices 6 to 9 are the receipt date, receipt name, disposition date and disposition name
    // fields of the list above. Reordering that list would move these names onto other fields.
    for (std::size_t i = 0; i < named.size(); ++i)
        detail.items[6 + i].name = named[i];
    // A date of ten characters is wider than its 576-twip column at this size.
    for (Item& item : detail.items) {
        if (item.column == u"RecDate" || item.column == u"DispDate"
            || item.column == u"DispNonLicDOB")
            item.condensesToFit = true;
    }
    // The grid stays closed when a growing field makes the line taller.
    for (const int x : columnEdges) {
        Item edge = vrule(x, 0, 864);
        edge.grows = true;
        detail.items.push_back(edge);
    }
    Item foot = hrule(0, 14400, 864);
    foot.keepsToFoot = true;
    detail.items.push_back(foot);

    pageNumbers(r.band(BandKind::PageFooter));
    r.band(BandKind::ReportFooter).height = 300;
    return r;
}

// A page of empty rows drawn entirely in the page header. The rules at 2592, 4032, 5472 and 6912
// close four rows of 1440 below the heading foot at 1152. This code puts no items in the detail
// band.
report::Report rptCRBlank()
{
    report::Report r = bookFrame(u"rptCRBlank"_s, u"Blank Receipt and Disposition"_s,
                                 u"Blank Receipts and Dispositions"_s);
    reportHeading(r.band(BandKind::ReportHeader), 432, u"Blank Receipts and Dispositions for"_s,
                  {0, 0, 4890, 285}, {10368, 0, 4035, 240});
    report::Band& heads = r.band(BandKind::PageHeader);
    heads.height = 6963;
    heads.keepTogether = true;
    columnHeads(heads, true);
    for (const int y : {2592, 4032, 5472, 6912})
        heads.items.push_back(hrule(0, 14400, y));
    // The column rules run from the heading foot at 1152 down to the last row rule at 6912.
    for (const int x : columnEdges)
        heads.items.push_back(vrule(x, 1152, 6912));
    r.band(BandKind::Detail).name = u"CmdCR_Detail"_s;
    r.band(BandKind::Detail).height = 138;
    r.band(BandKind::PageFooter).height = 186;
    r.band(BandKind::ReportFooter).height = 246;
    return r;
}

}
