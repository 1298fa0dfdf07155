#pragma once

#include "app/process_environment.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace tessarine::bench {

// The process's peak resident memory so far, in kilobytes.
inline long maxResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The machine's load average over the last minute, which the figures of a shared machine are
// read against.
inline double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().split(' ').value(0).toDouble();
}

// Runs the registered benchmarks once the program has built its Qt application.
// Makes run a fresh copy of the files of master, so each run of a start begins from the same
// folder.
inline void layOutRunFolder(const QString& master, const QString& run)
{
    QDir(run).removeRecursively();
    QDir().mkpath(run);
    for (const QString& name : QDir(master).entryList(QDir::Files))
        QFile::copy(QDir(master).filePath(name), QDir(run).filePath(name));
}

inline int runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The one fixture a benchmark program's benchmarks share, built at its first use. The runner
// destroys it while the Qt application still stands, which its windows and databases need.
template <class Fixture> class SharedFixture {
public:
    static Fixture& instance()
    {
        if (!slot())
            slot().reset(new Fixture);
        return *slot();
    }
    static void release() { slot().reset(); }

private:
    static std::unique_ptr<Fixture>& slot()
    {
        static std::unique_ptr<Fixture> fixture;
        return fixture;
    }
};

// Runs the registered benchmarks inside a Qt application of the given kind, in the environment
// the program sets for itself; windows draw offscreen unless a platform is named. The shared
// fixtures go before the application does.
template <class Application, class... Fixtures> int runBenchmarksIn(int& argc, char** argv)
{
    prepareProcessEnvironment();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    const int result = runBenchmarks(argc, argv);
    (Fixtures::release(), ...);
    return result;
}

}
