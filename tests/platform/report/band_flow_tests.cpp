/*
 * Tests how ReportLayout::layOut flows detail bands across pages. A keepTogether band moves whole
 * to the next page, while an unkept one splits at a text-line boundary and has its rules cut at
 * the break. A kept band taller than a page still splits without losing a line. Growing text
 * pushes lower items down and stretches growing rules, and an oversized picture is clipped at the
 * page foot. Reports come from framedReport and namedRows, and placeOf reads positions back from
 * the PageModel against the contentTop, firstContentTop and footerTop constants.
 */
#include "platform/report/report_layout.h"

#include "platform/report/report_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tessarine::report;
using namespace tessarine::report::testing;
using tessarine::db::Value;

namespace {

// Page index and top of a found text; both stay -1 when nothing matches.
struct Placed {
    int page = -1;
    int top = -1;
};

// Scans pages in order and returns the first text whose joined lines equal text, also matching the
// item name when one is given; an empty name matches any item.
Placed placeOf(const PageModel& model, const QString& text, const QString& name = {})
{
    for (std::size_t p = 0; p < model.pages.size(); ++p) {
        for (const PageText& t : model.pages[p].texts) {
            if (joined(model.pages[p], t) == text && (name.isEmpty() || t.name == name))
                return {int(p), t.box.y()};
        }
    }
    return {};
}

}

TEST(BandFlow, AKeptBandMovesWholeToTheNextPageAndAnotherSplitsBetweenLines)
{
    // keep and footY set up the band; row4 and foot4 are the expected placements of row 4 and its
    // foot field; cut is how much of the 3000-high band stays on page 1.
    struct Case {
        bool keep;
        int footY;
        Placed row4;
        Placed foot4;
        int cut;
    };
    // Three 3000-high rows fill page 1 to 12160, leaving 1520 for the fourth.
    const Case cases[] = {
        {true, 2600, {1, contentTop}, {1, contentTop + 2600}, 0},
        {false, 2600, {0, firstContentTop + 9000}, {1, contentTop + 2600 - 1520}, 1520},
        // The foot's line straddles the break, so the break moves up to it.
        {false, 1400, {0, firstContentTop + 9000}, {1, contentTop}, 1400},
    };
    // Tracing the cases: kept, row 4 moves to page 2 at contentTop and its foot sits 2600 below.
    // Unkept with the foot at 2600, the break falls 1520 into the band, so the foot lands at
    // contentTop + 1080. Unkept with the foot at 1400, its 300-high line spans 1400 to 1700 across
    // 1520, so the cut moves up to 1400 and the foot opens page 2.
    for (const Case& c : cases) {
        Report report = framedReport();
        Band& detail = report.band(BandKind::Detail);
        detail.height = 3000;
        detail.keepTogether = c.keep;
        detail.items.push_back(Item{.kind = Item::Kind::Field,
                                    .name = u"foot"_s,
                                    .rect = {0, c.footY, 4000, 300},
                                    .column = u"Name"_s});
        // A vertical rule the full band height at x 5000, which appears at 6440 after the 1440
        // left offset.
        detail.items.push_back(Item{.kind = Item::Kind::Rule, .rect = {5000, 0, 0, 3000}});

        // Six rows: three fill page 1, and the fourth meets the break.
        const PageModel model = ReportLayout::layOut(report, namedRows(6));

        const Placed row4 = placeOf(model, u"Row 4"_s);
        // row4 takes the first text reading Row 4 in page order; foot4 picks out the foot field by
        // its name.
        const Placed foot4 = placeOf(model, u"Row 4"_s, u"foot"_s);
        EXPECT_EQ(std::pair(row4.page, row4.top), std::pair(c.row4.page, c.row4.top))
            << c.keep << c.footY;
        EXPECT_EQ(std::pair(foot4.page, foot4.top), std::pair(c.foot4.page, c.foot4.top))
            << c.keep << c.footY;
        // Only an unkept band is cut: page 1's last rule runs from the row top down by cut, and
        // page 2's first rule carries the remaining 3000 - cut, e.g. 1480 when the cut is 1520.
        if (!c.keep) {
            // The rule is cut at the break and goes on at the top of the next page.
            EXPECT_EQ(model.pages[0].rules.back(), QLine(6440, row4.top, 6440, row4.top + c.cut))
                << c.footY;
            EXPECT_EQ(model.pages[1].rules.front(),
                      QLine(6440, contentTop, 6440, contentTop + 3000 - c.cut))
                << c.footY;
        }
    }
}

TEST(BandFlow, ABandWhoseRestIsEmptyEndsOnItsPageInsteadOfOpeningAnother)
{
    Report report = framedReport();
    report.band(BandKind::Detail).height = 3000;
    report.band(BandKind::Detail).keepTogether = false;

    // Five unkept 3000-high rows: the test expects the part of row 4 past the break to hold
    // nothing, so no continuation opens. Row 5 then starts at the top of page 2, and there are
    // just two pages.
    const PageModel model = ReportLayout::layOut(report, namedRows(5));

    ASSERT_EQ(model.pages.size(), 2u);
    EXPECT_EQ(placeOf(model, u"Row 4"_s).page, 0);
    EXPECT_EQ(placeOf(model, u"Row 5"_s).top, contentTop);
}

TEST(BandFlow, AKeptBandTallerThanAPageSplitsWithoutLosingALine)
{
    Report report = framedReport();
    Band& detail = report.band(BandKind::Detail);
    detail.keepTogether = true;
    // A growing field above a fixed label: the label must follow wherever the grown text ends.
    detail.items = {Item{.kind = Item::Kind::Field,
                         .rect = {0, 0, 4000, 240},
                         .column = u"Name"_s,
                         .grows = true},
                    label({0, 300, 4000, 240}, u"Below"_s)};
    // One hundred numbered lines joined with newlines, repeated in two rows, so the kept band is
    // far taller than a page.
    QStringList lines;
    for (int i = 1; i <= 100; ++i)
        lines.append(u"line "_s + QString::number(i));
    const Rows rows({u"Name"_s}, {{Value(lines.join(u'\n'))}, {Value(lines.join(u'\n'))}});

    const PageModel model = ReportLayout::layOut(report, rows);

    QStringList printed;
    double firstRowEnd = 0;
    // Collects every printed "line n" across all pages, checking that each lies between its page's
    // content top and footerTop.
    for (std::size_t p = 0; p < model.pages.size(); ++p) {
        for (const PageText& t : model.pages[p].texts) {
            for (const TextLine& l : model.pages[p].linesOf(t)) {
                const QString text = model.pages[p].textOf(l).toString();
                if (!text.startsWith(u"line "))
                    continue;
                printed.append(text);
                EXPECT_GE(l.rect.top(), p == 0 ? firstContentTop : contentTop)
                    << text.toStdString();
                EXPECT_LE(l.rect.bottom(), footerTop) << text.toStdString();
                // The zero guard keeps the first occurrence, the first row's last line, and not
                // the second row's.
                if (text == u"line 100" && firstRowEnd == 0)
                    firstRowEnd = l.rect.bottom();
            }
        }
    }
    // All 200 lines appear once and in order, so no line is dropped or repeated at a page break.
    EXPECT_EQ(printed, lines + lines);
    // The first row's Below follows its last line, on the page where that line went.
    const Placed below = placeOf(model, u"Below"_s);
    // The first row's lines run onto page 2, so its Below label is expected there, below the last
    // line.
    ASSERT_EQ(below.page, 1);
    EXPECT_GE(below.top, firstRowEnd);
}

TEST(BandFlow, GrowingTextPushesTheItemsBelowItAndStretchesItsBand)
{
    Report report;
    report.margins = printableMargins;
    const int m = printableMargin;
    Band& detail = report.band(BandKind::Detail);
    detail.height = 600;
    // Items around a growing notes field: Beside starts at y 100, inside the field's 0..240 span,
    // so it keeps its offset. Below starts at 300, past the field's bottom, so it is pushed. A
    // horizontal rule lies on the band bottom at 600. Of the two vertical rules, only the one at
    // 9000 grows. The fixed field shows the same column in a 240-high box.
    detail.items = {Item{.kind = Item::Kind::Field,
                         .name = u"notes"_s,
                         .rect = {0, 0, 2000, 240},
                         .column = u"Notes"_s,
                         .grows = true},
                    label({3000, 100, 2000, 240}, u"Beside"_s),
                    label({0, 300, 2000, 240}, u"Below"_s),
                    Item{.kind = Item::Kind::Rule, .rect = {0, 600, 5000, 0}},
                    Item{.kind = Item::Kind::Rule, .rect = {9000, 0, 0, 600}, .grows = true},
                    Item{.kind = Item::Kind::Rule, .rect = {9500, 0, 0, 600}},
                    Item{.kind = Item::Kind::Field,
                         .name = u"fixed"_s,
                         .rect = {6000, 0, 2000, 240},
                         .column = u"Notes"_s}};
    const QString words =
        u"one two three four five six seven eight nine ten eleven twelve thirteen"_s;
    // Three rows: words long enough to wrap, a CRLF value that gives two lines, and a short value
    // that fits in one.
    const PageModel model = ReportLayout::layOut(
        report,
        Rows({u"Notes"_s}, {{Value(words)}, {Value(u"first\r\nsecond"_s)}, {Value(u"short"_s)}}));

    const Page& page = model.pages[0];
    const std::vector<PageText>& texts = page.texts;
    // Returns the index-th text with the given item name in page order; at throws if there are
    // fewer.
    const auto named = [&texts](const QString& name, int index) {
        std::vector<const PageText*> found;
        for (const PageText& t : texts) {
            if (t.name == name)
                found.push_back(&t);
        }
        return found.at(std::size_t(index));
    };
    // Tops of every text on the page that reads text, in page order.
    const auto all = [&page](const QString& text) {
        std::vector<int> tops;
        for (const PageText& t : page.texts) {
            if (joined(page, t) == text)
                tops.push_back(t.box.y());
        }
        return tops;
    };

    const PageText* notes = named(u"notes"_s, 0);
    ASSERT_GE(notes->lineCount, 3u);
    // Rejoining the wrapped lines with spaces gives back the words, so wrapping only breaks
    // between words.
    EXPECT_EQ(joined(page, *notes).split(u'\n').join(u' '), words);
    EXPECT_EQ(joined(page, *named(u"notes"_s, 1)), u"first\nsecond"_s);
    std::vector<int> rowTops;
    std::vector<int> belowTops;
    std::vector<int> besideTops;
    // rowTop is the expected top of each row, starting at the margin.
    int rowTop = m;
    for (int row = 0; row < 3; ++row) {
        const PageText* grown = named(u"notes"_s, row);
        ASSERT_EQ(grown->box.y(), rowTop) << row;
        // The grown box spans from the row top to its last line's bottom rounded up, but never
        // less than its designed 240. For example, lines ending at rowTop + 700 give height 700
        // and growth 460, Below at rowTop + 760, and the next row at rowTop + 1060.
        const int height = int(std::ceil(page.linesOf(*grown).back().rect.bottom())) - rowTop;
        EXPECT_EQ(grown->box.height(), std::max(height, 240)) << row;
        const int growth = grown->box.height() - 240;
        belowTops.push_back(rowTop + 300 + growth);
        besideTops.push_back(rowTop + 100);
        rowTop += 600 + growth;
    }
    EXPECT_EQ(all(u"Below"_s), belowTops);
    EXPECT_EQ(all(u"Beside"_s), besideTops);
    const int secondRow = named(u"notes"_s, 1)->box.y();
    const std::vector<QLine>& rules = model.pages[0].rules;
    ASSERT_GE(rules.size(), 3u);
    // The growing rule at 9000 stretches down to the second row's top, while the fixed rule at
    // 9500 keeps 600. The band-bottom rule is pushed down to the second row's top.
    EXPECT_EQ(rules[0], QLine(9000 + m, m, 9000 + m, secondRow))
        << "a growing rule stretches with its band";
    EXPECT_EQ(rules[1], QLine(9500 + m, m, 9500 + m, 600 + m));
    EXPECT_EQ(rules[2], QLine(m, secondRow, 5000 + m, secondRow));

    // The fixed field keeps its 240-high box, shows fewer lines than the grown one, and starts
    // every line inside the box.
    const PageText* fixed = named(u"fixed"_s, 0);
    EXPECT_EQ(fixed->box, QRect(6000 + m, m, 2000, 240));
    EXPECT_LT(fixed->lineCount, notes->lineCount);
    for (const TextLine& l : page.linesOf(*fixed))
        EXPECT_LT(l.rect.top(), 240 + m);
}

TEST(BandFlow, APictureTallerThanAPageIsCutAtThePageFoot)
{
    // A 10 by 40 picture is stretched into a 5000 by 20000 item in a 20000-high band, taller than
    // any page.
    QImage picture(10, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    Report report = framedReport();
    Band& detail = report.band(BandKind::Detail);
    detail.height = 20000;
    detail.items = {Item{.kind = Item::Kind::Image, .rect = {0, 0, 5000, 20000}, .image = picture}};
    // The footer band is emptied so that it adds nothing after the rows.
    report.band(BandKind::ReportFooter) = Band{};

    const PageModel model = ReportLayout::layOut(report, namedRows(2));

    // Two rows give two pages, each with one picture clipped from its content top to footerTop.
    // The part of each band past the foot does not open another page.
    ASSERT_EQ(model.pages.size(), 2u);
    for (std::size_t p = 0; p < 2; ++p) {
        const int top = p == 0 ? firstContentTop : contentTop;
        ASSERT_EQ(model.pages[p].images.size(), 1u) << p;
        EXPECT_EQ(model.pages[p].images[0].box, QRect(1440, top, 5000, footerTop - top)) << p;
    }
}
