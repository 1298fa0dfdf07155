#pragma once

namespace tessarine::core {

// The program's start: security flag, splash, login, second-copy test, database check,
// opening the databases, and the main window once the splash is acknowledged.
// anotherCopyRunning comes from the lock taken when the process started.
void Main(bool anotherCopyRunning);

}
