// Every layout as it prints on the widest dates of a year: each text's ink stays in its box, no
// ink comes within a quarter inch of the paper's edge, and a centred layout stands in the middle.
#include "platform/report/report_layout.h"
#include "platform/report/rows.h"
#include "platform/report/text_shaper.h"
#include "reports/report_layouts.h"
#include "reports/report_query.h"
#include "reports/reports_fixture.h"

#include <QFontMetricsF>

#include <algorithm>
#include <functional>

using namespace tessarine;
using namespace tessarine::reports;
using namespace Qt::StringLiterals;

namespace {

// Half the rules' pen, which also reaches past their ends with its square caps.
constexpr double halfPen = 7.5;
constexpr double quarterInch = 360;

struct Ink {
    QString what;
    QRectF rect;
    // Set for a text: the box it must stay in.
    QRectF box{};
};

// Where a page puts ink: the glyphs of its texts as the painter places them, its rules with
// their pen, its fills and its pictures.
std::vector<Ink> inkOf(const report::PageModel& model, const report::Page& page)
{
    std::vector<Ink> ink;
    for (const report::PageText& t : page.texts) {
        const QFontMetricsF metrics(report::TextShaper::qfont(model.fonts.at(t.font)));
        for (const report::TextLine& l : page.linesOf(t)) {
            const QString text = page.textOf(l).toString();
            const QRectF glyphs = metrics.tightBoundingRect(text);
            if (glyphs.isEmpty())
                continue;
            ink.push_back(
                {text,
                 QRectF(l.rect.x() + glyphs.x() * t.condensed, l.rect.y() + l.ascent + glyphs.y(),
                        glyphs.width() * t.condensed, glyphs.height()),
                 QRectF(t.box)});
        }
    }
    for (const QLine& r : page.rules) {
        ink.push_back({u"rule"_s,
                       QRectF(QPointF(std::min(r.x1(), r.x2()), std::min(r.y1(), r.y2())),
                              QPointF(std::max(r.x1(), r.x2()), std::max(r.y1(), r.y2())))
                           .adjusted(-halfPen, -halfPen, halfPen, halfPen)});
    }
    for (const report::PageBox& b : page.boxes)
        ink.push_back({u"fill"_s, QRectF(b.rect)});
    for (const report::PageImage& i : page.images)
        ink.push_back({u"picture"_s, i.target.intersected(QRectF(i.box))});
    return ink;
}

QString describe(const QRectF& r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The faults of one laid-out report; a centred one's ink is as far from the left edge as from
// the right, give or take a pen's width.
QStringList faultsOf(const report::PageModel& model, bool centred)
{
    QStringList faults;
    const QRectF paper(QPointF(0, 0), QSizeF(model.paperSize));
    const QRectF printable = paper.adjusted(quarterInch, quarterInch, -quarterInch, -quarterInch);
    for (std::size_t p = 0; p < model.pages.size(); ++p) {
        QRectF extent;
        for (const Ink& i : inkOf(model, model.pages[p])) {
            const QString where =
                u"page %1: \"%2\" at %3"_s.arg(p + 1).arg(i.what, describe(i.rect));
            if (!i.box.isNull() && !i.box.adjusted(-1, -1, 1, 1).contains(i.rect))
                faults.append(where + u" leaves its box "_s + describe(i.box));
            if (!printable.contains(i.rect))
                faults.append(where + u" is within a quarter inch of the paper's edge"_s);
            extent = extent.united(i.rect);
        }
        const double leftGap = extent.left();
        const double rightGap = paper.width() - extent.right();
        if (centred && std::abs(leftGap - rightGap) > 2 * halfPen)
            faults.append(u"page %1 stands %2 from the left and %3 from the right edge"_s.arg(p + 1)
                              .arg(leftGap)
                              .arg(rightGap));
    }
    return faults;
}

// The widest long dates of the year by the report's own measure of its date face, and the
// widest short date, a December day with two digits.
std::vector<QDate> widestDates(int year)
{
    report::TextShaper shaper;
    const int face = shaper.faceIndex({u"Arial"_s, 10});
    std::vector<std::pair<double, QDate>> days;
    for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
        days.emplace_back(
            shaper.advance(text::Regional::locale().toString(d, QLocale::LongFormat), face), d);
    std::sort(days.begin(), days.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    return {days[0].second, days[1].second, days[2].second, QDate(year, 12, 16)};
}

class PrintedPageTest : public reports::testing::ReportsFixture { };

TEST_F(PrintedPageTest, EveryLayoutPrintsItsTextsInTheirBoxesAQuarterInchInsideThePaper)
{
    const ReportQuery book{u"Select * From rptCandR1 Order by RecDate"_s, {}};
    const ReportQuery description{reportBaseQuery(DescriptionCaller), {}};
    const auto labels = [](std::function<report::Report()> layout, QMargins margins) {
        return [layout, margins] {
            report::Report r = layout();
            r.margins = margins;
            return r;
        };
    };
    const struct {
        const char* name;
        std::function<report::Report()> layout;
        ReportQuery query;
        bool centred;
    } layouts[] = {
        {"bound book", [] { return rptCR1(u"9-87-654-03-5X-01234"_s); }, book, true},
        {"blank form", &rptCRBlank, {u"Select * From rptCandR1 Where 1 = 0"_s, {}}, true},
        {"description", &rptDescription, description, true},
        {"single item",
         [] {
             report::Report r = rptDescriptionSingle();
             QImage picture(300, 100, QImage::Format_RGB32);
             picture.fill(Qt::darkGreen);
             r.item(u"Image1"_s).image = picture;
             return r;
         },
         singlePictureQuery(3), true},
        {"statistics", &rptStatistics, {reportBaseQuery(StatisticsCaller), {}}, true},
        // The label menus' margins: left, top, right, bottom.
        {"2163 right", labels(&rptLabels, {6300, 720, 180, 9360}), description, false},
        {"2163 centre", labels(&rptLabels, {3240, 720, 3240, 9360}), description, false},
        {"05444 right", labels(&rptAV05444Labels, {6400, 20, 80, 6100}), description, false},
        {"05444 centre", labels(&rptAV05444Labels, {3240, 20, 3240, 6100}), description, false},
        {"8163", labels(&rptLabels, {6300, 720, 180, 720}), description, false},
    };
    for (const QDate& day : widestDates(2026)) {
        const QString stored = day.toString(u"yyyy-MM-dd 00:00:00"_s);
        run(u"UPDATE Receipt SET \"Date\" = '%1'; UPDATE Disposition SET \"Date\" = '%1';"
            "UPDATE Person SET nonLicenseDOB = '%1'; UPDATE Firearm SET dateCurValue = '%1'"_s.arg(
                stored));
        for (const auto& l : layouts) {
            SCOPED_TRACE(std::string(l.name) + " on " + day.toString(Qt::ISODate).toStdString());
            const report::PageModel model =
                report::ReportLayout::layOut(l.layout(), rowsOf(l.query), day);
            EXPECT_EQ(faultsOf(model, l.centred).join(u'\n').toStdString(), "");
        }
    }
}

}
