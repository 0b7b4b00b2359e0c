/*
 * Passes benchmark results on to the console as they arrive and keeps one set of figures per
 * function name for a closing table against the bare loop. ReportRuns fills the map and the order
 * list together, so printSummary, called once the benchmarks have run, finds every listed name.
 */
#include "bench/app/loop_comparison.h"

#include <cstdio>
#include <unistd.h>
#include <utility>

namespace {

benchmark::ConsoleReporter::OutputOptions consoleOptions() {
    return isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                 : benchmark::ConsoleReporter::OO_Tabular;
}

double counter(const benchmark::BenchmarkReporter::Run &run, const char *name) {
    auto it = run.counters.find(name);
    return it == run.counters.end() ? 0.0 : it->second.value;
}

} // namespace

LoopComparison::LoopComparison(std::string bareLoop)
    : ConsoleReporter(consoleOptions()), bareLoop(std::move(bareLoop)) {}

void LoopComparison::ReportRuns(const std::vector<Run> &runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        if (run.error_occurred) continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // Other aggregates, such as the standard deviation, are not frame rates and would
        // overwrite the figures.
        if (run.run_type == Run::RT_Aggregate && !median) continue;
        const std::string &name = run.run_name.function_name;
        if (loops.find(name) == loops.end()) order.push_back(name);
        Figures &figures = loops[name];
        // A median outranks any single repetition.
        if (figures.fromMedian && !median) continue;
        // Without a median, the last repetition reported wins.
        figures = Figures{counter(run, "fps"), counter(run, "allocs/frame"), median};
    }
}

void LoopComparison::printSummary() const {
    auto bare = loops.find(bareLoop);
    // No table without a positive bare rate, which is the divisor below.
    if (bare == loops.end() || bare->second.fps <= 0.0) return;
    const Figures &b = bare->second;
    std::printf("\n%-26s %10s %10s %7s %18s\n", "loop", "fps", "bare fps", "ratio",
                "allocs/frame extra");
    for (const std::string &name : order) {
        if (name == bareLoop) continue;
        const Figures &f = loops.at(name);
        // 450 fps against a bare 500 prints 90.0%; 12 allocations against 10 print 2.00, and fewer
        // than the bare loop's print negative.
        std::printf("%-26s %10.0f %10.0f %6.1f%% %18.2f\n", name.c_str(), f.fps, b.fps,
                    100.0 * f.fps / b.fps, f.allocationsPerFrame - b.allocationsPerFrame);
    }
}
