#pragma once

#include <benchmark/benchmark.h>

#include <vector>

// The end of a benchmark's main() that took its own options out of argv:
// Google Benchmark runs what is registered with the arguments left.
inline int runRegisteredBenchmarks(std::vector<char *> arguments) {
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
