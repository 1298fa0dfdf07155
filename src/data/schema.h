#pragma once

#include <QStringView>

#include <array>

namespace tessarine::db {
class Connection;
}

namespace tessarine::data {

// The tables each database must hold for the program to work on it.
inline constexpr std::array<QStringView, 18> MainTableNames = {
    u"Firearm",      u"Receipt",  u"Disposition", u"Person", u"Picture",    u"System",
    u"Manufacturer", u"Importer", u"Model",       u"Type",   u"CalOrGauge", u"NRAConditions",
    u"Appraiser",    u"City",     u"State",       u"Zip",    u"DispID",     u"Alien"};
inline constexpr std::array<QStringView, 2> SecurityTableNames = {u"System", u"Users"};

// Tables, indexes, views and triggers of the main database, and its one System row.
void createMainSchema(db::Connection& connection);
// Gives a database made by an earlier version this version's bound-book view, when its own
// reads otherwise; a view holds no data, so nothing is lost.
void updateBoundBookView(db::Connection& connection);
// The security database's tables, with security switched off and no accounts.
void createSecuritySchema(db::Connection& connection);

}
