/*
 * Tests ReportLayout::layOut, which turns a Report's bands and a Rows table into a PageModel of
 * pages with placed texts. The framed-report tests follow detail rows as they flow over pages
 * between headers and footers; the others cover page and date codes, footer totals, field
 * formatting, condensing of over-wide text and the input layOut refuses. Positions are checked
 * against the fixture's footerTop, firstContentTop and contentTop.
 */
#include "platform/report/report_layout.h"

#include "platform/db/db_error.h"
#include "platform/report/report_fixture.h"
#include "platform/text/regional.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tessarine::report;
using namespace tessarine::report::testing;
using tessarine::db::Value;

namespace {

// The y of the first text reading text, or -1 when none does, so a missing text fails with a plain
// value.
int topOf(const Page& page, const QString& text)
{
    const PageText* t = find(page, text);
    return t ? t->box.y() : -1;
}

QStringList rowNames(int first, int last)
{
    QStringList names;
    for (int i = first; i <= last; ++i)
        names.append(u"Row "_s + QString::number(i));
    return names;
}

QStringList detailTexts(const Page& page)
{
    QStringList texts = textsOf(page);
    texts.removeIf([](const QString& t) { return !t.startsWith(u"Row "); });
    return texts;
}

}

TEST(ReportLayout, DetailRowsFlowOverPagesFramedByHeadersAndFooters)
{
    // Page one fits (13680 - 3160) / 1000 = 10 whole rows and later pages (13680 - 2160) / 1000 =
    // 11, so 25 rows split 10, 11 and 4.
    const PageModel model = ReportLayout::layOut(framedReport(), namedRows(25));

    ASSERT_EQ(model.pages.size(), 3u);
    EXPECT_EQ(detailTexts(model.pages[0]), rowNames(1, 10));
    EXPECT_EQ(detailTexts(model.pages[1]), rowNames(11, 21));
    EXPECT_EQ(detailTexts(model.pages[2]), rowNames(22, 25));
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(topOf(model.pages[0], u"Row "_s + QString::number(row + 1)),
                  firstContentTop + row * 1000);
    EXPECT_EQ(topOf(model.pages[1], u"Row 11"_s), contentTop);

    EXPECT_EQ(topOf(model.pages[0], u"Title"_s), 1440);
    EXPECT_EQ(topOf(model.pages[0], u"Heads"_s), 1440 + 1000);
    for (std::size_t p = 0; p < model.pages.size(); ++p) {
        const Page& page = model.pages[p];
        // The report header prints only on the first page, the report footer only on the last, and
        // the page header on every page.
        EXPECT_EQ(textsOf(page).count(u"Title"_s), p == 0 ? 1 : 0) << p;
        EXPECT_EQ(textsOf(page).count(u"End"_s), p == 2 ? 1 : 0) << p;
        EXPECT_EQ(textsOf(page).count(u"Heads"_s), 1) << p;
        if (p > 0) {
            EXPECT_EQ(topOf(page, u"Heads"_s), 1440) << p;
        }
        // The footer label sits 100 into the footer, with %p and %P replaced by the page number
        // and the page count.
        EXPECT_EQ(topOf(page, u"Page "_s + QString::number(p + 1) + u" of 3"_s), footerTop + 100)
            << p;
    }
    // The report footer follows the last row directly: 2160 + 4 x 1000.
    EXPECT_EQ(topOf(model.pages[2], u"End"_s), contentTop + 4 * 1000);
}

TEST(ReportLayout, AReportWithoutRowsIsOnePageWithItsHeadersAndFooters)
{
    const PageModel model = ReportLayout::layOut(framedReport(), namedRows(0));

    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_EQ(textsOf(model.pages[0]),
              (QStringList{u"Title"_s, u"Heads"_s, u"End"_s, u"Page 1 of 1"_s}));
    // With no rows the report footer takes the first row's place, right under the headers.
    EXPECT_EQ(topOf(model.pages[0], u"End"_s), firstContentTop);
}

TEST(ReportLayout, PageCodesAreFilledInOnceThePageCountIsKnownAndOnlyInCaptions)
{
    Report report = framedReport();
    report.band(BandKind::PageHeader)
        .items.push_back(label({5000, 0, 2000, 300}, u"%P pages"_s, Align::Centre));
    const PageModel model =
        ReportLayout::layOut(report, Rows({u"Name"_s}, {{Value(u"%p of %P"_s)}}));

    ASSERT_EQ(model.pages.size(), 1u);
    const PageText* footer = find(model.pages[0], u"Page 1 of 1"_s);
    ASSERT_NE(footer, nullptr);
    // The right-aligned footer text ends at its box's right edge, 1440 + 6000 + 3000 = 10440,
    // measured after the codes are replaced.
    EXPECT_NEAR(model.pages[0].linesOf(*footer)[0].rect.right(), 1440 + 6000 + 3000, 0.5);
    const PageText* header = find(model.pages[0], u"1 pages"_s);
    ASSERT_NE(header, nullptr);
    // The centred header text is centred on its box, 1440 + 5000 + 1000 = 7440.
    EXPECT_NEAR(model.pages[0].linesOf(*header)[0].rect.center().x(), 1440 + 5000 + 1000, 0.5);
    // The same codes in a data value print as they stand: only captions are filled in.
    EXPECT_NE(find(model.pages[0], u"%p of %P"_s), nullptr);

    // 120 rows fill page one with 10 and ten more pages with 11 each, the last still with room for
    // the 500-high report footer: 11 pages, and page 10 already shows the final count.
    const PageModel many = ReportLayout::layOut(report, namedRows(120));
    ASSERT_EQ(many.pages.size(), 11u);
    EXPECT_NE(find(many.pages[9], u"Page 10 of 11"_s), nullptr);
    EXPECT_NE(find(many.pages[9], u"11 pages"_s), nullptr);
}

TEST(ReportLayout, TheDateCodeShowsTheLongDate)
{
    // The locale fixes the long date's form and is cleared at the end; the print date is passed to
    // layOut, so the text is fixed.
    tessarine::text::Regional::setLocaleForTesting(u"en_US"_s);
    Report report;
    report.band(BandKind::ReportHeader).height = 300;
    report.band(BandKind::ReportHeader).items.push_back(label({0, 0, 6000, 300}, u"Printed %D"_s));

    const PageModel model = ReportLayout::layOut(report, Rows(), QDate(2005, 4, 30));

    EXPECT_EQ(textsOf(model.pages[0]), QStringList{u"Printed Saturday, April 30, 2005"_s});
    tessarine::text::Regional::setLocaleForTesting({});
}

TEST(ReportLayout, FooterTotalsSumAndCountLeavingNullsOut)
{
    Report report;
    Band& footer = report.band(BandKind::ReportFooter);
    footer.height = 600;
    const auto total = [](int x, Aggregate aggregate, const QString& column) {
        return Item{
            .kind = Item::Kind::Total,
            .rect = {x, 0, 1500, 300},
            .column = column,
            .aggregate = aggregate,
            .format = [](const Value& v) -> QString { return u"<"_s + v.toString() + u'>'; }};
    };
    // The totals name columns in another case than the rows ("manufacturer"), so the lookup
    // ignores case.
    footer.items = {total(0, Aggregate::Sum, u"purchPrice"_s),
                    total(2000, Aggregate::Count, u"manufacturer"_s),
                    total(4000, Aggregate::Count, u"Comments"_s)};
    const QStringList columns{u"Manufacturer"_s, u"purchPrice"_s, u"Comments"_s};

    const PageModel model = ReportLayout::layOut(report,
                                                 Rows(columns,
                                                      {{Value(u"Colt"_s), Value(100.0), Value()},
                                                       {Value(), Value(), Value()},
                                                       {Value(u""_s), Value(50.25), Value()}}));
    // Sum leaves the null out: 100 + 50.25 = 150.25. Count takes non-null values, the empty string
    // included: 2. An all-null column counts 0, as every total does with no rows; a text in the
    // summed column throws.
    EXPECT_EQ(textsOf(model.pages[0]), (QStringList{u"<150.25>"_s, u"<2>"_s, u"<0>"_s}));

    const PageModel empty = ReportLayout::layOut(report, Rows(columns, {}));
    EXPECT_EQ(textsOf(empty.pages[0]), (QStringList{u"<0>"_s, u"<0>"_s, u"<0>"_s}));

    EXPECT_THROW(ReportLayout::layOut(
                     report, Rows(columns, {{Value(u"Colt"_s), Value(u"many"_s), Value()}})),
                 tessarine::db::DbError);
}

TEST(ReportLayout, FieldsPrintThroughTheirFormatHookOrElseInTheGeneralTextForm)
{
    std::vector<Value> seen;
    Report report;
    Band& detail = report.band(BandKind::Detail);
    detail.height = 300;
    detail.items = {Item{.kind = Item::Kind::Field,
                         .rect = {0, 0, 2000, 300},
                         .column = u"RecDate"_s,
                         .format = [&seen](const Value& v) -> QString {
                             // Records each value handed to the hook, nulls included.
                             seen.push_back(v);
                             return v.isNull() ? u"N/A"_s : u'[' + v.toString() + u']';
                         }},
                    field({3000, 0, 3000, 300}, u"RecDate"_s)};
    const Value withTime(QDateTime(QDate(2004, 7, 2), QTime(14, 30)));
    const PageModel model = ReportLayout::layOut(
        report, Rows({u"RecDate"_s}, {{withTime}, {Value()}, {Value(125.5)}, {Value(true)}}));

    EXPECT_EQ(seen, (std::vector<Value>{withTime, Value(), Value(125.5), Value(true)}));
    // Per row the hook's text comes first, then the plain field's; the null row gives only "N/A",
    // since the plain field prints no text for null. Dates, numbers and booleans print as 7/2/2004
    // 2:30:00 PM, 125.5 and True.
    EXPECT_EQ(textsOf(model.pages[0]),
              (QStringList{u"[7/2/2004 2:30:00 PM]"_s, u"7/2/2004 2:30:00 PM"_s, u"N/A"_s,
                           u"[125.5]"_s, u"125.5"_s, u"[True]"_s, u"True"_s}));
}

TEST(ReportLayout, ATextTooWideForItsBoxIsCondensedToItsWidthOnOneLine)
{
    Report report;
    report.margins = printableMargins;
    Band& detail = report.band(BandKind::Detail);
    detail.height = 600;
    // From 1000 to 1600 twips across the paper.
    Item date = field({1000 - printableMargin, 0, 600, 600}, u"Text"_s);
    date.align = Align::Centre;
    // A text wider than the box is drawn narrower, condensed under 1, to fit on one line.
    date.condensesToFit = true;
    detail.items = {date};
    struct Case {
        QString text;
        QString printed;
        bool condensed;
    };
    const Case cases[] = {
        {u"11/20/2011"_s, u"11/20/2011"_s, true},
        {u"7"_s, u"7"_s, false},
        // A date of several words stays on one line too.
        {u"Wednesday, 11/20 2011"_s, u"Wednesday, 11/20 2011"_s, true},
        // A line break is the text's own.
        {u"11/20\n2011"_s, u"11/20\n2011"_s, false},
    };
    std::vector<std::vector<Value>> rows;
    for (const Case& c : cases)
        rows.push_back({Value(c.text)});

    const PageModel model = ReportLayout::layOut(report, Rows({u"Text"_s}, std::move(rows)));

    const Page& page = model.pages.at(0);
    ASSERT_EQ(page.texts.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const PageText& t = page.texts[i];
        EXPECT_EQ(joined(page, t), c.printed);
        // "7" fits as it is, and a text with its own line break is not condensed.
        EXPECT_EQ(t.condensed < 1, c.condensed) << c.text.toStdString();
        for (const TextLine& l : page.linesOf(t)) {
            // Every line stays within the box's 1000 to 1600, a thousandth allowed for rounding.
            EXPECT_GE(l.rect.left(), 1000) << c.text.toStdString();
            EXPECT_LE(l.rect.right(), 1600.001) << c.text.toStdString();
        }
    }
    // Clear of rules on the box's edges.
    EXPECT_GT(page.linesOf(page.texts[0])[0].rect.left(), 1000);
    EXPECT_LT(page.linesOf(page.texts[0])[0].rect.right(), 1600);
}

TEST(ReportLayout, UnknownColumnsAndHeadersThatFillThePageAreRefused)
{
    Report unknown = framedReport();
    unknown.band(BandKind::Detail).items.push_back(field({0, 0, 100, 100}, u"Missing"_s));
    // A field naming a column the rows lack is refused.
    EXPECT_THROW(ReportLayout::layOut(unknown, namedRows(1)), std::invalid_argument);

    struct Case {
        int reportHeader;
        int pageHeader;
        bool refused;
    };
    // The framed report's body is 12960 high with a 720 page footer.
    for (const Case c : {Case{11520, 720, false}, Case{11521, 720, true}, Case{0, 12240, true}}) {
        // The body less the footer leaves 12240. Headers of 11520 + 720 fill page one exactly and
        // are accepted, the rows going to page two; one twip more is refused, as is a 12240 page
        // header, which leaves no room for rows on any page.
        Report report = framedReport();
        report.band(BandKind::ReportHeader).height = c.reportHeader;
        report.band(BandKind::PageHeader).height = c.pageHeader;
        if (c.refused)
            EXPECT_THROW(ReportLayout::layOut(report, namedRows(3)), std::invalid_argument)
                << c.reportHeader;
        else
            EXPECT_EQ(ReportLayout::layOut(report, namedRows(3)).pages.size(), 2u)
                << c.reportHeader;
    }
}
