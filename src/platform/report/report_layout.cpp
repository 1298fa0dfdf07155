/*
 * Turns a report and its rows into a page model. BandLayout prepares each band's items once, then
 * lays the band out per row into a LaidBand; Flow pours those bands down pages, splitting them
 * between lines or moving them whole. ReportLayout::layOut lays out the report header, page header
 * and page footer once with Null fields, lays out and places each detail row through one reused
 * LaidBand, then does the same for the report footer. Captions holding %p or %P keep the codes
 * until Flow::finish knows the page count and rewrites those lines. All measures are in twips, and
 * one TextShaper is shared, so font faces are indexed once and passed to the model.
 */
#include "platform/report/report_layout.h"

#include "platform/report/text_shaper.h"
#include "platform/text/regional.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <span>
#include <stdexcept>
#include <type_traits>

namespace tessarine::report {

namespace {

// Replaced in Flow::finish by the page's 1-based number; pageCountCode is replaced by the number
// of pages.
const QString pageCode = QStringLiteral("%p");
// A condensed text keeps this clear of each side of its box, and so of rules drawn on its edges.
constexpr int condensedInset = 20;
const QString pageCountCode = QStringLiteral("%P");

bool isText(Item::Kind kind)
{
    return kind == Item::Kind::Label || kind == Item::Kind::Field || kind == Item::Kind::Total;
}

struct LaidText {
    PageText text;
    // Marks a caption whose lines Flow::finish must rewrite once the page count is known.
    bool pageCodes = false;
};

// One band as laid out for one row, in twips from the band's top-left corner. Its texts'
// lines are its own lines, their characters in its own printed text; it is laid out again for
// every row in the room of the last.
struct LaidBand {
    // The band's height for this row, at least its design height and more when growing texts push
    // it down.
    int height = 0;
    std::vector<PageBox> boxes;
    std::vector<PageImage> images;
    std::vector<LaidText> texts;
    std::vector<TextLine> lines;
    QString printed;
    std::vector<QLine> rules;

    // The text must belong to this band, since its firstLine and lineCount index this band's
    // lines.
    std::span<const TextLine> linesOf(const PageText& text) const
    {
        return {lines.data() + text.firstLine, text.lineCount};
    }

    void clear()
    {
        height = 0;
        boxes.clear();
        images.clear();
        texts.clear();
        lines.clear();
        // Unlike clear(), keeps its room for the next row.
        printed.truncate(0);
        rules.clear();
    }
};

db::Value total(const Rows& rows, int column, Aggregate aggregate)
{
    // Null values are skipped: 2, Null and 3.5 count as 2 and sum to 5.5. Any other aggregate gets
    // the sum, and no rows give 0.
    if (aggregate == Aggregate::Count) {
        qint64 count = 0;
        for (int r = 0; r < rows.rowCount(); ++r)
            count += rows.value(r, column).isNull() ? 0 : 1;
        return count;
    }
    double sum = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const db::Value& v = rows.value(r, column);
        if (!v.isNull())
            sum += v.toDouble();
    }
    return sum;
}

QString formatted(const Item& item, const db::Value& value)
{
    return item.format ? item.format(value) : value.toString();
}

QRectF fitted(const QImage& image, const QRect& box, ImageScaling scaling)
{
    // Otherwise the image is scaled evenly and centred: 400 by 200 in a 1000 by 1000 box scales by
    // 2.5 to 1000 by 500, 250 down from the box's top.
    if (scaling == ImageScaling::Stretch)
        return QRectF(box);
    const double scale =
        std::min(double(box.width()) / image.width(), double(box.height()) / image.height());
    const double width = image.width() * scale;
    const double height = image.height() * scale;
    return QRectF(box.x() + (box.width() - width) / 2, box.y() + (box.height() - height) / 2, width,
                  height);
}

// Where the bands' left edge stands on the paper: at the left margin, or for a centred report
// so that its items, from the leftmost to the rightmost, are in the middle between the margins.
int bandsLeft(const Report& report)
{
    const QMargins margins = report.printedMargins();
    if (!report.centred)
        return margins.left();
    // With no items at all the bounds stay crossed, which the next test catches.
    int left = INT_MAX;
    int right = INT_MIN;
    for (const Band& band : report.bands) {
        for (const Item& item : band.items) {
            left = std::min(left, item.rect.x());
            right = std::max(right, item.rect.x() + item.rect.width());
        }
    }
    if (left > right)
        return margins.left();
    const int room = report.paperSize().width() - margins.left() - margins.right();
    // Flow adds this to every item's x. For example, with 1440 margins on letter paper the room is
    // 9360; items spanning 0 to 7200 leave 2160, so the bands start at 1440 + 1080 = 2520.
    return margins.left() + std::max(0, room - (right - left)) / 2 - left;
}

// A band's items prepared once per report: only fields read anything of the row, so
// everything else is shaped here and copied for each row.
class BandLayout {
public:
    BandLayout(const Band& band, const Report& report, const Rows& rows, const QDate& today,
               TextShaper& shaper);

    bool keepTogether() const { return m_band.keepTogether; }
    // Lays the band out for a row of rows, or with Null fields when rows is null.
    void layOut(LaidBand& out, const Rows* rows, int row);

private:
    // Per-item work done once per report. face indexes the shaper's fonts, column is -1 except for
    // fields and totals, lines and printed hold a label's or total's shaped text, and imageTarget
    // is the picture's place in band coordinates.
    struct Prepared {
        const Item* item = nullptr;
        int face = 0;
        int column = -1;
        std::vector<TextLine> lines;
        QString printed;
        float condensed = 1;
        bool pageCodes = false;
        QRectF imageTarget;
        // Growing items placed earlier whose foot is at or above this item's top.
        std::vector<int> growersAbove;
    };

    // Appends the lines of an item's text; returns how far it is condensed across.
    float shapeText(const Item& item, int face, const QString& text, int width,
                    std::vector<TextLine>& lines, QString& printed);

    const Band& m_band;
    TextShaper& m_shaper;
    std::vector<Prepared> m_items;
    // Indexed like m_items: each item's downward shift and own growth for the current row, read by
    // later items through growersAbove.
    std::vector<int> m_shift;
    std::vector<int> m_growth;
    // Rules and boxes of this row that get as much taller as the band.
    std::vector<std::size_t> m_stretchedRules;
    std::vector<std::size_t> m_stretchedBoxes;
    // Rules kept at the band's foot move down by the band's growth, but do not stretch.
    std::vector<std::size_t> m_footRules;
};

BandLayout::BandLayout(const Band& band, const Report& report, const Rows& rows, const QDate& today,
                       TextShaper& shaper)
    : m_band(band)
    , m_shaper(shaper)
{
    std::vector<const Item*> items;
    for (const Item& item : band.items) {
        // Hidden items take no part, nor do they push anything down.
        if (item.visible)
            items.push_back(&item);
    }
    // Top to bottom, so an item is laid out after every item that can push it down.
    std::stable_sort(items.begin(), items.end(), [](const Item* a, const Item* b) {
        return std::pair(a->rect.y(), a->rect.y() + a->rect.height())
            < std::pair(b->rect.y(), b->rect.y() + b->rect.height());
    });
    // Formatted once, in the regional locale's long format, for the %D code of labels.
    const QString date = text::Regional::locale().toString(today, QLocale::LongFormat);
    for (const Item* item : items) {
        Prepared p;
        p.item = item;
        p.face = shaper.faceIndex(item->font.value_or(report.font));
        if (item->kind == Item::Kind::Field || item->kind == Item::Kind::Total) {
            p.column = rows.columnIndex(item->column);
            // A missing column throws here, before any page is laid out.
            if (p.column < 0)
                throw std::invalid_argument("report " + report.name.toStdString() + " names column "
                                            + item->column.toStdString() + ", which its rows lack");
        }
        if (item->kind == Item::Kind::Label) {
            QString caption = item->text;
            caption.replace(QStringLiteral("%D"), date);
            // %D is filled in now, while %p and %P stay for Flow::finish to replace.
            p.pageCodes = caption.contains(pageCode) || caption.contains(pageCountCode);
            p.condensed = shapeText(*item, p.face, caption, item->rect.width(), p.lines, p.printed);
        } else if (item->kind == Item::Kind::Total) {
            p.condensed =
                shapeText(*item, p.face, formatted(*item, total(rows, p.column, item->aggregate)),
                          item->rect.width(), p.lines, p.printed);
        } else if (item->kind == Item::Kind::Image && !item->image.isNull()) {
            p.imageTarget = fitted(item->image, item->rect, item->scaling);
        }
        for (int g = 0; g < int(m_items.size()); ++g) {
            const Item& earlier = *m_items[g].item;
            // Only growing texts whose foot is at or above this item's top can push it: a grower
            // from 0 to 200 pushes an item at 200, but not one at 150.
            if (earlier.grows && isText(earlier.kind)
                && earlier.rect.y() + earlier.rect.height() <= item->rect.y())
                p.growersAbove.push_back(g);
        }
        m_items.push_back(std::move(p));
    }
    m_shift.resize(m_items.size());
    m_growth.resize(m_items.size());
}

float BandLayout::shapeText(const Item& item, int face, const QString& text, int width,
                            std::vector<TextLine>& lines, QString& printed)
{
    // Only one-line text condenses. Text wider than its box is shaped as a single line and
    // squeezed into the box less the insets: a 2000 wide box leaves 1960, so a natural advance of
    // 2450 gives 0.8.
    if (item.condensesToFit && !text.contains(u'\r') && !text.contains(u'\n')) {
        const double natural = m_shaper.advance(text, face);
        const int room = width - 2 * condensedInset;
        if (natural > width && room > 0) {
            m_shaper.shape(text, face, INT_MAX, Align::Left, lines, printed);
            lines.back().rect = QRectF(condensedInset, 0, room, lines.back().rect.height());
            return float(room / natural);
        }
    }
    // All other text wraps at the box width with the item's alignment.
    m_shaper.shape(text, face, width, item.align, lines, printed);
    return 1;
}

void BandLayout::layOut(LaidBand& out, const Rows* rows, int row)
{
    // Stands in for every field when there is no row.
    static const db::Value null;
    out.clear();
    // The per-row index lists start empty for each row.
    m_stretchedRules.clear();
    m_footRules.clear();
    m_stretchedBoxes.clear();
    int height = m_band.height;
    for (int i = 0; i < int(m_items.size()); ++i) {
        const Prepared& p = m_items[i];
        const Item& item = *p.item;
        int shift = 0;
        // For example, grower A from 0 to 200 grows by 150, so B at 300 shifts by 150; if B also
        // grows by 100, an item under B shifts by 250.
        for (const int g : p.growersAbove)
            shift = std::max(shift, m_shift[g] + m_growth[g]);
        m_shift[i] = shift;
        m_growth[i] = 0;
        QRect rect = item.rect.translated(0, shift);
        switch (item.kind) {
        case Item::Kind::Label:
        case Item::Kind::Field:
        case Item::Kind::Total: {
            const auto first = std::ptrdiff_t(out.lines.size());
            float condensed = p.condensed;
            // Fields are shaped for each row; labels and totals copy their prepared lines into
            // this band's printed text.
            if (item.kind == Item::Kind::Field)
                condensed = shapeText(item, p.face,
                                      formatted(item, rows ? rows->value(row, p.column) : null),
                                      rect.width(), out.lines, out.printed);
            else
                for (const TextLine& l : p.lines)
                    appendLine(out.lines, out.printed, l.textIn(p.printed), l.rect, l.ascent);
            const auto lines = out.lines.begin() + first;
            if (item.grows && lines != out.lines.end()) {
                // Lines are still relative to the box here, so the last line's bottom is the
                // height the text needs. In a 300 high band, an item at 100 with a height of 100
                // whose lines end at 250 grows by 150 and makes the band 350.
                const int needed = int(std::ceil(out.lines.back().rect.bottom()));
                if (needed > rect.height()) {
                    m_growth[i] = needed - rect.height();
                    rect.setHeight(needed);
                }
                height = std::max(height,
                                  std::max(m_band.height, item.rect.y() + item.rect.height())
                                      + shift + m_growth[i]);
            } else {
                const int boxHeight = rect.height();
                // A box that cannot grow drops lines starting at or below its bottom; a line cut
                // off partway is kept.
                out.lines.erase(std::remove_if(lines, out.lines.end(),
                                               [boxHeight](const TextLine& l) {
                                                   return l.rect.top() >= boxHeight;
                                               }),
                                out.lines.end());
            }
            const auto count = std::uint32_t(std::ptrdiff_t(out.lines.size()) - first);
            // An empty text leaves no PageText, so every stored text has at least one line.
            if (count == 0)
                break;
            // Lines move from box coordinates into band coordinates.
            for (auto l = out.lines.begin() + first; l != out.lines.end(); ++l)
                l->rect.translate(rect.topLeft());
            out.texts.push_back({PageText{item.name, rect, std::uint16_t(p.face), item.align,
                                          std::uint32_t(first), count, condensed},
                                 p.pageCodes});
            break;
        }
        case Item::Kind::Rule:
            if (item.grows)
                m_stretchedRules.push_back(out.rules.size());
            else if (item.keepsToFoot)
                m_footRules.push_back(out.rules.size());
            // A rule runs from one corner of its rect to the opposite corner.
            out.rules.emplace_back(rect.x(), rect.y(), rect.x() + rect.width(),
                                   rect.y() + rect.height());
            break;
        case Item::Kind::Box:
            if (item.grows)
                m_stretchedBoxes.push_back(out.boxes.size());
            out.boxes.push_back({rect, item.fill});
            break;
        case Item::Kind::Image:
            if (!item.image.isNull())
                out.images.push_back(
                    {item.name, rect, p.imageTarget.translated(0, shift), item.image});
            break;
        }
    }
    // Applied after every item, because growth is known only once all growing texts are laid out.
    const int bandGrowth = height - m_band.height;
    for (const std::size_t r : m_stretchedRules)
        out.rules[r].setP2(out.rules[r].p2() + QPoint(0, bandGrowth));
    for (const std::size_t r : m_footRules)
        out.rules[r].translate(0, bandGrowth);
    for (const std::size_t b : m_stretchedBoxes)
        out.boxes[b].rect.setHeight(out.boxes[b].rect.height() + bandGrowth);
    out.height = height;
}

// Pours laid-out bands down the pages. A band that does not fit in the room left is split
// between lines and pictures, or moved whole to the next page when it is kept together.
class Flow {
public:
    Flow(PageModel& model, const Report& report, const LaidBand& reportHeader,
         const LaidBand& pageHeader, const LaidBand& pageFooter);

    void place(const LaidBand& band, bool keepTogether);
    void finish(TextShaper& shaper);

private:
    void startPage();
    void endPage();
    void newPage();
    // Puts the part of band from `from` to `to` (to the end when last) on the page at y.
    void put(const LaidBand& band, int from, int to, bool last, int y);
    static int breakAtOrBefore(const LaidBand& band, int from, int cut);
    static bool showsAnythingFrom(const LaidBand& band, int at);

    PageModel& m_model;
    const LaidBand& m_reportHeader;
    // The fixed bands, laid out once, must outlive the Flow.
    const LaidBand& m_pageHeader;
    const LaidBand& m_pageFooter;
    int m_left = 0;
    int m_bodyTop = 0;
    int m_footerTop = 0;
    // m_y is where the next band goes on the current page; m_contentTop is where the content
    // began, below the headers, so m_y == m_contentTop means nothing has been placed there yet.
    int m_y = 0;
    int m_contentTop = 0;
    // The page being filled.
    Page m_page;
    // Captions whose %p and %P wait for the page count: page and text index.
    std::vector<std::pair<int, int>> m_pageCodes;
};

Flow::Flow(PageModel& model, const Report& report, const LaidBand& reportHeader,
           const LaidBand& pageHeader, const LaidBand& pageFooter)
    : m_model(model)
    , m_reportHeader(reportHeader)
    , m_pageHeader(pageHeader)
    , m_pageFooter(pageFooter)
    , m_left(bandsLeft(report))
    , m_bodyTop(report.printedMargins().top())
    , m_footerTop(report.paperSize().height() - report.printedMargins().bottom()
                  - pageFooter.height)
{
    // The body's room on a page after the page header; the first page must also hold the report
    // header. For example, with 1440 margins and a 400 footer, the footer starts at 14000, so a
    // 600 page header leaves 11960.
    const int freshRoom = m_footerTop - m_bodyTop - pageHeader.height;
    if (freshRoom - reportHeader.height < 0 || freshRoom <= 0)
        throw std::invalid_argument("report " + report.name.toStdString()
                                    + ": its headers and footers leave no room on the page");
    // The first page is open before any band is placed.
    startPage();
}

void Flow::startPage()
{
    m_y = m_bodyTop;
    // No page has been ended yet only while the first page is filled, so the report header is put
    // on that page alone.
    if (m_model.pages.empty()) {
        put(m_reportHeader, 0, m_reportHeader.height, true, m_y);
        m_y += m_reportHeader.height;
    }
    put(m_pageHeader, 0, m_pageHeader.height, true, m_y);
    m_y += m_pageHeader.height;
    m_contentTop = m_y;
}

void Flow::endPage()
{
    // The footer goes at a fixed y, whatever the body left free.
    put(m_pageFooter, 0, m_pageFooter.height, true, m_footerTop);
    // A page is filled in the room of the one before and kept in blocks of its very size, so
    // a long report holds no spare room.
    const auto exact = [](auto& from) {
        std::remove_reference_t<decltype(from)> kept(std::make_move_iterator(from.begin()),
                                                     std::make_move_iterator(from.end()));
        // The working vectors keep their capacity for the next page.
        from.clear();
        return kept;
    };
    QString printed(m_page.printed.constData(), m_page.printed.size());
    m_page.printed.truncate(0);
    m_model.pages.push_back({exact(m_page.boxes), exact(m_page.images), exact(m_page.texts),
                             exact(m_page.lines), std::move(printed), exact(m_page.rules)});
}

void Flow::newPage()
{
    endPage();
    startPage();
}

void Flow::place(const LaidBand& band, bool keepTogether)
{
    int from = 0;
    for (;;) {
        // The room runs down to the footer's top, which may be zero or less once the page is full.
        const int room = m_footerTop - m_y;
        if (band.height - from <= room) {
            put(band, from, band.height, true, m_y);
            m_y += band.height - from;
            return;
        }
        const bool fresh = m_y == m_contentTop;
        // A band kept together goes to a new page unless this one is already fresh; there it is
        // split like any other band.
        if (keepTogether && !fresh) {
            newPage();
            continue;
        }
        // For example, with 1000 free and a line from 950 to 1050, the cut is 950; the part above
        // is put here and the rest starts the next page.
        int cut = breakAtOrBefore(band, from, from + room);
        // If no break fits above the first line still to place, the band goes to a fresh page, or
        // on a fresh page it is cut through the line.
        if (cut <= from) {
            if (!fresh || room <= 0) {
                newPage();
                continue;
            }
            // A line or picture taller than a whole page: cut through it.
            cut = from + room;
        }
        put(band, from, cut, false, m_y);
        if (!showsAnythingFrom(band, cut)) {
            // Only empty room would go on: the band ends on this page, which is full.
            m_y = m_footerTop;
            return;
        }
        from = cut;
        newPage();
    }
}

int Flow::breakAtOrBefore(const LaidBand& band, int from, int cut)
{
    // Lowering the break under one line can put it through another: repeat until none straddles.
    int at = cut;
    const auto lower = [&at, from](double top, double bottom) {
        // Only lines and pictures that start in this part and cross the cut lower it; the cut
        // never goes above from.
        if (top >= from && top < at && bottom > at) {
            at = int(std::floor(top));
            return true;
        }
        return false;
    };
    // For example, with overlapping lines from 900 to 1000 and from 850 to 950, a cut at 980 drops
    // to 900, then to 850.
    for (bool lowered = true; lowered;) {
        lowered = false;
        for (const LaidText& t : band.texts) {
            const double boxBottom = t.text.box.y() + t.text.box.height();
            for (const TextLine& l : band.linesOf(t.text))
                lowered |= lower(l.rect.top(), std::min(l.rect.bottom(), boxBottom));
        }
        for (const PageImage& image : band.images)
            lowered |= lower(image.box.y(), image.box.y() + image.box.height());
    }
    return at;
}

bool Flow::showsAnythingFrom(const LaidBand& band, int at)
{
    for (const LaidText& t : band.texts) {
        // Each text has at least one line, so back() exists; the last line starting below the cut
        // shows more is coming.
        if (band.linesOf(t.text).back().rect.top() >= at)
            return true;
    }
    for (const PageImage& image : band.images) {
        if (image.box.y() >= at)
            return true;
    }
    for (const PageBox& box : band.boxes) {
        if (box.rect.y() + box.rect.height() > at)
            return true;
    }
    for (const QLine& rule : band.rules) {
        const int bottom = std::max(rule.y1(), rule.y2());
        // A horizontal rule exactly on the cut still belongs to the next part; others count only
        // if they reach below it.
        if (rule.y1() == rule.y2() ? bottom >= at : bottom > at)
            return true;
    }
    return false;
}

void Flow::put(const LaidBand& band, int from, int to, bool last, int y)
{
    Page& page = m_page;
    // For the last part the limit is lifted, so lines and pictures below the band's height still
    // go on the page.
    const int limit = last ? INT_MAX : to;
    // dy maps band y to page y: a part from 950 put at 1800 moves a line at 1000 to 1850.
    const int dy = y - from;
    // A line or picture goes on the page where its top falls, whole; boxes are clipped to the
    // part.
    const auto belongs = [from, limit](double top) { return top >= from && top < limit; };
    const auto clipped = [from, limit](QRect r) {
        const int top = std::max(r.y(), from);
        const int bottom = std::min(r.y() + r.height(), limit);
        return QRect(r.x(), top, r.width(), bottom - top);
    };

    for (const PageBox& box : band.boxes) {
        const QRect r = clipped(box.rect);
        if (r.height() > 0)
            page.boxes.push_back({r.translated(m_left, dy), box.fill});
    }
    for (const PageImage& image : band.images) {
        if (belongs(image.box.y()))
            page.images.push_back({image.name, clipped(image.box).translated(m_left, dy),
                                   image.target.translated(m_left, dy), image.image});
    }
    for (const LaidText& t : band.texts) {
        const auto first = std::uint32_t(page.lines.size());
        for (const TextLine& l : band.linesOf(t.text)) {
            if (belongs(l.rect.top()))
                appendLine(page.lines, page.printed, l.textIn(band.printed),
                           l.rect.translated(m_left, dy), l.ascent);
        }
        const auto count = std::uint32_t(page.lines.size()) - first;
        if (count == 0)
            continue;
        if (t.pageCodes)
            m_pageCodes.emplace_back(int(m_model.pages.size()), int(page.texts.size()));
        PageText text = t.text;
        text.box = clipped(t.text.box).translated(m_left, dy);
        text.firstLine = first;
        text.lineCount = count;
        page.texts.push_back(std::move(text));
    }
    for (const QLine& rule : band.rules) {
        // Rules are oriented downward. A horizontal rule goes whole on one page, while a sloped
        // one is cut at the part's edges, with x interpolated: (0,0) to (1000,2000), split at
        // 1000, gives (0,0)-(500,1000) and (500,1000)-(1000,2000).
        const QLine down = rule.y1() <= rule.y2() ? rule : QLine(rule.p2(), rule.p1());
        if (down.y1() == down.y2()) {
            if (belongs(down.y1()))
                page.rules.push_back(down.translated(m_left, dy));
            continue;
        }
        const int top = std::max(down.y1(), from);
        const int bottom = std::min(down.y2(), last ? down.y2() : to);
        if (top >= bottom)
            continue;
        const auto xAt = [&down](int atY) {
            return down.x1() + int(std::lround(double(down.dx()) * (atY - down.y1()) / down.dy()));
        };
        page.rules.emplace_back(xAt(top) + m_left, top + dy, xAt(bottom) + m_left, bottom + dy);
    }
}

void Flow::finish(TextShaper& shaper)
{
    // The last page is ended here, so the page count is final.
    endPage();
    const QString count = QString::number(m_model.pages.size());
    // Each page with codes gets its printed text anew, the codes' lines replaced in it.
    for (auto coded = m_pageCodes.begin(); coded != m_pageCodes.end();) {
        const int pageIndex = coded->first;
        Page& page = m_model.pages[std::size_t(pageIndex)];
        const QString number = QString::number(pageIndex + 1);
        std::vector<const PageText*> replaced(page.lines.size());
        qsizetype codedLines = 0;
        // Entries were added page by page, so each page's entries are consecutive.
        for (; coded != m_pageCodes.end() && coded->first == pageIndex; ++coded) {
            const PageText& text = page.texts[std::size_t(coded->second)];
            // Marks each coded line with its text, so the loop below knows which lines to rewrite.
            std::fill_n(replaced.begin() + text.firstLine, text.lineCount, &text);
            codedLines += text.lineCount;
        }
        // Room for a line's numbers at their longest, so the text grows in place.
        QString printed;
        printed.reserve(page.printed.size() + 2 * codedLines * count.size());
        for (std::size_t i = 0; i < page.lines.size(); ++i) {
            TextLine& l = page.lines[i];
            const PageText* text = replaced[i];
            if (!text) {
                const QStringView kept = page.textOf(l);
                l.offset = std::uint32_t(printed.size());
                printed.append(kept);
                continue;
            }
            // On page 3 of 12, "Page %p of %P" becomes "Page 3 of 12", then it is measured again
            // and realigned in its box.
            const QString filled =
                page.textOf(l).toString().replace(pageCode, number).replace(pageCountCode, count);
            l.offset = std::uint32_t(printed.size());
            l.length = std::uint32_t(filled.size());
            printed.append(filled);
            const double natural = shaper.advance(filled, text->font);
            l.rect.setWidth(natural);
            l.rect.moveLeft(text->box.x()
                            + TextShaper::alignedX(text->align, text->box.width(), natural));
        }
        printed.squeeze();
        page.printed = std::move(printed);
    }
}

}

// The order matters: preparing every band first raises errors about missing columns before any
// layout happens, and the Flow constructor throws if the fixed bands leave no room.
PageModel ReportLayout::layOut(const Report& report, const Rows& rows, const QDate& today)
{
    TextShaper shaper;
    const auto prepare = [&](BandKind kind) {
        return BandLayout(report.band(kind), report, rows, today, shaper);
    };
    BandLayout reportHeader = prepare(BandKind::ReportHeader);
    BandLayout pageHeader = prepare(BandKind::PageHeader);
    BandLayout detail = prepare(BandKind::Detail);
    BandLayout pageFooter = prepare(BandKind::PageFooter);
    BandLayout reportFooter = prepare(BandKind::ReportFooter);

    LaidBand laidReportHeader;
    LaidBand laidPageHeader;
    LaidBand laidPageFooter;
    reportHeader.layOut(laidReportHeader, nullptr, 0);
    pageHeader.layOut(laidPageHeader, nullptr, 0);
    pageFooter.layOut(laidPageFooter, nullptr, 0);

    PageModel model;
    model.title = report.title;
    model.orientation = report.orientation;
    model.paperSize = report.paperSize();
    Flow flow(model, report, laidReportHeader, laidPageHeader, laidPageFooter);
    // One LaidBand serves every row, so its vectors keep their capacity.
    LaidBand band;
    for (int row = 0; row < rows.rowCount(); ++row) {
        detail.layOut(band, &rows, row);
        flow.place(band, detail.keepTogether());
    }
    // A report footer that shows nothing takes no room, so it never starts a page of its own.
    if (!report.band(BandKind::ReportFooter).items.empty()) {
        reportFooter.layOut(band, nullptr, 0);
        flow.place(band, reportFooter.keepTogether());
    }
    // finish measures the filled-in codes with the shaper, so the fonts are taken only after it.
    flow.finish(shaper);
    model.fonts = shaper.fonts();
    return model;
}

}
