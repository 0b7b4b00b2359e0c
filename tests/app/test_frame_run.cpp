#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/benchmark_baseline.h"
#include "app/frame_capture.h"
#include "app/frame_writers.h"
#include "app/run_progress.h"
#include "app/scene_clock.h"
#include "app/video_pipe.h"
#include "image/image.h"
#include "platform/signals.h"
#include "tests/temp_folder.h"

namespace {

CapturedFrame frameOf(std::int64_t index) {
    CapturedFrame frame{index, 1, 1, imageAlloc(3)};
    std::memset(frame.pixels, static_cast<int>(index), 3);
    return frame;
}

BenchmarkSummary summaryWithMedian(double median) {
    BenchmarkSummary s{};
    s.stats.frames = 100;
    s.stats.msMedian = median;
    s.stats.msMean = median;
    s.stats.fpsMean = 1000.0 / median;
    s.width = 800;
    s.height = 600;
    s.renderer = "llvmpipe (LLVM 15.0.6, 256 bits)";
    return s;
}

} // namespace

TEST(FrameRun, OneWriterKeepsTheOrderAndAFailureStopsTheRest) {
    std::vector<std::int64_t> written;
    FrameWriters writers;
    writers.start(
        [&](const CapturedFrame &f, std::string &failure) {
            if (f.index == 40) {
                failure = "frame 40 did not fit";
                return false;
            }
            written.push_back(f.index);
            return true;
        },
        1);
    for (int i = 0; i < 100; i++)
        writers.submit(frameOf(i));
    EXPECT_EQ(writers.finish(), "frame 40 did not fit");
    ASSERT_EQ(written.size(), 40u);
    for (int i = 0; i < 40; i++)
        EXPECT_EQ(written[i], i);
}

TEST(FrameRun, ManyWritersWriteEveryFrameOnce) {
    std::mutex lock;
    std::vector<int> seen(500, 0);
    FrameWriters writers;
    writers.start(
        [&](const CapturedFrame &f, std::string &) {
            std::lock_guard<std::mutex> guard(lock);
            seen[static_cast<std::size_t>(f.index)]++;
            return f.pixels[0] == static_cast<unsigned char>(f.index);
        },
        4);
    for (int i = 0; i < 500; i++)
        writers.submit(frameOf(i));
    EXPECT_EQ(writers.finish(), "");
    EXPECT_EQ(seen, std::vector<int>(500, 1));
}

// A writer that cannot hand over its frame (an encoder that stopped
// reading): the loop's next submit waits for room until a close signal, and
// the end then gives up on the writer instead of waiting for it. In a child,
// since the signals are the process's.
TEST(FrameRun, AStuckWriterHoldsTheLoopOnlyUntilACloseSignal) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(20); // a wait that never ends fails the test instead of hanging it
        platform::setUpSignals();
        FrameWriters writers;
        std::atomic<int> started{0};
        writers.start(
            [&](const CapturedFrame &, std::string &failure) {
                started++;
                while (!writers.abandoned())
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                failure = "given up on";
                return false;
            },
            1);
        for (int i = 0; i < 3; i++) // one in the write, two queued: full
            writers.submit(frameOf(i));
        std::thread signaller([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            kill(getpid(), SIGTERM);
        });
        writers.submit(frameOf(3)); // waits for room, until the signal
        signaller.join();
        const bool interrupted = writers.interrupted();
        writers.submit(frameOf(4)); // after the signal: dropped at once
        const auto begin = std::chrono::steady_clock::now();
        const std::string failure = writers.finish();
        const auto took = std::chrono::steady_clock::now() - begin;
        const bool ok = interrupted && started == 1 && writers.abandoned() &&
                        failure == "given up on" && took < std::chrono::seconds(5);
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(FrameRun, FramesOfAPathPass) {
    SceneClock clock;
    EXPECT_EQ(framesPerPathPass(clock, 2500), 2500); // real time: one pose a frame
    clock.fixedStep = 1.0 / 60.0;
    EXPECT_EQ(framesPerPathPass(clock, 2500), 1500); // 25 s of flight at 60 fps
    clock.fixedStep = 1.0 / 1000.0;
    EXPECT_EQ(framesPerPathPass(clock, 3), 30);
}

TEST(FrameRun, ProgressText) {
    EXPECT_EQ(progressText(120, 1500, 2.0), "frame 120 of 1500 (8 %), 60.0 fps, 0:23 left");
    EXPECT_EQ(progressText(1500, 1500, 25.0), "frame 1500 of 1500 (100 %), 60.0 fps, 0:00 left");
    EXPECT_EQ(progressText(30, 0, 0.5), "frame 30, 60.0 fps");
    EXPECT_EQ(progressText(0, 10, 0.0), "frame 0 of 10 (0 %), 0.0 fps, 0:00 left");
}

TEST(FrameRun, OutputPathsAreCheckedBeforeTheRun) {
    TempFolder folder;
    ASSERT_TRUE(writeWholeFile(folder.file("file"), "x"));
    EXPECT_EQ(captureFolderFault(folder.path), "");
    EXPECT_EQ(captureFolderFault(folder.file("new/deeper")), ""); // made at the start
    EXPECT_NE(captureFolderFault(folder.file("file")).find("is not a folder"), std::string::npos);
    EXPECT_NE(captureFolderFault(folder.file("file/below")), "");
    EXPECT_EQ(captureFramePath("/x", 7), "/x/frame000007.png");
    for (const char *ok : {"a.mp4", "a.webm", "A.GIF"})
        EXPECT_EQ(videoPathFault(folder.file(ok)), "") << ok;
    for (const char *bad : {"a.xyz", "a", "a.mp4.txt"})
        EXPECT_NE(videoPathFault(folder.file(bad)).find(".mp4"), std::string::npos) << bad;
    EXPECT_NE(videoPathFault(folder.file("missing/a.mp4")), "");
}

TEST(FrameRun, BaselineReadFromASummary) {
    TempFolder folder;
    const std::string good = folder.file("good.json");
    ASSERT_TRUE(writeWholeFile(
        good, "{\"frames\": 2500, \"seconds\": 10.5, \"fps_mean\": 238.1, \"ms_mean\": 4.2, "
              "\"ms_min\": 3.0, \"ms_median\": 4.0, \"ms_p95\": 5.5, \"ms_p99\": 7.0, "
              "\"ms_max\": 20.0, \"fps_1pct_low\": 90.0, \"startup_ms\": 120.0, \"width\": 800, "
              "\"height\": 600, \"renderer\": \"llvmpipe\", \"version\": \"1.0\"}\n"));
    BaselineSummary baseline;
    EXPECT_EQ(readBaselineSummary(good, baseline), "");
    EXPECT_EQ(baseline.stats.msMedian, 4.0);
    EXPECT_EQ(baseline.stats.fps1PercentLow, 90.0);
    EXPECT_EQ(baseline.width, 800);
    EXPECT_EQ(baseline.renderer, "llvmpipe");

    const struct {
        const char *name, *bytes;
    } bad[] = {
        {"text.json", "frames 2500\n"},
        {"array.json", "[1, 2]"},
        {"partial.json", "{\"frames\": 3, \"ms_median\": 4.0}"},
        {"string.json", "{\"fps_mean\": \"fast\"}"},
        {"empty.json", ""},
    };
    for (const auto &b : bad) {
        ASSERT_TRUE(writeWholeFile(folder.file(b.name), b.bytes));
        BaselineSummary ignored;
        EXPECT_NE(readBaselineSummary(folder.file(b.name), ignored).find("not a benchmark summary"),
                  std::string::npos)
            << b.name;
    }
    BaselineSummary ignored;
    EXPECT_NE(readBaselineSummary(folder.path, ignored), "");
}

TEST(FrameRun, BaselineComparison) {
    BaselineSummary base;
    base.stats = summaryWithMedian(4.0).stats;
    base.width = 800;
    base.height = 600;
    base.renderer = "llvmpipe (LLVM 15.0.6, 256 bits)";
    const struct {
        double median, tolerance;
        BaselineVerdict verdict;
    } cases[] = {
        {4.0, 5.0, BASELINE_HELD}, {4.19, 5.0, BASELINE_HELD}, {4.21, 5.0, BASELINE_SLOWER},
        {3.0, 0.0, BASELINE_HELD}, {4.4, 12.0, BASELINE_HELD}, {4.6, 12.0, BASELINE_SLOWER},
    };
    for (const auto &c : cases) {
        const BaselineComparison r =
            compareWithBaseline(summaryWithMedian(c.median), base, c.tolerance);
        EXPECT_EQ(r.verdict, c.verdict) << c.median << " at " << c.tolerance;
    }
    const BaselineComparison slower = compareWithBaseline(summaryWithMedian(5.0), base, 5.0);
    EXPECT_NE(slower.text.find("ms median"), std::string::npos) << slower.text;
    EXPECT_NE(slower.text.find("+25.0 %"), std::string::npos) << slower.text;
    EXPECT_NE(slower.text.find("baseline      4.000"), std::string::npos) << slower.text;

    BenchmarkSummary other = summaryWithMedian(4.0);
    other.width = 640;
    EXPECT_EQ(compareWithBaseline(other, base, 5.0).verdict, BASELINE_NOT_COMPARABLE);
    other = summaryWithMedian(4.0);
    other.renderer = "Mesa Intel(R) UHD Graphics";
    const BaselineComparison renderer = compareWithBaseline(other, base, 5.0);
    EXPECT_EQ(renderer.verdict, BASELINE_NOT_COMPARABLE);
    EXPECT_NE(renderer.text.find("not comparable"), std::string::npos);
}

TEST(FrameRun, CapturedFramesLoadBackAsTheyWereAndAFailureNamesTheFrame) {
    TempFolder folder;
    FrameWriters writers;
    startFrameCapture(writers, folder.path);
    const int w = 37, h = 5; // rows of 111 bytes: no padding between them
    for (int index = 0; index < 3; index++) {
        CapturedFrame f{index, w, h, imageAlloc(w * h * 3)};
        for (int i = 0; i < w * h * 3; i++)
            f.pixels[i] = static_cast<unsigned char>(i * 7 + index);
        writers.submit(f);
    }
    EXPECT_EQ(writers.finish(), "");
    for (int index = 0; index < 3; index++) {
        Image image;
        ASSERT_TRUE(image.loadImage(captureFramePath(folder.path, index).c_str(), true, 0));
        ASSERT_EQ(image.width, w);
        ASSERT_EQ(image.height, h);
        for (int i = 0; i < w * h * 3; i++)
            ASSERT_EQ(image.getPixels(0)[i], static_cast<unsigned char>(i * 7 + index)) << i;
    }

    // A folder gone from under the capture: the frame is named with the reason.
    FrameWriters lost;
    startFrameCapture(lost, folder.file("gone"));
    lost.submit(CapturedFrame{12, w, h, imageAlloc(w * h * 3)});
    const std::string fault = lost.finish();
    EXPECT_NE(fault.find(folder.file("gone/frame000012.png") + " could not be written"),
              std::string::npos)
        << fault;
}
