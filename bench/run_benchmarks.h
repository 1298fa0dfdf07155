#pragma once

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

}
