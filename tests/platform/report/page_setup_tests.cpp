/*
 * Checks how ReportLayout::layOut applies page setup: orientation and margins, with any margin
 * under a quarter inch raised to it, centring of the items between the side margins, label stocks
 * whose kept-together detail band repeats down the page, and how an image fills its box. Each test
 * lays out a Report over generated rows and checks where texts, rules and images land on the
 * pages. Expected positions are worked out from each case's own numbers.
 */
#include "platform/report/report_layout.h"

#include "platform/report/report_fixture.h"

#include <gtest/gtest.h>

using namespace tessarine::report;
using namespace tessarine::report::testing;
using tessarine::db::Value;

TEST(PageSetup, OrientationAndMarginsPlaceTheBandsFromThePaperEdges)
{
    struct Case {
        Orientation orientation;
        QMargins margins;
        QSize paper;
        // The margins actually used: any side under 360, a quarter inch at 1440 to the inch,
        // becomes 360, so {100, 200, 300, 400} prints as {360, 360, 360, 400}.
        QMargins printed;
    };
    const Case cases[] = {
        {Orientation::Portrait, {400, 500, 600, 700}, {12240, 15840}, {400, 500, 600, 700}},
        // Printers cannot print nearer the paper's edge than a quarter inch.
        {Orientation::Portrait, {100, 200, 300, 400}, {12240, 15840}, {360, 360, 360, 400}},
        {Orientation::Landscape, {20, 60, 80, 100}, {15840, 12240}, {360, 360, 360, 360}},
    };
    for (const Case& c : cases) {
        Report report = framedReport();
        report.orientation = c.orientation;
        report.margins = c.margins;
        // A zero-high rule at y 720 of the 720-high page footer lies on the footer's bottom edge,
        // which is the bottom margin; as the last rule of each page it is what the final loop
        // checks.
        report.band(BandKind::PageFooter)
            .items.push_back(Item{.kind = Item::Kind::Rule, .rect = {0, 720, 9000, 0}});

        const PageModel model = ReportLayout::layOut(report, namedRows(40));

        EXPECT_EQ(model.orientation, c.orientation);
        EXPECT_EQ(model.paperSize, c.paper);
        const QMargins& m = c.printed;
        const int bottom = c.paper.height() - m.bottom();
        // Whole 1000-high rows that fit on page one under the report and page headers and above
        // the page footer, e.g. for the first case (15140 - 720 - 500 - 1000 - 720) / 1000 = 12.
        const int perFirstPage = (bottom - 720 - m.top() - 1000 - 720) / 1000;
        EXPECT_EQ(find(model.pages[0], u"Title"_s)->box.topLeft(), QPoint(m.left(), m.top()));
        EXPECT_EQ(find(model.pages[0], u"Row 1"_s)->box.topLeft(),
                  QPoint(m.left(), m.top() + 1000 + 720));
        EXPECT_NE(find(model.pages[0], u"Row "_s + QString::number(perFirstPage)), nullptr);
        EXPECT_EQ(find(model.pages[0], u"Row "_s + QString::number(perFirstPage + 1)), nullptr);
        for (const Page& page : model.pages)
            EXPECT_EQ(page.rules.back(), QLine(m.left(), bottom, m.left() + 9000, bottom));
    }
}

TEST(PageSetup, ACentredReportStandsInTheMiddleBetweenItsSideMargins)
{
    struct Case {
        bool centred;
        int shift;  // of every item to the right
        QMargins margins;
        // Expected x of Title, the items' leftmost edge. Margins 1000 and 440 leave 10800 across,
        // 1800 more than the 9000 of items, so centring starts them at 1000 + 900 = 1900. Shifted
        // items span 500 to 9500 and Title still lands at 1900, so the span is centred, not its
        // offset from 0. With 2000 margins only 8240 is left, less than the span, so it starts at
        // the left margin.
        int titleX;
    };
    // The framed report's items reach from 0 to 9000.
    const Case cases[] = {
        {false, 0, {1000, 1440, 440, 1440}, 1000},
        {true, 0, {1000, 1440, 440, 1440}, 1000 + (12240 - 1440 - 9000) / 2},
        {true, 500, {1000, 1440, 440, 1440}, 1000 + (12240 - 1440 - 9000) / 2},
        // Wider than the room between the margins: from the left margin.
        {true, 500, {2000, 1440, 2000, 1440}, 2000},
    };
    for (const Case& c : cases) {
        Report report = framedReport();
        report.margins = c.margins;
        report.centred = c.centred;
        for (Band& band : report.bands) {
            for (Item& item : band.items)
                item.rect.translate(c.shift, 0);
        }

        const PageModel model = ReportLayout::layOut(report, namedRows(1));

        EXPECT_EQ(find(model.pages[0], u"Title"_s)->box.x(), c.titleX)
            << c.centred << ' ' << c.shift;
    }
}

TEST(PageSetup, LabelStocksPrintWholeLabelsDownTheBandBetweenTheMargins)
{
    struct Case {
        int left;
        int top;
        int bottom;
        int labelHeight;
        // Whole labels a page holds between the margins on 15840-high paper: 15840 - 720 - 9360 =
        // 5760 holds two 2840 labels; with the top raised to 360, 15840 - 360 - 6100 = 9380 holds
        // three 2920 labels.
        int perPage;
        int printedTop;
    };
    // The 05444 stock's top margin is narrower than a printer prints: its labels start a
    // quarter inch down.
    const Case cases[] = {
        {6300, 720, 9360, 2840, 2, 720},
        {3240, 720, 9360, 2840, 2, 720},
        {6400, 20, 6100, 2920, 3, 360},
        {6300, 720, 720, 2840, 5, 720},
    };
    for (const Case& c : cases) {
        Report report;
        report.margins = {c.left, c.top, 12240 - c.left - 5760, c.bottom};
        Band& label = report.band(BandKind::Detail);
        label.name = u"Section1"_s;
        label.height = c.labelHeight;
        // Kept together, a label never splits across pages, so only whole labels count toward
        // perPage.
        label.keepTogether = true;
        label.items = {field({0, 288, 2590, 240}, u"Name"_s),
                       field({0, 1152, 5040, 1150}, u"Comments"_s)};
        std::vector<std::vector<Value>> rows;
        for (int i = 1; i <= 12; ++i)
            rows.push_back({Value(u"Row "_s + QString::number(i)),
                            Value(QString(u"long comment "_s).repeated(200))});

        const PageModel model =
            ReportLayout::layOut(report, Rows({u"Name"_s, u"Comments"_s}, std::move(rows)));

        ASSERT_EQ(int(model.pages.size()), (12 + c.perPage - 1) / c.perPage) << c.top;
        for (int i = 0; i < 12; ++i) {
            // Label i goes on page i / perPage in slot i % perPage, with its Name 288 into it:
            // with perPage 2 and top 720, i = 3 is page 2's second label, at 720 + 2840 + 288 =
            // 3848.
            const Page& page = model.pages[std::size_t(i / c.perPage)];
            const PageText* name = find(page, u"Row "_s + QString::number(i + 1));
            ASSERT_NE(name, nullptr) << i;
            EXPECT_EQ(name->box.topLeft(),
                      QPoint(c.left, c.printedTop + (i % c.perPage) * c.labelHeight + 288))
                << i;
        }
        // The comments box does not grow: what runs past it is cut off at the box.
        const PageText& comments = model.pages[0].texts[1];
        // texts[1] is the first label's Comments, after its Name; its box stays the item's 5040 by
        // 1150, moved onto the page.
        EXPECT_EQ(comments.box, QRect(c.left, c.printedTop + 1152, 5040, 1150));
        EXPECT_LT(model.pages[0].linesOf(comments).back().rect.top(),
                  comments.box.y() + comments.box.height());
    }
}

TEST(PageSetup, AnImageScalesIntoItsBoxKeepingItsAspectOrStretching)
{
    struct Case {
        QSize image;
        ImageScaling scaling;
        // target: where the picture is drawn inside the box. KeepAspect scales until the longer
        // side fills the box and centres it the other way: 200 x 100 becomes 1000 x 500, 250 down;
        // 50 x 50 is enlarged to fill the box. Stretch fills the box whatever the picture's shape.
        QRectF target;
    };
    // The box is 1000 x 1000 at 1000, 500 in a page with 1440 margins.
    const Case cases[] = {
        {{200, 100}, ImageScaling::KeepAspect, {2440, 1940 + 250, 1000, 500}},
        {{100, 200}, ImageScaling::KeepAspect, {2440 + 250, 1940, 500, 1000}},
        {{50, 50}, ImageScaling::KeepAspect, {2440, 1940, 1000, 1000}},
        {{200, 100}, ImageScaling::Stretch, {2440, 1940, 1000, 1000}},
    };
    for (const Case& c : cases) {
        QImage picture(c.image, QImage::Format_RGB32);
        picture.fill(Qt::red);
        Report report;
        Band& detail = report.band(BandKind::Detail);
        detail.height = 2000;
        // The second image is hidden, so only Image1 reaches the page.
        detail.items = {Item{.kind = Item::Kind::Image,
                             .name = u"Image1"_s,
                             .rect = {1000, 500, 1000, 1000},
                             .image = picture,
                             .scaling = c.scaling},
                        Item{.kind = Item::Kind::Image,
                             .rect = {0, 0, 500, 500},
                             .visible = false,
                             .image = picture}};

        const PageModel model = ReportLayout::layOut(report, Rows({}, {{}}));

        ASSERT_EQ(model.pages[0].images.size(), 1u);
        const PageImage& image = model.pages[0].images[0];
        EXPECT_EQ(image.name, u"Image1"_s);
        EXPECT_EQ(image.box, QRect(2440, 1940, 1000, 1000));
        EXPECT_EQ(image.target, c.target) << c.image.width() << 'x' << c.image.height();
    }
}
