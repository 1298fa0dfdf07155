/*
 * Builds the Reports menu and takes each entry from its rows to a preview. The bound-book entries
 * run fixed SQL, the criteria and label entries go through openReportRows, and the single-item
 * entry narrows to one item and its first row's picture. Each menu path except the blank form
 * stops with a message when there are no rows. Each path then takes its layout from a per-name
 * cache and sets its orientation, plus its margins for labels, before showing it with the rows. A
 * cached layout is rebuilt whenever its preview is not loaded, which closeReportPreviews brings
 * about for all seven.
 */
#include "reports/report_menus.h"

#include "data/session.h"
#include "platform/db/recordset.h"
#include "platform/files/heap_reserve.h"
#include "platform/report/preview_window.h"
#include "platform/report/rows.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_menu.h"
#include "platform/ui/step.h"
#include "platform/ui/window_registry.h"
#include "reports/open_report_recordset.h"
#include "reports/report_layouts.h"
#include "reports/report_query.h"

#include <QAction>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace tessarine::reports {

namespace {

const QString noData = u"No data to display"_s;

// The seven layout and preview names; closeReportPreviews unloads each one.
const QStringList layoutNames{
    u"rptCR1"_s,        u"rptCRBlank"_s, u"rptDescription"_s,  u"rptDescriptionSingle"_s,
    u"rptStatistics"_s, u"rptLabels"_s,  u"rptAV05444Labels"_s};

// Any name not matched falls through to rptAV05444Labels.
report::Report makeLayout(data::Session& session, const QString& name)
{
    if (name == u"rptCR1")
        return rptCR1(session.licence().licenceNumber());
    if (name == u"rptCRBlank")
        return rptCRBlank();
    if (name == u"rptDescription")
        return rptDescription();
    if (name == u"rptDescriptionSingle")
        return rptDescriptionSingle();
    if (name == u"rptStatistics")
        return rptStatistics();
    if (name == u"rptLabels")
        return rptLabels();
    return rptAV05444Labels();
}

// One instance per layout while its preview is open; a closed preview's layout is made
// anew, so the bound book reads the licence number again.
report::Report& layoutInstance(data::Session& session, const QString& name)
{
    // std::map keeps an element's address when others are added, so a returned reference stays
    // valid through later calls for other names.
    static std::map<QString, report::Report> instances;
    auto found = instances.find(name);
    // A cached layout whose preview is no longer loaded is rebuilt, which drops the orientation,
    // margins and picture set on it before.
    if (found == instances.end() || !ui::WindowRegistry::isLoaded(name))
        found = instances.insert_or_assign(name, makeLayout(session, name)).first;
    return found->second;
}

void show(report::Report& layout, const db::Recordset& recordset)
{
    report::PreviewWindow::showReport(layout, report::Rows::copyOf(recordset));
}

bool hasRows(const db::Recordset& recordset)
{
    if (recordset.recordCount() > 0)
        return true;
    ui::msgBox(noData);
    return false;
}

void boundBookMenu(data::Session& session, const QString& sql, const QString& layoutName,
                   bool needsRows)
{
    // The book's pages fill fresh memory, made present while its query runs.
    const files::HeapReserve reserve(files::HeapReserve::forReading(session.mainPath()));
    db::Recordset book;
    ui::step([&] { book.open(session.main(), sql, {}, true); });
    // stop stays false when needsRows is false, so the blank form previews an empty result.
    bool stop = false;
    if (needsRows)
        ui::step([&] { stop = !hasRows(book); });
    if (stop)
        return;
    report::Report& layout = layoutInstance(session, layoutName);
    // Set on each show, since the cached instance may be reused.
    layout.orientation = report::Orientation::Landscape;
    ui::step([&] { show(layout, book); });
}

void builderMenu(data::Session& session, QStringView callerName, const QString& layoutName,
                 report::Orientation orientation, std::optional<QMargins> margins = std::nullopt)
{
    db::Recordset rows;
    openReportRows(session, rows, callerName);
    // openReportRows reports failure by leaving the recordset closed, after showing its own
    // message; isOpen is tested first so no second message follows.
    if (!rows.isOpen() || !hasRows(rows))
        return;
    report::Report& layout = layoutInstance(session, layoutName);
    layout.orientation = orientation;
    // Without margins the layout keeps the ones it was built with or last given. Only label menus
    // pass margins, and they do so on every show, since rptLabels serves two sheets and two feeds.
    if (margins)
        layout.margins = *margins;
    ui::step([&] { show(layout, rows); });
}

// Label margins from the paper's edge (left, top, right, bottom). Of the two vertical
// margins the smaller is the top, since label sheets feed top edge first.
void labelMenu(data::Session& session, const QString& layoutName, int left, int right, int top,
               int bottom)
{
    builderMenu(session, DescriptionCaller, layoutName, report::Orientation::Portrait,
                QMargins(left, top, right, bottom));
}

// A Null path gives an empty image; a path QImageReader can't read also gives a null QImage.
QImage loadedPicture(const db::Value& path)
{
    if (path.isNull())
        return {};
    QImageReader reader(path.toString());
    return reader.read();
}

void descriptionSingleMenu(data::Session& session, std::optional<qint64> itemKey)
{
    db::Recordset rows;
    openReportRows(session, rows, DescriptionSingleCaller, itemKey);
    if (!rows.isOpen() || !hasRows(rows))
        return;
    // With several rows, only the first row's picture is kept: its PicSeqKey picks the query the
    // recordset is reopened on.
    if (rows.recordCount() >= 2) {
        ui::step([&] {
            rows.moveFirst();
            const ReportQuery first = singlePictureQuery(rows.field(u"PicSeqKey"_s).toInt64());
            rows.close();
            rows.open(session.main(), first.sql, first.params, true);
        });
    }
    // Both paths end on the first row, whose picture field is read next.
    ui::step([&] { rows.moveFirst(); });
    report::Report& layout = layoutInstance(session, u"rptDescriptionSingle"_s);
    layout.orientation = report::Orientation::Portrait;
    // Cleared on every show, so another item's picture never stays on the page.
    report::Item& image = layout.item(u"Image1"_s);
    image.image = QImage();
    ui::step([&] { image.image = loadedPicture(rows.field(u"picture"_s)); });
    ui::step([&] { show(layout, rows); });
}

// The action is the connection's context, so the handler lives as long as the action; the handler
// is moved into the lambda, so each menu item owns its own.
void onTriggered(QAction* item, std::function<void()> handler)
{
    QObject::connect(item, &QAction::triggered, item,
                     [handler = std::move(handler)] { handler(); });
}

}

// The menu is parented to menuBar but not added to it here. Every handler holds session by
// reference, so the session must outlive the menu.
QMenu* buildReportsMenu(QMenuBar& menuBar, data::Session& session, CurrentItemKey currentItemKey)
{
    QMenu* reports = new QMenu(u"&Reports"_s, &menuBar);
    reports->setObjectName(u"mnuReports"_s);
    QMenu* boundBook = ui::addNamedMenu(reports, u"mnuCR", u"C and R Bound Book Format"_s);
    onTriggered(ui::addNamedItem(boundBook, u"mnuCandRAll", u"All"_s), [&session] {
        boundBookMenu(session, u"Select * From rptCandR1 Order by RecDate"_s, u"rptCR1"_s, true);
    });
    onTriggered(ui::addNamedItem(boundBook, u"mnuCandROnly", u"C and R Only"_s), [&session] {
        boundBookMenu(session, u"Select * From rptCandR1 Where CandR = TRUE Order by RecDate"_s,
                      u"rptCR1"_s, true);
    });
    onTriggered(ui::addNamedItem(boundBook, u"mnuCandRCriteria", u"Select Criteria"_s), [&session] {
        builderMenu(session, CandRCriteriaCaller, u"rptCR1"_s, report::Orientation::Landscape);
    });
    onTriggered(ui::addNamedItem(boundBook, u"mnuRecDisp", u"Blank Receipt/Disposition"_s),
                [&session] {
                    // Where 1 = 0 returns the view's columns and no rows, and needsRows is false,
                    // so an empty form is previewed.
                    boundBookMenu(session, u"Select * From rptCandR1 Where 1 = 0"_s,
                                  u"rptCRBlank"_s, false);
                });
    onTriggered(ui::addNamedItem(reports, u"mnuDescription", u"Description"_s), [&session] {
        builderMenu(session, DescriptionCaller, u"rptDescription"_s,
                    report::Orientation::Landscape);
    });
    onTriggered(
        ui::addNamedItem(reports, u"mnuDescriptionSingle", u"Current Item With First Picture"_s),
        [&session, currentItemKey = std::move(currentItemKey)] {
            descriptionSingleMenu(session, currentItemKey());
        });

    QMenu* labels = ui::addNamedMenu(reports, u"mnuLabels", u"Labels"_s);
    QMenu* avery2163 =
        ui::addNamedMenu(labels, u"mnuLabelsAV2163", u"Avery 2163 (prints 2 labels per page)"_s);
    // Arguments go left, right, top, bottom: here left 6300, right 180, top 720, bottom 9360,
    // while the centre feed puts 3240 on each side.
    onTriggered(ui::addNamedItem(avery2163, u"mnuLabelsAV2163Right", u"Printer Feed Align Right"_s),
                [&session] { labelMenu(session, u"rptLabels"_s, 6300, 180, 720, 9360); });
    onTriggered(ui::addNamedItem(avery2163, u"mnuLabelsAV2163Center", u"Printer Feed Center"_s),
                [&session] { labelMenu(session, u"rptLabels"_s, 3240, 3240, 720, 9360); });
    QMenu* avery5444 =
        ui::addNamedMenu(labels, u"mnuLabelsAV5444", u"Avery 05444  (prints 3 labels per page)"_s);
    onTriggered(ui::addNamedItem(avery5444, u"mnuLabelsAV5444Right", u"Printer Feed Align Right"_s),
                [&session] { labelMenu(session, u"rptAV05444Labels"_s, 6400, 80, 20, 6100); });
    onTriggered(ui::addNamedItem(avery5444, u"mnuLabelsAV5444Center", u"Printer Feed Center"_s),
                [&session] { labelMenu(session, u"rptAV05444Labels"_s, 3240, 3240, 20, 6100); });
    // The 8163 sheet uses rptLabels with the right-feed sides but a bottom margin of 720 instead
    // of 9360.
    onTriggered(
        ui::addNamedItem(labels, u"mnuLabelsAV8163", u"Avery 8163 (prints 5 labels per page)"_s),
        [&session] { labelMenu(session, u"rptLabels"_s, 6300, 180, 720, 720); });
    return reports;
}

// Shows the given rows with no row-count or criteria check.
void previewReport(data::Session& session, const QString& layoutName,
                   report::Orientation orientation, const db::Recordset& rows)
{
    report::Report& layout = layoutInstance(session, layoutName);
    layout.orientation = orientation;
    show(layout, rows);
}

// Unloading makes the next layoutInstance call rebuild each layout; each unload runs as its own
// step.
void closeReportPreviews()
{
    for (const QString& name : layoutNames)
        ui::step([&] { ui::WindowRegistry::unload(name); });
}

}
