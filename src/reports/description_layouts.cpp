/*
 * Builds two description reports over the same record columns. rptDescription lays each record
 * across a landscape page in two rows of caption over field, followed by two full-width comment
 * fields. rptDescriptionSingle puts an image on the left of a portrait page and stacks the
 * captions and fields in a column beside it. Both condense the appraisal date and end with a
 * page-of-pages footer.
 */
#include "reports/layout_items.h"
#include "reports/report_formats.h"
#include "reports/report_layouts.h"

using namespace Qt::StringLiterals;

namespace tessarine::reports {

namespace {

using namespace layout;
using report::BandKind;

report::Report descriptionFrame(const QString& name, const QString& caption,
                                report::Orientation orientation)
{
    report::Report r;
    r.name = name;
    r.caption = caption;
    r.title = caption;
    r.windowSize = QSize(12700, 9780);
    r.orientation = orientation;
    r.margins = report::printableMargins;
    r.centred = true;
    r.font = arial(7.5);
    return r;
}

// The appraisal date prints whole on one line, condensed when it is wider than its box.
void condenseTheDate(report::Band& detail)
{
    // Matches fields by column name, so it has to run after every field is added; a field added
    // afterwards is not condensed.
    for (Item& item : detail.items) {
        if (item.column == u"dateCurValue")
            item.condensesToFit = true;
    }
}

// One caption and its field: the caption at captionX on the row's caption line, and the field at
// fieldX, 288 below that line, fieldWidth wide.
struct Described {
    QString caption;
    QString column;
    int captionX;
    int fieldX;
    int fieldWidth;
};

}

report::Report rptDescription()
{
    report::Report r = descriptionFrame(u"rptDescription"_s, u"Description Report"_s,
                                        report::Orientation::Landscape);
    report::Band& header = r.band(BandKind::ReportHeader);
    header.height = 460;
    header.items = {
        title(0, 0, 4176, 288, u"Firearm Description Report for"_s, Align::Right),
        todaysDate(9504, 0, 4752, 240, Align::Right),
    };
    r.band(BandKind::PageHeader).height = 20;

    report::Band& detail = r.band(BandKind::Detail);
    detail.name = u"CmdCR_Detail"_s;
    detail.height = 3250;
    detail.keepTogether = true;
    // Two rules near the top of each record, at 288 and 432; the first row of captions starts on
    // the second rule.
    detail.items = {hrule(0, 14260, 288), hrule(0, 14260, 432)};
    const Font captionFont = narrow(10);
    const Font fieldFont = narrow(10, true);
    // Each caption runs up to the next caption's x, and the last caption in a row is 1440 wide.
    // For example, Manufacturer at 0 is 2160 wide because Importer starts at 2160, while "C and
    // R?" at 12816 gets 1440.
    const auto addRow = [&](int captionY, const std::vector<Described>& row) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const Described& d = row[i];
            const int captionWidth = i + 1 < row.size() ? row[i + 1].captionX - d.captionX : 1440;
            detail.items.push_back(
                caption(d.captionX, captionY, captionWidth, 240, d.caption, captionFont));
            // Only the CandR column takes the yes/no format; every other field keeps a default
            // Format.
            detail.items.push_back(field(
                d.fieldX, captionY + 288, d.fieldWidth, 240, d.column, fieldFont, Align::Left, true,
                d.column == u"CandR" ? report::Format(formats::yesNo) : report::Format()));
        }
    };
    // Each field starts 144 right of its caption, as in 0 and 144 or 2160 and 2304.
    addRow(432,
           {{u"Manufacturer"_s, u"Manufacturer"_s, 0, 144, 2016},
            {u"Importer"_s, u"Importer"_s, 2160, 2304, 2304},
            {u"Model"_s, u"Model"_s, 4608, 4752, 1440},
            {u"Type"_s, u"Type"_s, 6192, 6336, 2300},
            {u"Caliber or gauge"_s, u"CalOrGauge"_s, 8784, 8928, 1584},
            {u"Serial No"_s, u"SerialNo"_s, 10656, 10800, 1730},
            {u"C and R?"_s, u"CandR"_s, 12816, 12960, 1010}});
    // The second row's captions sit at 1152 and its fields at 1152 + 288 = 1440.
    addRow(1152,
           {{u"Condition"_s, u"ConditionCode"_s, 0, 144, 2016},
            {u"Purchase Price"_s, u"purchPrice"_s, 2160, 2304, 2016},
            {u"Appraised Value"_s, u"curValue"_s, 4320, 4464, 2016},
            {u"Appraisal Date"_s, u"dateCurValue"_s, 6480, 6624, 1730},
            {u"Appraised By"_s, u"AppraisedBy"_s, 8640, 8784, 5472}});
    // Each comment caption sits 288 above its full-width field, at 1872 over 2160 and at 2592 over
    // 2880.
    detail.items.push_back(caption(0, 1872, 3000, 240, u"Condition Comments"_s, captionFont));
    detail.items.push_back(
        field(144, 2160, 14120, 280, u"CondComments"_s, fieldFont, Align::Left, true));
    detail.items.push_back(caption(0, 2592, 3000, 240, u"Notes"_s, captionFont));
    detail.items.push_back(
        field(144, 2880, 14120, 290, u"Comments"_s, fieldFont, Align::Left, true));
    condenseTheDate(detail);

    pageOfPages(r.band(BandKind::PageFooter), 528, 11376, 576, 288, arial(7.5, true));
    r.band(BandKind::ReportFooter).height = 6;
    return r;
}

// Portrait layout. The image covers x 144 to 144 + 6200 = 6344 of the detail band, and the twelve
// caption and field pairs stack at x 6480 and 8064 to its right.
report::Report rptDescriptionSingle()
{
    report::Report r =
        descriptionFrame(u"rptDescriptionSingle"_s, u"Single Item Description Report"_s,
                         report::Orientation::Portrait);
    report::Band& header = r.band(BandKind::ReportHeader);
    header.height = 930;
    header.items = {
        title(144, 0, 4180, 290, u"Firearm Description Report for"_s),
        todaysDate(144, 432, 4040, 240),
        hrule(0, 10800, 720),
        hrule(0, 10800, 864),
    };
    r.band(BandKind::PageHeader).height = 20;
    r.band(BandKind::PageHeader).keepTogether = true;

    report::Band& detail = r.band(BandKind::Detail);
    detail.name = u"CmdCR_Detail"_s;
    detail.height = 8492;
    detail.items.push_back(
        {.kind = Item::Kind::Image, .name = u"Image1"_s, .rect = {144, 288, 6200, 5330}});
    const Font captionFont = narrow(10);
    const Font fieldFont = narrow(10, true);
    // The same columns as the landscape report, but here CandR is given no yes/no format.
    const std::pair<QString, QString> rows[] = {
        {u"Manufacturer"_s, u"Manufacturer"_s},
        {u"Importer"_s, u"Importer"_s},
        {u"Model"_s, u"Model"_s},
        {u"Type"_s, u"Type"_s},
        {u"Caliber or gauge"_s, u"CalOrGauge"_s},
        {u"Serial No"_s, u"SerialNo"_s},
        {u"C and R?"_s, u"CandR"_s},
        {u"Condition"_s, u"ConditionCode"_s},
        {u"Purchase Price"_s, u"purchPrice"_s},
        {u"Appraised Value"_s, u"curValue"_s},
        {u"Appraisal Date"_s, u"dateCurValue"_s},
        {u"Appraised By"_s, u"AppraisedBy"_s},
    };
    // Rows step by 432 from 288, so the twelfth starts at 288 + 11 × 432 = 5040 and ends at 5280,
    // above the Condition Comments caption at 5904.
    int y = 288;
    for (const auto& [text, column] : rows) {
        detail.items.push_back(caption(6480, y, 1584, 240, text, captionFont));
        // CandR's field is 2590 wide against 2592 for the others, and CalOrGauge's is 280 high
        // against 240.
        detail.items.push_back(field(8064, y, column == u"CandR" ? 2590 : 2592,
                                     column == u"CalOrGauge" ? 280 : 240, column, fieldFont,
                                     Align::Left, true));
        y += 432;
    }
    // The comment captions use 10.5-point text, against 10 for the captions in the column.
    detail.items.push_back(caption(144, 5904, 3310, 240, u"Condition Comments"_s, narrow(10.5)));
    detail.items.push_back(
        field(144, 6192, 10512, 288, u"CondComments"_s, fieldFont, Align::Left, true));
    detail.items.push_back(caption(144, 6624, 3310, 240, u"Notes"_s, narrow(10.5)));
    detail.items.push_back(
        field(144, 6912, 10512, 860, u"Comments"_s, fieldFont, Align::Left, true));
    // Runs last, once every field exists.
    condenseTheDate(detail);

    pageOfPages(r.band(BandKind::PageFooter), 510, 8352, 580, 290, arial(7.5, true));
    r.band(BandKind::ReportFooter).height = 110;
    return r;
}

}
