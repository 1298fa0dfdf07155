#pragma once

#include <QStringList>

namespace tessarine {

// Runs the whole program on an existing QApplication: parses --folder DIR, starts up,
// runs the event loop while windows are open, and returns the process exit code.
int runProgram(const QStringList& arguments);

}
