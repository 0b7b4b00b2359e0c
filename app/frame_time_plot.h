#pragma once

#include <string>
#include <vector>

#include "app/benchmark_run.h"

class DemoApp;

// --plot: a chart of a benchmark's frame times (and with --pass-times the
// passes' as bands), drawn by the program's UI off screen at the chart's
// own size (--plot-size) and saved with its PNG writer.

// Why path cannot take the chart (empty when it can): a .png ending and a
// folder the user may write.
std::string plotPathFault(const std::string &path);

// Draws the chart of ms (the counted frames) with the summary as its legend
// and saves it at path; false after one line on stderr.
bool writeFrameTimePlot(DemoApp &app, const std::string &path, const BenchmarkSummary &summary,
                        const std::vector<float> &ms);
