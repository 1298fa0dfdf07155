#pragma once

#include <QString>

namespace tessarine::core {

// The rollback journal SQLite keeps beside a database file while a change is written.
QString journalOf(const QString& database);

// Leaves no journal beside the database that a killed writer left: a hot one (the writer had
// begun to change the file) is rolled back, and SQLite then deletes it; one SQLite ignores
// (the writer died before the journal's header was written, so the file is as it was) is
// deleted. Only while no other copy of the program runs. Throws DbError or FileError.
void settleJournal(const QString& database);

}
