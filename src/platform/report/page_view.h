#pragma once

#include "platform/report/page_model.h"
#include "platform/report/page_painter.h"

#include <QAbstractScrollArea>
#include <QPointF>

#include <optional>

namespace tessarine::report {

// The preview's view of a page model: the pages one under the other on a grey ground,
// turned and zoomed like a print preview. Only the pages in sight are painted, when they
// come into sight, so a book of thousands of pages shows its first page at once and costs
// no memory beyond its model.
class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit PageView(QWidget* parent = nullptr);

    // Shows the model's pages from the first; the model must outlive the view or the next call.
    void setPages(const PageModel* model);
    int pageCount() const;
    // 1-based; 0 when there are no pages.
    int currentPage() const { return m_currentPage; }
    // Brings the page's top into sight; a number out of range is held to the first or last page.
    void setCurrentPage(int page);
    void zoomIn(double factor = 1.25);
    void zoomOut(double factor = 1.25);
    // Zooms until a page's width, or a whole page, fills the view, and keeps it so on resizing.
    void fitToWidth();
    void fitInView();

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Fit { None, Width, WholePage };

    QSizeF paperPixels() const;
    double pixelsPerTwip() const;
    double pageStride() const;
    void setZoom(double zoom, Fit fit, QPointF anchor);
    QPointF middle() const;
    void applyFit();
    void updateScrollBars();
    void followScrolling();

    const PageModel* m_model = nullptr;
    std::optional<PagePainter> m_painter;
    // Screen pixels per point of paper: 1 shows the paper at its size on the screen.
    double m_zoom = 1;
    Fit m_fit = Fit::Width;
    int m_currentPage = 0;
    // Set while the view scrolls to a chosen page, which then stays current.
    bool m_turning = false;
};

}
