/*
 * Builds the preview window around a PageView and owns the laid-out PageModel that the view points
 * into. showReport lays out first, then finds or creates the window of the report's name and hands
 * it the model. The constructor builds three tool bars through addTools and command; the order of
 * the bars drives both the Tab chain in takeTabFocus and the row wrapping in arrangeTools, which
 * runs again on every resize and page-number change. Print and PDF export pass the same model to
 * PagePainter and show any runtime_error in a message box.
 */
#include "platform/report/preview_window.h"

#include "platform/report/page_painter.h"
#include "platform/report/report_layout.h"
#include "platform/ui/message_service.h"
#include "platform/ui/window_registry.h"

#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace tessarine::report {

PreviewWindow* PreviewWindow::showReport(const Report& report, const Rows& rows)
{
    // Laying out first means a bad report throws before any window exists or changes.
    PageModel model = ReportLayout::layOut(report, rows);
    // Asked before window(), which may create the window, so that only a new window gets its name,
    // caption and size.
    const bool loaded = ui::WindowRegistry::isLoaded(report.name);
    auto* window = dynamic_cast<PreviewWindow*>(
        ui::WindowRegistry::window(report.name, [] { return new PreviewWindow; }));
    // The registry may hold some other kind of window under this name.
    if (!window)
        throw std::invalid_argument("the window " + report.name.toStdString()
                                    + " is no report preview");
    if (!loaded) {
        window->setObjectName(report.name);
        window->setWindowTitle(report.caption);
        if (!report.windowSize.isEmpty()) {
            // The stored size is applied through m_twips, which also takes the frame margins once
            // the window is shown.
            window->m_twips.setOuterWidth(float(report.windowSize.width()));
            window->m_twips.setOuterHeight(float(report.windowSize.height()));
        }
        // The pages take the keys first; the tool bars are a Tab or F10 away.
        window->m_preview->setFocus(Qt::OtherFocusReason);
    }
    // An open window gets the new pages in place of the old, and the view returns to page 1.
    window->setPages(std::move(model));
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

PreviewWindow::PreviewWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_preview(new PageView(this))
    , m_pageNumber(new QLabel(this))
    , m_twips(this)
{
    // Deleting on close frees the model with the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(m_preview);
    QToolBar* tools = addTools(tr("Preview"));
    QAction* closing = tools->addAction(tr("Close"));
    // Esc and Ctrl+W both close.
    closing->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    connect(closing, &QAction::triggered, this, &QWidget::close);
    // The button text keeps the mnemonic, so Alt+P prints as well as Ctrl+P; Save works the same
    // way.
    QAction* printing = command(tools, tr("&Print..."), tr("&Print"), {QKeySequence::Print});
    connect(printing, &QAction::triggered, this, &PreviewWindow::print);
    QAction* saving =
        command(tools, tr("&Save as PDF..."), tr("&Save as PDF"), {QKeySequence::Save});
    connect(saving, &QAction::triggered, this, &PreviewWindow::saveAsPdf);
    tools = addTools(tr("Pages"));
    // Page commands go through setCurrentPage, which holds numbers to the range, so Previous on
    // page 1 stays on page 1.
    connect(command(tools, tr("First Page"), {},
                    {QKeySequence(Qt::Key_Home), QKeySequence(Qt::CTRL | Qt::Key_Home)}),
            &QAction::triggered, m_preview, [this] { m_preview->setCurrentPage(1); });
    connect(command(tools, tr("Previous Page"), {}, {QKeySequence(Qt::Key_PageUp)}),
            &QAction::triggered, m_preview,
            [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    connect(command(tools, tr("Next Page"), {}, {QKeySequence(Qt::Key_PageDown)}),
            &QAction::triggered, m_preview,
            [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    connect(command(tools, tr("Last Page"), {},
                    {QKeySequence(Qt::Key_End), QKeySequence(Qt::CTRL | Qt::Key_End)}),
            &QAction::triggered, m_preview,
            [this] { m_preview->setCurrentPage(m_preview->pageCount()); });
    // The page label sits in the Pages bar, which widens as the label grows.
    tools->addWidget(m_pageNumber);
    tools = addTools(tr("Zoom"));
    connect(tools->addAction(tr("Zoom In")), &QAction::triggered, m_preview,
            [this] { m_preview->zoomIn(); });
    connect(tools->addAction(tr("Zoom Out")), &QAction::triggered, m_preview,
            [this] { m_preview->zoomOut(); });
    connect(tools->addAction(tr("Fit Width")), &QAction::triggered, m_preview,
            &PageView::fitToWidth);
    connect(tools->addAction(tr("Whole Page")), &QAction::triggered, m_preview,
            &PageView::fitInView);
    // Runs after every bar is built, so each button is in the Tab chain.
    takeTabFocus();

    // F10 goes to the tool bars, as it goes to a menu bar, and back to the pages.
    auto* toTools = new QAction(this);
    toTools->setShortcut(Qt::Key_F10);
    addAction(toTools);
    // F10 toggles: from the pages to the first button, and from anywhere else back to the pages.
    connect(toTools, &QAction::triggered, this, [this] {
        if (m_preview->hasFocus())
            m_firstTool->setFocus(Qt::ShortcutFocusReason);
        else
            m_preview->setFocus(Qt::ShortcutFocusReason);
    });

    // Every page change refreshes the label and may re-wrap the bars.
    connect(m_preview, &PageView::currentPageChanged, this, &PreviewWindow::showPageNumber);
}

// A command of a tool bar with its keys; a button text of its own carries its mnemonic.
QAction* PreviewWindow::command(QToolBar* tools, const QString& text, const QString& buttonText,
                                const QList<QKeySequence>& keys)
{
    // With an empty buttonText the button shows text, including any mnemonic in it.
    QAction* action = tools->addAction(text);
    if (!buttonText.isEmpty())
        action->setIconText(buttonText);
    action->setShortcuts(keys);
    return action;
}

// Every tool button takes the focus by Tab, in the order of the tool bars, and the pages
// follow them.
void PreviewWindow::takeTabFocus()
{
    QWidget* previous = nullptr;
    for (QToolBar* tools : m_tools) {
        for (QAction* action : tools->actions()) {
            QWidget* button = tools->widgetForAction(action);
            // Non-button widgets, such as the page label, are left out of the chain.
            if (!qobject_cast<QToolButton*>(button))
                continue;
            button->setFocusPolicy(Qt::TabFocus);
            if (previous)
                setTabOrder(previous, button);
            else
                m_firstTool = button;
            previous = button;
        }
    }
    // The pages follow the last button, closing the chain.
    setTabOrder(previous, m_preview);
}

QToolBar* PreviewWindow::addTools(const QString& title)
{
    QToolBar* tools = addToolBar(title);
    // The bars stay fixed, so arrangeTools alone decides which row each bar is on.
    tools->setMovable(false);
    m_tools.push_back(tools);
    return tools;
}

// Each tool bar stays on the row of the one before while that row has room for it.
void PreviewWindow::arrangeTools()
{
    // For example, in a 500 px window with bars of 200, 250 and 150 px and a spacing of 6, the
    // first two share a row (462) and the third starts a new one, since 618 exceeds 500.
    const int spacing = layout()->spacing();
    int rowWidth = 0;
    for (QToolBar* tools : m_tools) {
        const int width = tools->sizeHint().width() + spacing;
        const bool startsRow = rowWidth > 0 && rowWidth + width > this->width();
        // A break is inserted or removed only when it must change, so an unchanged layout is left
        // alone. The first bar never gets a break, because rowWidth is 0 there.
        if (startsRow != toolBarBreak(tools)) {
            if (startsRow)
                insertToolBarBreak(tools);
            else
                removeToolBarBreak(tools);
        }
        rowWidth = startsRow ? width : rowWidth + width;
    }
}

void PreviewWindow::setPages(PageModel model)
{
    // The view keeps a pointer to this member, so the model lives as long as the window.
    m_model = std::move(model);
    m_preview->setPages(&m_model);
}

void PreviewWindow::print()
{
    // With a cancelled dialog, nothing is printed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_model.title);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        PagePainter::print(m_model, printer);
    } catch (const std::runtime_error& e) {
        ui::msgBox(QString::fromStdString(e.what()));
    }
}

void PreviewWindow::saveAsPdf()
{
    // An untitled model suggests the window's caption as the file name.
    const QString suggested = m_model.title.isEmpty() ? windowTitle() : m_model.title;
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save as PDF"), suggested + u".pdf"_s, tr("PDF files (*.pdf)"));
    // An empty path means the user cancelled.
    if (path.isEmpty())
        return;
    try {
        PagePainter::writePdf(m_model, path);
    } catch (const std::runtime_error& e) {
        ui::msgBox(QString::fromStdString(e.what()));
    }
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Done after the base show, once the window exists on screen.
    m_twips.adoptFrameMargins();
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    arrangeTools();
}

void PreviewWindow::showPageNumber()
{
    m_pageNumber->setText(
        tr("Page %1 of %2").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
    // A longer page count widens its tool bar.
    arrangeTools();
}

}
