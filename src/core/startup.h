#pragma once

namespace tessarine::data {
class Session;
}

namespace tessarine::core {

// The program's start: security flag, splash, login, second-copy test, database check,
// opening the databases, and the main window once the splash is acknowledged.
// The session takes the security flag, the login's level and the connections.
// anotherCopyRunning comes from the lock taken when the process started.
void Main(data::Session& session, bool anotherCopyRunning);

}
