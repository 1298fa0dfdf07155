#pragma once

#include <functional>

namespace tessarine::data {
class Session;
}

namespace tessarine::core {

// The program's start: a missing main database ends it at once; then whether the program
// folder can be written, security flag, splash, login, second-copy test, database check,
// opening the databases, the read-only session where nothing can be stored, and the main
// window once the splash is acknowledged.
// The session takes the folder's state, the security flag, the login's level and the
// connections.
// anotherCopyRunning asks the lock taken when the process started, at the second-copy test.
void startUp(data::Session& session, const std::function<bool()>& anotherCopyRunning);

}
