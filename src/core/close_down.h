#pragma once

namespace tessarine::core {

// The end of a run, from the main window's unload: writes the licence data first, then the
// security flag, closes every shared recordset and both connections.
void CloseDown();

}
