#pragma once

#include "platform/report/page_model.h"
#include "platform/report/page_view.h"
#include "platform/report/report.h"
#include "platform/report/rows.h"
#include "platform/ui/window_twips.h"

#include <QKeySequence>
#include <QList>
#include <QMainWindow>

#include <vector>

class QLabel;
class QToolBar;

namespace tessarine::report {

// The modeless preview of a laid-out report, from which the user turns pages, zooms and
// prints. One window is kept per report name; closing it (Close, Esc or Ctrl+W) frees its
// pages. Its commands stand in three tool bars that share a row while it has room for them,
// so every command shows however narrow the window is. Every command is reached by Tab (F10
// goes to the first), prints by Ctrl+P or Alt+P and saves by Ctrl+S or Alt+S; Home and End
// (with Ctrl too) turn to the first and last page, PageUp and PageDown to the page before and
// after.
class PreviewWindow : public QMainWindow {
    Q_OBJECT

public:
    // Lays the report out over the rows and shows it in the window of the report's name,
    // built on first use with the report's caption and size, brought to the front when open.
    // Throws as ReportLayout::layOut does, before any window is touched.
    static PreviewWindow* showReport(const Report& report, const Rows& rows);

    explicit PreviewWindow(QWidget* parent = nullptr);

    void setPages(PageModel model);
    const PageModel& pages() const { return m_model; }
    PageView* preview() const { return m_preview; }
    // Asks for a printer and prints every page on it.
    void print();
    // Asks for a file name and writes every page to it as PDF.
    void saveAsPdf();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolBar* addTools(const QString& title);
    QAction* command(QToolBar* tools, const QString& text, const QString& buttonText,
                     const QList<QKeySequence>& keys);
    void takeTabFocus();
    void arrangeTools();
    void showPageNumber();

    PageModel m_model;
    PageView* m_preview;
    QLabel* m_pageNumber;
    std::vector<QToolBar*> m_tools;
    QWidget* m_firstTool = nullptr;
    ui::WindowTwips m_twips;
};

}
