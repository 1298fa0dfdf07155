#include "reports/layout_items.h"
#include "reports/report_formats.h"
#include "reports/report_layouts.h"

using namespace Qt::StringLiterals;

namespace tessarine::reports {

namespace {

using namespace layout;
using report::BandKind;

struct LabelField {
    QString column;
    Align align;
    int x;
    int width;
};

// One label per row in a single column: only the detail band has a height, and a label
// never splits across pages. Rows are 288 apart from firstY; the comments box does not grow.
report::Report labels(const QString& name, int labelHeight, int firstY,
                      const std::vector<LabelField>& fields, int commentsWidth, int commentsHeight)
{
    report::Report r;
    r.name = name;
    r.caption = u"Print Labels"_s;
    r.windowSize = QSize(8500, 8250);
    r.orientation = report::Orientation::Portrait;
    r.font = arial(8);
    const std::array<QString, 5> bandNames{u"Section4"_s, u"Section2"_s, u"Section1"_s,
                                           u"Section3"_s, u"Section5"_s};
    for (std::size_t i = 0; i < bandNames.size(); ++i)
        r.bands[i].name = bandNames[i];
    report::Band& detail = r.band(BandKind::Detail);
    detail.height = labelHeight;
    detail.keepTogether = true;
    const Font font = narrow(10, true);
    const int rowOf[] = {0, 0, 1, 1, 1, 2, 2};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const LabelField& f = fields[i];
        detail.items.push_back(
            field(f.x, firstY + 288 * rowOf[i], f.width, 240, f.column, font, f.align, false,
                  f.column == u"curValue" ? report::Format(formats::currency) : report::Format()));
    }
    detail.items.push_back(
        field(0, firstY + 3 * 288, commentsWidth, commentsHeight, u"Comments"_s, font));
    return r;
}

// Both stocks print the same fields in the same places; the right-hand column is narrower on
// the 05444 stock.
std::vector<LabelField> labelFields(int modelWidth, int rightColumnWidth)
{
    return {{u"Manufacturer"_s, Align::Left, 0, 2590},
            {u"Model"_s, Align::Right, 2736, modelWidth},
            {u"Type"_s, Align::Left, 0, 1870},
            {u"SerialNo"_s, Align::Centre, 2016, 1150},
            {u"CalOrGauge"_s, Align::Right, 3312, rightColumnWidth},
            {u"ConditionCode"_s, Align::Left, 0, 3170},
            {u"curValue"_s, Align::Right, 3312, rightColumnWidth}};
}

}

report::Report rptLabels()
{
    return labels(u"rptLabels"_s, 2840, 288, labelFields(2300, 1730), 5040, 1150);
}

report::Report rptAV05444Labels()
{
    return labels(u"rptAV05444Labels"_s, 2920, 144, labelFields(2160, 1590), 4900, 1152);
}

}
