#pragma once

namespace tessarine::db {
class Connection;
}

namespace tessarine::data {

// Tables, indexes, views and triggers of the main database, and its one System row.
void createMainSchema(db::Connection& connection);
// The security database's tables, with security switched off and no accounts.
void createSecuritySchema(db::Connection& connection);

}
