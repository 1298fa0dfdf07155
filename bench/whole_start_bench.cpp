// The whole start at full size as a collector waits for it: from the launch of the program, a
// process of its own, through the database check and the splash's OK to the main window shown,
// painted and waiting, beside the sqlite3 command doing the same file work and queries in the
// same run, as the measuring tool has it: the check's three copies, each flushed to the disk,
// its integrity check and compaction, and the set-up's queries with the first item's.
#include "fresh_start.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace tessarine;

void BM_WholeStart(benchmark::State& state)
{
    bench::timeStarts(state, bench::StartSpan::FromLaunch);
}

void BM_Sqlite3ToolStart(benchmark::State& state)
{
    const QString checkAndQueries = QStringLiteral(R"(
cp tarvex.mdb tarvexPreRCBackup.mdb && sync tarvexPreRCBackup.mdb &&
sqlite3 tarvexPreRCBackup.mdb "PRAGMA integrity_check" > /dev/null &&
sqlite3 tarvexPreRCBackup.mdb "VACUUM INTO 'tarvexCompress.mdb'" && sync tarvexCompress.mdb &&
cp tarvexCompress.mdb tarvex.mdb && sync tarvex.mdb &&
cp tarvex.mdb tarvexGoodBackup.mdb && sync tarvexGoodBackup.mdb &&
sqlite3 tarvex.mdb > /dev/null)");
    bench::timeShellRuns(state, checkAndQueries);
}

BENCHMARK(BM_WholeStart)->Apply(bench::eachStartOnce);
BENCHMARK(BM_Sqlite3ToolStart)->Apply(bench::eachStartOnce);

}

int main(int argc, char** argv)
{
    if (const std::optional<int> child = tessarine::bench::runAsStartChild(argc, argv))
        return *child;
    return tessarine::bench::runBenchmarksIn<QApplication, tessarine::bench::StartFolder>(argc,
                                                                                          argv);
}
