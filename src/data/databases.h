#pragma once

#include <QString>
#include <QStringView>

namespace tessarine::data {

// Fixed file names in the program folder, found there without regard to letter case.
inline constexpr QStringView MainDatabaseName = u"tarvex.mdb";
inline constexpr QStringView SecurityDatabaseName = u"security.mdb";
// The name the backup offers, so a backup into the program folder lies there under it.
inline constexpr QStringView BackupDatabaseName = u"TARVEXBU.mdb";

// The database check's copies of a main database, named after it as it is spelled on disk:
// tarvex.mdb gives tarvexPreRCBackup.mdb, tarvexCompress.mdb and tarvexGoodBackup.mdb.
struct CheckCopies {
    QString preCompaction;
    QString compacted;
    QString goodBackup;
};
CheckCopies checkCopies(const QString& database);

// The real path of a fixed-name file of the program folder: the existing spelling when
// there is one, else the name as given.
QString programFile(const QString& name);

}
