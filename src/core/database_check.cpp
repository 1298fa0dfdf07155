#include "core/database_check.h"

#include "core/compact_database.h"
#include "core/database_journal.h"
#include "data/database_problems.h"
#include "data/databases.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/files/disk_room.h"
#include "platform/files/file_error.h"
#include "platform/files/file_lookup.h"
#include "platform/files/file_ops.h"
#include "platform/files/program_folder.h"
#include "platform/text/regional.h"
#include "platform/ui/message_service.h"
#include "platform/ui/pointer.h"
#include "platform/ui/step.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace tessarine::core {

namespace {

// The database and its companions, named after the database as it is spelled on disk.
struct CheckFiles {
    QString database;
    QString preCompaction;
    QString compacted;
    QString compactedLock;
    QString goodBackup;
};

CheckFiles checkFiles(const QString& database)
{
    const data::CheckCopies copies = data::checkCopies(database);
    return {database, copies.preCompaction, copies.compacted,
            copies.compacted.chopped(3) + u"ldb"_s, copies.goodBackup};
}

QString stageText(qint16 stepNumber, const CheckFiles& files)
{
    switch (stepNumber) {
    case 2:
        return u"occurred while attempting to compress database: "_s + files.database
            + u" into database: "_s + files.compacted + u'.';
    case 3:
        return u"occurred while copying compressed database: "_s + files.compacted
            + u" to original database: "_s + files.database + u'.';
    default:
        return u"occurred while copying validated database: "_s + files.database
            + u" to good backup database: "_s + files.goodBackup + u'.';
    }
}

bool reportError(qint16 stepNumber, const CheckFiles& files, int number, const QString& description)
{
    QCoreApplication::processEvents();
    ui::msgBox(u"Error "_s + QString::number(number) + u' ' + stageText(stepNumber, files)
                   + u"\r\nERROR LOCATION: "_s + QString::number(stepNumber)
                   + u"\r\nDESCRIPTION: "_s + description,
               u"Error Encountered While Checking Database Integrity"_s);
    ui::Pointer::normal();
    return false;
}

QString goodBackupKept(const CheckFiles& files)
{
    return QFileInfo(files.goodBackup).isFile()
        ? u"  The good backup %1 was kept."_s.arg(files.goodBackup)
        : QString();
}

// A database found unfit to compact is named with what is wrong with it, and so is the good
// backup that stays as the collection's copy.
QString describe(const db::DbError& error, const CheckFiles& files)
{
    const std::optional<data::DatabaseProblem> problem = data::problemOf(error);
    if (problem != data::DatabaseProblem::Damaged
        && problem != data::DatabaseProblem::NotProgramDatabase)
        return error.description();
    return error.description() + u"\r\n"_s + data::problemText(files.database, *problem)
        + goodBackupKept(files);
}

// The copies the check writes stand together at most until the replacement: the first copy
// and the compacted copy beside the database; the good backup is written once both are
// gone, and is no larger. The margin covers the disk's rounding and the compacted copy's
// journal.
qint64 roomNeeded(qint64 databaseSize)
{
    return 2 * databaseSize + std::max<qint64>(databaseSize / 16, 64 * 1024);
}

QString sizeText(qint64 bytes)
{
    return text::Regional::locale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

// Whether the disk of the folder has the room; a disk that cannot be asked is left to the
// copies to find out.
bool hasRoom(const QString& folder, qint64 needed)
{
    bool enough = true;
    ui::step([&] { enough = files::diskRoomOf(folder).freeBytes >= needed; });
    return enough;
}

// Where the room ran out: how much the check needs and how much is free on which disk, and
// which copies of the collection still stand.
QString noRoomText(const CheckFiles& names, qint64 needed, bool databaseReplaced)
{
    const QString folder = QFileInfo(names.database).absolutePath();
    QString text =
        u"The disk of %1 is full, and the check needs %2."_s.arg(folder, sizeText(needed));
    ui::step([&] {
        const files::DiskRoom room = files::diskRoomOf(folder);
        text = u"The disk of %1 (mounted at %2) has %3 free, and the check needs %4."_s.arg(
            folder, room.mountPoint, sizeText(room.freeBytes), sizeText(needed));
    });
    if (!databaseReplaced)
        text += u"  The database %1 was not changed."_s.arg(names.database);
    return text + goodBackupKept(names);
}

// The compaction's output, whole or not, and the journal SQLite keeps beside it while it is
// written, which a killed compaction leaves.
void removeCompactedCopy(const CheckFiles& names)
{
    QFile::remove(names.compacted);
    QFile::remove(journalOf(names.compacted));
}

// A journal beside the old file would be played back into the compacted one.
void requireNoJournal(const QString& database)
{
    const QString journal = journalOf(database);
    if (QFileInfo::exists(journal))
        throw files::FileError(
            EBUSY,
            u"The journal %1 stands beside the database, which is not replaced"_s.arg(journal));
}

// Takes the copy before compaction. Reports a disk without the room the check needs before
// anything is written, and a copy that found the disk full; a folder the copy cannot be
// written to (read-only, shared) ends the check quietly.
bool takeFirstCopy(const CheckFiles& names, qint64 needed)
{
    QFile::remove(names.preCompaction);
    removeCompactedCopy(names);
    // The room is the compaction's, so it is told as its stage.
    if (!hasRoom(QFileInfo(names.database).absolutePath(), needed))
        return reportError(2, names, ENOSPC,
                           qt_error_string(ENOSPC) + u"\r\n"_s + noRoomText(names, needed, false));
    try {
        files::copyReplacing(names.database, names.preCompaction);
    } catch (const files::FileError& e) {
        if (files::isDiskFull(e.number()))
            return reportError(2, names, e.number(),
                               e.description() + u"\r\n"_s + noRoomText(names, needed, false));
        ui::noteSkippedStep(e);
        return false;
    }
    return true;
}

// Compacts the database, puts the compacted copy in its place and keeps the good backup.
// Until the replacement the database stands whole, so a failure removes the compacted copy;
// where the disk is full it removes the first copy too, so the room comes back.
bool compactAndReplace(const CheckFiles& names, qint64 needed)
{
    qint16 stepNumber = 2;
    bool replaced = false;
    const auto fail = [&](int number, const QString& description, bool diskFull) {
        if (!replaced) {
            removeCompactedCopy(names);
            if (diskFull)
                QFile::remove(names.preCompaction);
        }
        return reportError(stepNumber, names, number,
                           diskFull ? description + u"\r\n"_s + noRoomText(names, needed, replaced)
                                    : description);
    };
    try {
        {
            // Only the collection may go on to replace the database and its good backup.
            db::Connection checked = db::Connection::open(names.database, true);
            data::requireMainDatabase(checked);
        }
        compactDatabase(names.database, names.compacted);
        stepNumber = 3;
        // One rename replaces the database, so its name never stands without a whole file.
        files::syncFile(names.compacted);
        requireNoJournal(names.database);
        files::renameReplacing(names.compacted, names.database);
        replaced = true;
        // Deleting the first copy belongs to the compaction stage; it waits until the
        // replacement has succeeded, so a second whole copy exists until then.
        stepNumber = 2;
        files::removeFile(names.preCompaction);
        QFile::remove(names.compactedLock);
        stepNumber = 4;
        // Written beside the old backup and renamed over it, which stays until then.
        files::copyReplacing(names.database, names.goodBackup);
    } catch (const db::DbError& e) {
        const bool diskFull = (e.number() & 0xff) == SQLITE_FULL;
        return fail(e.number(), stepNumber == 2 && !diskFull ? describe(e, names) : e.description(),
                    diskFull);
    } catch (const files::FileError& e) {
        return fail(e.number(), e.description(), files::isDiskFull(e.number()));
    }
    return true;
}

}

bool checkAndCompactDatabase()
{
    ui::Pointer::hourglass();
    const QString name = data::MainDatabaseName.toString();
    const QString database = files::findFileNoCase(files::ProgramFolder::path(), name);
    if (database.isEmpty()) {
        // No companion name can be built, so nothing is deleted: after a failed replacement
        // the compacted copy may be the only copy of the data.
        ui::msgBox(u"File '"_s + files::ProgramFolder::file(name) + u"' does not exist."_s,
                   u"TARVEX DB Error"_s);
        return false;
    }
    const CheckFiles names = checkFiles(database);

    // A writer killed part way leaves its journal beside the database: settled first, the
    // copies and the read-only compaction see the committed data, and no journal is left to
    // stand beside the compacted file.
    ui::step([&] { settleJournal(names.database); });

    const qint64 needed = roomNeeded(QFileInfo(names.database).size());
    return takeFirstCopy(names, needed) && compactAndReplace(names, needed);
}

}
