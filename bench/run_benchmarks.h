#pragma once

#include <benchmark/benchmark.h>

namespace tessarine::bench {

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
