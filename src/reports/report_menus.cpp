#include "reports/report_menus.h"

#include "core/ffl_data.h"
#include "data/run_state.h"
#include "platform/db/recordset.h"
#include "platform/report/preview_window.h"
#include "platform/report/rows.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"
#include "platform/ui/window_registry.h"
#include "reports/open_report_recordset.h"
#include "reports/report_layouts.h"
#include "reports/report_query.h"

#include <QAction>
#include <QImageReader>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace tessarine::reports {

namespace {

const QString noData = u"No data to display"_s;

const QStringList layoutNames{u"rptCR1"_s, u"rptCRBlank"_s, u"rptDescription"_s, u"rptDescriptionSingle"_s,
                              u"rptStatistics"_s, u"rptLabels"_s, u"rptAV05444Labels"_s};

report::Report makeLayout(const QString& name)
{
    if (name == u"rptCR1")
        return rptCR1(core::FFL().LicenseNumber());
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
report::Report& layoutInstance(const QString& name)
{
    static std::map<QString, report::Report> instances;
    auto found = instances.find(name);
    if (found == instances.end() || !ui::WindowRegistry::isLoaded(name))
        found = instances.insert_or_assign(name, makeLayout(name)).first;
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

void reopenBoundBook(const QString& sql)
{
    auto& state = data::runState();
    db::Recordset& book = *state.adoBoundBookRS;
    if (book.isOpen())
        book.close();
    state.gstrSQL = sql;
    book.open(state.gdbMain.value(), state.gstrSQL, {}, true);
}

void boundBookMenu(const QString& sql, const QString& layoutName, bool needsRows)
{
    db::Recordset& book = *data::runState().adoBoundBookRS;
    ui::step([&] { reopenBoundBook(sql); });
    bool stop = false;
    if (needsRows)
        ui::step([&] { stop = !hasRows(book); });
    if (stop)
        return;
    report::Report& layout = layoutInstance(layoutName);
    layout.orientation = report::Orientation::Landscape;
    ui::step([&] { show(layout, book); });
}

void builderMenu(QStringView callerName, const QString& layoutName, report::Orientation orientation,
                 std::optional<QMargins> margins = std::nullopt)
{
    db::Recordset& rows = *data::runState().adoReportRS;
    OpenReportRecordset(rows, callerName);
    if (!rows.isOpen() || !hasRows(rows))
        return;
    report::Report& layout = layoutInstance(layoutName);
    layout.orientation = orientation;
    if (margins)
        layout.margins = *margins;
    ui::step([&] { show(layout, rows); });
}

// Label margins from the paper's edge (left, top, right, bottom). Of the two vertical
// margins the smaller is the top, since label sheets feed top edge first.
void labelMenu(const QString& layoutName, int left, int right, int top, int bottom)
{
    builderMenu(DescriptionCaller, layoutName, report::Orientation::Portrait, QMargins(left, top, right, bottom));
}

QImage loadedPicture(const db::Value& path)
{
    if (path.isNull())
        return {};
    QImageReader reader(path.toString());
    return reader.read();
}

void descriptionSingleMenu(const QWidget* mainWindow)
{
    auto& state = data::runState();
    db::Recordset& rows = *state.adoReportRS;
    const auto* keyBox = mainWindow ? mainWindow->findChild<QLineEdit*>(u"txtSeqKey"_s) : nullptr;
    OpenReportRecordset(rows, DescriptionSingleCaller, keyBox ? keyBox->text() : QString());
    if (!rows.isOpen() || !hasRows(rows))
        return;
    if (rows.recordCount() >= 2) {
        ui::step([&] {
            rows.moveFirst();
            const ReportQuery first = singlePictureQuery(rows.field(u"PicSeqKey"_s).toInt64());
            rows.close();
            rows.open(state.gdbMain.value(), first.sql, first.params, true);
        });
    }
    ui::step([&] { rows.moveFirst(); });
    report::Report& layout = layoutInstance(u"rptDescriptionSingle"_s);
    layout.orientation = report::Orientation::Portrait;
    // Cleared on every show, so another item's picture never stays on the page.
    report::Item& image = layout.item(u"Image1"_s);
    image.image = QImage();
    ui::step([&] { image.image = loadedPicture(rows.field(u"picture"_s)); });
    ui::step([&] { show(layout, rows); });
}

void onTriggered(QWidget& window, const QString& name, std::function<void()> handler)
{
    auto* action = window.findChild<QAction*>(name);
    if (!action)
        throw std::logic_error("the main window has no menu item " + name.toStdString());
    QObject::connect(action, &QAction::triggered, &window, [handler = std::move(handler)] { handler(); });
}

}

void connectReportMenus(QWidget& mainWindow)
{
    onTriggered(mainWindow, u"mnuCandRAll"_s,
                [] { boundBookMenu(u"Select * From rptCandR1 Order by RecDate"_s, u"rptCR1"_s, true); });
    onTriggered(mainWindow, u"mnuCandROnly"_s, [] {
        boundBookMenu(u"Select * From rptCandR1 Where CandR = TRUE Order by RecDate"_s, u"rptCR1"_s, true);
    });
    onTriggered(mainWindow, u"mnuRecDisp"_s,
                [] { boundBookMenu(u"Select * From rptCandR1 Where 1 = 0"_s, u"rptCRBlank"_s, false); });
    onTriggered(mainWindow, u"mnuCandRCriteria"_s,
                [] { builderMenu(CandRCriteriaCaller, u"rptCR1"_s, report::Orientation::Landscape); });
    onTriggered(mainWindow, u"mnuDescription"_s,
                [] { builderMenu(DescriptionCaller, u"rptDescription"_s, report::Orientation::Landscape); });
    QPointer<QWidget> window(&mainWindow);
    onTriggered(mainWindow, u"mnuDescriptionSingle"_s, [window] { descriptionSingleMenu(window); });
    onTriggered(mainWindow, u"mnuLabelsAV2163Right"_s, [] { labelMenu(u"rptLabels"_s, 6300, 180, 720, 9360); });
    onTriggered(mainWindow, u"mnuLabelsAV2163Center"_s, [] { labelMenu(u"rptLabels"_s, 3240, 3240, 720, 9360); });
    onTriggered(mainWindow, u"mnuLabelsAV5444Right"_s,
                [] { labelMenu(u"rptAV05444Labels"_s, 6400, 80, 20, 6100); });
    onTriggered(mainWindow, u"mnuLabelsAV5444Center"_s,
                [] { labelMenu(u"rptAV05444Labels"_s, 3240, 3240, 20, 6100); });
    onTriggered(mainWindow, u"mnuLabelsAV8163"_s, [] { labelMenu(u"rptLabels"_s, 6300, 180, 720, 720); });
}

void previewReport(const QString& layoutName, report::Orientation orientation, const db::Recordset& rows)
{
    report::Report& layout = layoutInstance(layoutName);
    layout.orientation = orientation;
    show(layout, rows);
}

void closeReportPreviews()
{
    for (const QString& name : layoutNames)
        ui::step([&] { ui::WindowRegistry::unload(name); });
}

}
