#pragma once

namespace tessarine::core {

// The start-up's database check, also the utilities' compact and repair: keeps a copy of
// the main database, compacts it, puts the compacted file in its place and keeps a good
// backup of the result. Runs while no connection is open; shows its own failures and
// returns whether every stage succeeded. The hourglass it sets stays on after success.
bool checkAndCompactDatabase();

}
