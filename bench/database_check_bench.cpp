// The start-up database check on a collection-sized main database, beside the same file
// work done by the sqlite3 command-line tool: three copies and a VACUUM INTO.
#include "run_benchmarks.h"

#include "core/database_check.h"
#include "data/schema.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/files/program_folder.h"
#include "platform/ui/message_service.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace tessarine;

namespace {

// Sizes of the built collection; with three pictures per item that is 98,301 picture rows.
constexpr int kItems = 32767;
constexpr int kPersons = 32767;
constexpr int kPicturesPerItem = 3;

// Prepares sql once and runs it count times, handing row the 1-based index for each binding and
// resetting between rows, all within whatever transaction the caller holds.
void insertRows(db::Connection& database, const QString& sql, int count,
                const std::function<std::vector<db::Value>(int)>& row)
{
    db::Statement insert = database.prepare(sql);
    for (int i = 1; i <= count; ++i) {
        insert.bindAll(row(i));
        insert.step();
        insert.reset();
    }
}

// Items, persons, one receipt and one disposition per item, three pictures per item.
void buildCollection(const QString& path)
{
    db::Connection database = db::Connection::create(path);
    data::createMainSchema(database);
    database.execute(u"UPDATE System SET defaultTab = 'Description'"_s);
    // One transaction for every insert below, committed at the end.
    db::Transaction transaction(database);
    const QString date = u"2005-04-30 15:15:22"_s;
    insertRows(database,
               u"INSERT INTO Firearm (Manufacturer, Importer, Model, SerialNo, Type, CalOrGauge, "
               "ConditionCode, CondComments, Comments, CandR, curValue, dateCurValue, appraisedBy) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
               kItems, [&](int i) -> std::vector<db::Value> {
                   // Values derived from i; the serial is zero-padded to eight digits, e.g. i = 42
                   // gives SN00000042.
                   return {u"Maker %1"_s.arg(i % 97),
                           u"Importer %1"_s.arg(i % 13),
                           u"Model %1"_s.arg(i % 251),
                           u"SN%1"_s.arg(i, 8, 10, QChar(u'0')),
                           u"Rifle"_s,
                           u".30-06"_s,
                           u"Good"_s,
                           u"Light holster wear on the left side, bore bright"_s,
                           u"Bought at a show; original box and papers"_s,
                           i % 2,
                           100.0 + i,
                           date,
                           u"Appraiser %1"_s.arg(i % 7)};
               });
    insertRows(
        database,
        u"INSERT INTO Person (SeqKey, lastName, firstName, MI, BusName, Street1, Street2, City, "
        "State, Zip, Country, LicenseNo, nonlicenseID, nonLicenseDOB, AlienResidenceDoc, Known, "
        "CheckKnown) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        kPersons, [&](int i) -> std::vector<db::Value> {
            // Key i with distinct last names; the licence suffix is padded to five digits, e.g. i
            // = 7 ends in 00007.
            return {i,
                    u"Last%1"_s.arg(i),
                    u"First%1"_s.arg(i % 311),
                    u"Q"_s,
                    u"Business %1"_s.arg(i),
                    u"%1 Main Street"_s.arg(i),
                    u"Suite %1"_s.arg(i % 50),
                    u"Springfield"_s,
                    u"IL"_s,
                    u"62701"_s,
                    u"USA"_s,
                    u"1-23-456-78-9A-%1"_s.arg(i, 5, 10, QChar(u'0')),
                    u"Driver's licence"_s,
                    date,
                    QString(),
                    true,
                    false};
        });
    // Every item gets both a receipt and a disposition, each naming person (i * 7) % kPersons + 1:
    // i = 1 gives 8 and i = 32767 gives 1, so keys stay within 1 to kPersons.
    for (const QString& table : {u"Receipt"_s, u"Disposition"_s})
        insertRows(database, u"INSERT INTO "_s + table + u" VALUES (?, ?, ?, ?)"_s, kItems,
                   [&](int i) -> std::vector<db::Value> {
                       return {i, (i * 7) % kPersons + 1, date, 250.0 + i};
                   });
    insertRows(database,
               u"INSERT INTO Picture (ItemSeqKey, ItemPicture, DateCaptured) VALUES (?, ?, ?)"_s,
               kItems * kPicturesPerItem, [&](int i) -> std::vector<db::Value> {
                   // Three consecutive indexes share an item: 1 to 3 give item 1, 4 gives item 2,
                   // and the last, 98,301, gives 32,767.
                   return {(i - 1) / kPicturesPerItem + 1,
                           u"/home/collector/Pictures/collection/item-%1.jpg"_s.arg(i), date};
               });
    transaction.commit();
}

// Builds the master database once in its own temporary folder; dir is declared first so master's
// initializer can use it.
struct Collection {
    QTemporaryDir dir;
    QString master;
    Collection()
        : master(dir.filePath(u"master.mdb"_s))
    {
        buildCollection(master);
    }
};

const Collection& collection()
{
    // Function-local static: built on the first call, reused by both benchmarks and destroyed,
    // with its folder, at exit.
    static const Collection c;
    return c;
}

// A program folder holding a fresh copy of the collection as its main database.
void layOut(const QString& folder)
{
    // Removed and recreated first, as QFile::copy does not overwrite an existing file; each pass
    // thus starts from an unchanged copy.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QFile::copy(collection().master, folder + u"/tarvex.mdb"_s);
}

void BM_CheckAndCompactDatabase(benchmark::State& state)
{
    const QString folder = collection().dir.filePath(u"check"_s);
    // Points the program folder at a folder of this benchmark under the collection's temporary one
    // before any check runs.
    files::ProgramFolder::set(folder);
    // Collects the messages the check reports; on failure their texts, one per line, become the
    // skip reason.
    ui::MessageRecorder messages;
    for (auto _ : state) {
        state.PauseTiming();
        // Laying out a fresh copy is untimed; only the check itself is measured.
        layOut(folder);
        state.ResumeTiming();
        if (!core::checkAndCompactDatabase()) {
            state.SkipWithError(messages.texts().join(u'\n').toStdString().c_str());
            break;
        }
    }
    // Size of the master file, the database every pass starts from.
    state.counters["database_bytes"] = double(QFileInfo(collection().master).size());
}

void BM_Sqlite3ToolBaseline(benchmark::State& state)
{
    // Skipped, not failed, where the tool is missing.
    if (QStandardPaths::findExecutable(u"sqlite3"_s).isEmpty()) {
        state.SkipWithError("the sqlite3 command-line tool is not installed");
        return;
    }
    const QString folder = collection().dir.filePath(u"baseline"_s);
    // Shell steps run in the folder: a backup copy, VACUUM INTO a compacted file, removal of the
    // backup and the original, the compacted file copied back and removed, then a second backup
    // copy; && stops at the first failing step.
    const QString script = uR"(cp tarvex.mdb tarvexPreRCBackup.mdb &&
sqlite3 tarvex.mdb "VACUUM INTO 'tarvexCompress.mdb'" &&
rm tarvexPreRCBackup.mdb tarvex.mdb &&
cp tarvexCompress.mdb tarvex.mdb &&
rm tarvexCompress.mdb &&
cp tarvex.mdb tarvexGoodBackup.mdb)"_s;
    for (auto _ : state) {
        state.PauseTiming();
        layOut(folder);
        // A new QProcess per pass, made while paused, so only starting the shell and its work are
        // timed.
        QProcess shell;
        shell.setWorkingDirectory(folder);
        state.ResumeTiming();
        shell.start(u"/bin/sh"_s, {u"-c"_s, script});
        // Waits without limit; a failed start, a crash or a non-zero exit ends the benchmark with
        // the shell's error output as reason.
        if (!shell.waitForFinished(-1) || shell.exitCode() != 0) {
            state.SkipWithError(shell.readAllStandardError().constData());
            break;
        }
    }
}

}

// Wall time, since the baseline's work runs in child processes; MinTime asks for at least three
// seconds of passes.
BENCHMARK(BM_CheckAndCompactDatabase)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Sqlite3ToolBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

int main(int argc, char** argv)
{
    // The check sets the pointer, which needs a GUI application; no window is shown.
    return tessarine::bench::runBenchmarksIn<QApplication>(argc, argv);
}
