#pragma once

namespace tessarine::db {
class Connection;
}

namespace tessarine::data {

// The pick lists a new main database starts with, so a collector need not type them:
// the NRA condition grades with their descriptions in grade order, and the US state and
// territory codes.
void fillNewPickLists(db::Connection& connection);

}
