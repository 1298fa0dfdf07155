/*
 * Shows a page model's pages stacked down a scroll area and keeps the zoom, the scroll bars'
 * ranges and the current page in step. Every size comes from pixelsPerTwip, so a zoom change goes
 * through setZoom, which refits, resizes the scroll ranges and restores the scroll position
 * relative to the paper. Scrolling by the user moves the current page through scrollContentsBy,
 * while m_turning keeps scrolls made by the code from overriding a chosen page. Painting draws
 * only the pages that cross the damaged rectangle, in twips through a scaled painter.
 */
#include "platform/report/page_view.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace tessarine::report {

namespace {

constexpr double twipsPerInch = 1440;
// Grey ground around and between the pages, in pixels.
constexpr int gap = 10;
constexpr double smallestZoom = 0.05;
constexpr double largestZoom = 10;

}

PageView::PageView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    // The vertical bar is always present, so the viewport's width does not change when the pages
    // start or stop overflowing, and a width fit is never taken against a width that then shifts.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void PageView::setPages(const PageModel* model)
{
    m_model = model;
    // The painter is rebuilt for each model and stays empty when there is none; paintEvent uses it
    // only when there are pages.
    m_painter.reset();
    if (model)
        m_painter.emplace(*model);
    // The fit comes first because the scroll ranges depend on the zoom it sets.
    applyFit();
    updateScrollBars();
    // Zeroing the page makes setCurrentPage(1) emit even when page 1 was already current.
    m_currentPage = 0;
    if (pageCount() > 0)
        setCurrentPage(1);
    else
        emit currentPageChanged(0);
    viewport()->update();
}

int PageView::pageCount() const
{
    return m_model ? int(m_model->pages.size()) : 0;
}

void PageView::setCurrentPage(int page)
{
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 1, pageCount());
    // Keeps scrollContentsBy from working the page out again from the middle of the view.
    m_turning = true;
    // Page n's top lies at (n-1) strides plus the top gap, so this leaves it a gap below the
    // view's top. The scroll bar holds the value to its range, so the last pages can stop short of
    // the top.
    verticalScrollBar()->setValue(int(std::lround((page - 1) * pageStride())));
    m_turning = false;
    if (page != m_currentPage) {
        m_currentPage = page;
        emit currentPageChanged(page);
    }
}

void PageView::zoomIn(double factor)
{
    setZoom(m_zoom * factor, Fit::None, middle());
}

void PageView::zoomOut(double factor)
{
    setZoom(m_zoom / factor, Fit::None, middle());
}

void PageView::fitToWidth()
{
    setZoom(m_zoom, Fit::Width, middle());
}

void PageView::fitInView()
{
    setZoom(m_zoom, Fit::WholePage, middle());
}

QSizeF PageView::paperPixels() const
{
    const QSize paper = m_model ? m_model->paperSize : letterPaper;
    return QSizeF(paper) * pixelsPerTwip();
}

double PageView::pixelsPerTwip() const
{
    // At 96 dpi and zoom 1 this gives 96/1440 px per twip, so letter paper's 12240 twips are 816
    // px wide.
    return m_zoom * logicalDpiX() / twipsPerInch;
}

double PageView::pageStride() const
{
    return paperPixels().height() + gap;
}

void PageView::setZoom(double zoom, Fit fit, QPointF anchor)
{
    // The point of the paper under the anchor stays under it; the page being read stays current.
    const double stride = pageStride();
    const double width = paperPixels().width() + 2 * gap;
    // The anchor is kept as a count of strides and paper widths, so it can be mapped back at the
    // new zoom. For example, a scroll of 1066 with the anchor at y 300 and a stride of 1066 gives
    // 1.281; at zoom 2 the stride is 2122 and the bar returns to about 2419.
    const double down = (verticalScrollBar()->value() + anchor.y()) / stride;
    const double across = (horizontalScrollBar()->value() + anchor.x()) / width;

    m_turning = true;
    m_fit = fit;
    m_zoom = std::clamp(zoom, smallestZoom, largestZoom);
    applyFit();
    updateScrollBars();
    verticalScrollBar()->setValue(int(std::lround(down * pageStride() - anchor.y())));
    horizontalScrollBar()->setValue(
        int(std::lround(across * (paperPixels().width() + 2 * gap) - anchor.x())));
    m_turning = false;
    viewport()->update();
}

QPointF PageView::middle() const
{
    return QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0);
}

void PageView::applyFit()
{
    // With no fit, the zoom stays the user's own.
    if (m_fit == Fit::None)
        return;
    const QSize paper = m_model ? m_model->paperSize : letterPaper;
    const double perTwipAtOne = logicalDpiX() / twipsPerInch;
    // For example, an 836 px wide viewport leaves 816 px, the letter width at zoom 1 and 96 dpi,
    // so Fit::Width gives zoom 1. WholePage takes the smaller of the two ratios.
    const double width =
        std::max(1, viewport()->width() - 2 * gap) / (paper.width() * perTwipAtOne);
    const double height =
        std::max(1, viewport()->height() - 2 * gap) / (paper.height() * perTwipAtOne);
    m_zoom = std::clamp(m_fit == Fit::Width ? width : std::min(width, height), smallestZoom,
                        largestZoom);
}

void PageView::updateScrollBars()
{
    const QSizeF paper = paperPixels();
    const int contentWidth = int(std::ceil(paper.width())) + 2 * gap;
    // A leading gap, then one stride per page: 3 pages at a stride of 1066 need 3208 px.
    const int contentHeight = int(std::ceil(pageCount() * pageStride())) + gap;
    QScrollBar* across = horizontalScrollBar();
    across->setRange(0, std::max(0, contentWidth - viewport()->width()));
    across->setPageStep(viewport()->width());
    QScrollBar* down = verticalScrollBar();
    down->setRange(0, std::max(0, contentHeight - viewport()->height()));
    down->setPageStep(viewport()->height());
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The top of the view stays where it is on its page.
    setZoom(m_zoom, m_fit, QPointF(0, 0));
}

void PageView::scrollContentsBy(int, int)
{
    viewport()->update();
    // Only scrolls not made by setCurrentPage or setZoom change the current page.
    if (!m_turning)
        followScrolling();
}

void PageView::followScrolling()
{
    if (pageCount() == 0)
        return;
    // The page that holds the middle of the view is the one being read.
    const double middle = verticalScrollBar()->value() + viewport()->height() / 2.0;
    // For example, at scroll 0 a 600 px high view has its middle at 300, inside page 1 for a
    // stride of 1066. The clamp holds the bottom gap to the last page.
    const int page = std::clamp(int(middle / pageStride()) + 1, 1, pageCount());
    if (page != m_currentPage) {
        m_currentPage = page;
        emit currentPageChanged(page);
    }
}

void PageView::paintEvent(QPaintEvent* event)
{
    if (pageCount() == 0)
        return;
    QPainter painter(viewport());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
    const QSizeF paper = paperPixels();
    const double stride = pageStride();
    // Pages are centred when the viewport is wider than the paper; otherwise they start one gap
    // from the left and scroll across.
    const double left = std::max(double(gap), (viewport()->width() - paper.width()) / 2)
        - horizontalScrollBar()->value();
    const double top = gap - double(verticalScrollBar()->value());
    const QRect shown = event->rect();
    const int first = std::max(0, int((shown.top() - top) / stride));
    const int last = std::min(pageCount() - 1, int((shown.bottom() - top) / stride));
    const double scale = pixelsPerTwip();
    for (int i = first; i <= last; ++i) {
        const QRectF sheet(left, top + i * stride, paper.width(), paper.height());
        painter.fillRect(sheet.translated(2, 2), QColor(0x60, 0x60, 0x60));
        painter.fillRect(sheet, Qt::white);
        painter.save();
        painter.setClipRect(sheet);
        // Once translated and scaled, paintPage draws in twips; restore drops the clip and the
        // transform before the next sheet.
        painter.translate(sheet.topLeft());
        painter.scale(scale, scale);
        m_painter->paintPage(painter, m_model->pages[std::size_t(i)]);
        painter.restore();
    }
}

}
