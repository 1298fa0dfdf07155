#pragma once

class QWidget;

namespace tessarine::reports {

// Connects the Reports menu items of the main window, found by their names, to their
// handlers; the single-item report reads the current item's key from the window's txtSeqKey.
void connectReportMenus(QWidget& mainWindow);
// Closes every report preview; the main window's unload runs it before the close-down.
void closeReportPreviews();

}
