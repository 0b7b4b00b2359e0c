// The scene's figures in a benchmark's report: means over the sampled
// frames, the time outside them, and the JSON the baseline reader takes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/benchmark_figures.h"
#include "app/benchmark_run.h"

namespace {

ExtraFigures twoPasses() {
    ExtraFigures e;
    e.method = "glFinish at each pass's end, 1 frame in 2";
    e.figures.push_back(ExtraFigure{"lighting", {{0, 3.0f}, {2, 5.0f}}});
    // A pass that was skipped on one sampled frame has one sample.
    e.figures.push_back(ExtraFigure{"halo", {{2, 1.0f}}});
    return e;
}

} // namespace

TEST(BenchmarkFigures, MeansAndTheTimeOutsideAddUpToTheSampledFrames) {
    const std::vector<float> counted = {10.0f, 99.0f, 6.0f, 99.0f};
    const ExtraFigures e = twoPasses();
    EXPECT_DOUBLE_EQ(extraFigureMeanMs(e.figures[0]), 4.0);
    EXPECT_DOUBLE_EQ(extraFigureMeanMs(e.figures[1]), 1.0);
    EXPECT_DOUBLE_EQ(sampledFrameMeanMs(e, counted), 8.0) << "frames 0 and 2 only";
    const std::string text = extraFiguresText(e, counted);
    EXPECT_NE(text.find("pass times    glFinish"), std::string::npos) << text;
    EXPECT_NE(text.find("  lighting            4.000 ms   50.0 %"), std::string::npos) << text;
    EXPECT_NE(text.find("  outside             3.000 ms   37.5 %"), std::string::npos) << text;

    BenchmarkSummary s{};
    s.renderer = "r \"q\"";
    s.extras = e;
    s.countedMs = counted;
    const nlohmann::json j = nlohmann::json::parse(benchmarkSummaryJson(s));
    EXPECT_DOUBLE_EQ(j["pass_ms"]["lighting"].get<double>(), 4.0);
    EXPECT_DOUBLE_EQ(j["pass_ms"]["halo"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(j["pass_outside_ms"].get<double>(), 3.0);
    EXPECT_DOUBLE_EQ(j["pass_frame_ms"].get<double>(), 8.0);
    EXPECT_EQ(j["pass_method"].get<std::string>(), e.method);
    EXPECT_EQ(j["renderer"].get<std::string>(), s.renderer);
}

TEST(BenchmarkFigures, WithoutFiguresTheReportIsAsBefore) {
    BenchmarkSummary s{};
    EXPECT_EQ(extraFiguresText(s.extras, {}), "");
    const nlohmann::json j = nlohmann::json::parse(benchmarkSummaryJson(s));
    EXPECT_FALSE(j.contains("pass_ms"));
    EXPECT_EQ(benchmarkSummaryText(s, false).find("pass times"), std::string::npos);
    // Samples beyond the counted frames (a run cut short) are no frame.
    ExtraFigures late;
    late.figures.push_back(ExtraFigure{"lighting", {{7, 1.0f}}});
    EXPECT_DOUBLE_EQ(sampledFrameMeanMs(late, {2.0f}), 0.0);
}
