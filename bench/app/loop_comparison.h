#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, plus what the comparison needs at the end: each loop's
// frame rate and allocations per frame (the median of the repetitions when
// there are some), and every shell loop's frame rate as a share of the bare
// loop's.
class LoopComparison : public benchmark::ConsoleReporter {
public:
    explicit LoopComparison(std::string bareLoop);

    void ReportRuns(const std::vector<Run> &runs) override;
    // One line per other loop: frame rates, their ratio and the allocations
    // per frame beyond the bare loop's.
    void printSummary() const;

private:
    struct Figures {
        double fps = 0.0;
        double allocationsPerFrame = 0.0;
        bool fromMedian = false;
    };
    std::string bareLoop;
    std::vector<std::string> order; // loops in the order they first reported
    std::map<std::string, Figures> loops;
};
