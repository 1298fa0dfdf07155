#pragma once

#include "platform/report/report.h"

class QString;
class QWidget;

namespace tessarine::db {
class Recordset;
}

namespace tessarine::reports {

// Connects the Reports menu items of the main window, found by their names, to their
// handlers; the single-item report reads the current item's key from the window's txtSeqKey.
void connectReportMenus(QWidget& mainWindow);
// Shows a copy of the rows in the preview of the layout's one instance, in the orientation
// given.
void previewReport(const QString& layoutName, report::Orientation orientation, const db::Recordset& rows);
// Closes every report preview; the main window's unload runs it before the close-down.
void closeReportPreviews();

}
