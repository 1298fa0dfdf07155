#pragma once

#include "app/process_environment.h"

#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace tessarine::bench {

// The process's peak resident memory so far, in kilobytes.
inline long maxResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs the registered benchmarks once the program has built its Qt application.
inline int runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Runs the registered benchmarks inside a Qt application of the given kind, in the environment
// the program sets for itself; windows draw offscreen unless a platform is named. What finish
// does runs after the benchmarks, while the application still stands.
template <class Application, class Finish = void (*)()>
int runBenchmarksIn(int& argc, char** argv, Finish finish = [] {})
{
    prepareProcessEnvironment();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    const int result = runBenchmarks(argc, argv);
    finish();
    return result;
}

}
