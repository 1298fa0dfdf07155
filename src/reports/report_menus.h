#pragma once

#include "platform/report/report.h"

#include <QtGlobal>

#include <functional>
#include <optional>

class QMenu;
class QMenuBar;
class QString;

namespace tessarine::data {
class Session;
}

namespace tessarine::db {
class Recordset;
}

namespace tessarine::reports {

// The key of the item the main window shows; none without one.
using CurrentItemKey = std::function<std::optional<qint64>()>;

// Builds the Reports menu "mnuReports" in the main window's menu bar, each item connected to
// its report on the session's main database, for the window to insert; the single-item report
// asks for the item's key.
QMenu* buildReportsMenu(QMenuBar& menuBar, data::Session& session, CurrentItemKey currentItemKey);
// Shows a copy of the rows in the preview of the layout's one instance, in the orientation
// given.
void previewReport(data::Session& session, const QString& layoutName,
                   report::Orientation orientation, const db::Recordset& rows);
// Closes every report preview; the main window's unload runs it before the close-down.
void closeReportPreviews();

}
