#pragma once

#include <sqlite3.h>

namespace tessarine::exchange::testing {

// A disk with room for so many bytes per file: while one is in place, every database file
// opened is on it, and a write that would take a file past that size fails as a write to a
// full disk fails. Connections opened under it must be closed before it goes.
class SmallDisk {
public:
    explicit SmallDisk(sqlite3_int64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
};

}
