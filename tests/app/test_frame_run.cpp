/*
 * Exercises what surrounds a measured or captured run: writer threads, capture folders, video
 * frames, progress text, run facts, result files and the comparison with a baseline.
 * summaryWithMedian builds a made-up complete summary, and baselineOf sends one through the JSON
 * writer and the baseline reader, so the comparison tests also cover the format the two share. The
 * writer tests keep one order: start with a callback or a capture folder, submit frames, then call
 * finish, which returns the failure or an empty string. The test that raises a signal runs in a
 * forked child.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/benchmark_baseline.h"
#include "app/run_record.h"
#include "app/frame_capture.h"
#include "app/frame_time_plot.h"
#include "app/frame_writers.h"
#include "app/result_file.h"
#include "app/run_progress.h"
#include "app/scene_clock.h"
#include "app/video_pipe.h"
#include "image/image.h"
#include "platform/signals.h"
#include "programs/shadowfog/identity.h"
#include "tests/temp_folder.h"

namespace {

// A single pixel whose four bytes hold the low byte of the index, so that a writer can tell
// whether pixels and index still belong together; frame 300 carries 44. The tests do not free the
// pixels: a submitted frame is left to the FrameWriters.
CapturedFrame frameOf(std::int64_t index) {
    CapturedFrame frame{index, 1, 1, imageAlloc(4)};
    std::memset(frame.pixels, static_cast<int>(index), 4);
    return frame;
}

// A complete run of 100 frames, each of them median ms, with its record.
BenchmarkSummary summaryWithMedian(double median) {
    BenchmarkSummary s{};
    s.stats.frames = 100;
    // 100 frames of median milliseconds last median / 10 seconds: 4 ms gives 0.4 s, and 250 fps
    // below.
    s.stats.seconds = median / 10.0;
    // Equal figures keep the order from minimum to maximum that readBaselineSummary demands.
    s.stats.msMedian = s.stats.msMean = s.stats.msMin = median;
    s.stats.msP95 = s.stats.msP99 = s.stats.msMax = median;
    s.stats.fpsMean = s.stats.fps1PercentLow = 1000.0 / median;
    s.width = 800;
    s.height = 600;
    s.renderer = "llvmpipe (LLVM 15.0.6, 256 bits)";
    s.version = "1.0.0";
    RunRecord &r = s.record;
    // Version and renderer stand both in the summary and in its record, so a test that changes the
    // renderer sets it in both.
    r.version = s.version;
    r.renderer = s.renderer;
    r.glVendor = "Mesa";
    r.glVersion = "4.5 (Compatibility Profile) Mesa 22.3.6";
    r.sizes = {{800, 600}};
    // File, bytes, poses and digest. The sizes agree at 20 bytes a pose: 50000 / 20 = 2500.
    r.path = {"built-in", 50000, 2500, std::string(64, 'a')};
    r.benchmark = true;
    r.warmup = 30;
    r.passes = 1;
    r.framesCounted = r.framesPlanned = 100;
    r.complete = true;
    r.techniqueJson = "{\"fog_colour\":[1.0,0.4,0.1],\"panel_open\":false}";
    r.preferences = "defaults";
    r.commandLine = {"shadowfog", "--benchmark"};
    r.date = "2027-01-03T23:47:43Z";
    return s;
}

// The summary as --json wrote it, read back as a baseline.
BaselineSummary baselineOf(const BenchmarkSummary &s) {
    TempFolder folder;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns one.
    EXPECT_TRUE(writeWholeFile(folder.file("base.json"), benchmarkSummaryJson(s)));
    BaselineSummary baseline;
    EXPECT_EQ(readBaselineSummary(folder.file("base.json"), baseline), "");
    return baseline;
}

} // namespace

TEST(FrameRun, OneWriterKeepsTheOrderAndAFailureStopsTheRest) {
    // Filled without a lock: a single writer thread appends to it, and the test reads it after
    // finish() has returned.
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
    // Frames keep coming after number 40 has failed, so submit must drop them instead of waiting
    // for a writer that has stopped.
    for (int i = 0; i < 100; i++)
        writers.submit(frameOf(i));
    EXPECT_EQ(writers.finish(), "frame 40 did not fit");
    // Asserted, since the loop below indexes 40 elements.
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
            // Four threads run this callback at once and share the counters.
            std::lock_guard<std::mutex> guard(lock);
            seen[static_cast<std::size_t>(f.index)]++;
            return f.pixels[0] == static_cast<unsigned char>(f.index);
        },
        4);
    for (int i = 0; i < 500; i++)
        writers.submit(frameOf(i));
    EXPECT_EQ(writers.finish(), "");
    // A lost frame would leave a 0 here, and one written twice a 2.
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
                // Counts the frames that reached the callback. It must still be 1 at the end: the
                // queued ones are not to be written once the writer has been given up on.
                started++;
                // Plays the stuck encoder: it ends when abandoned() turns true and in no other
                // way, so finish() can join it only after giving up on it.
                while (!writers.abandoned())
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                failure = "given up on";
                return false;
            },
            1);
        for (int i = 0; i < 3; i++) // one in the write, two queued: full
            writers.submit(frameOf(i));
        // The delay gives the main thread time to block in submit(3) before the signal arrives, so
        // the test covers waking a waiting submit and not just refusing a late one.
        std::thread signaller([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            kill(getpid(), SIGTERM);
        });
        writers.submit(frameOf(3)); // waits for room, until the signal
        signaller.join();
        const bool interrupted = writers.interrupted();
        writers.submit(frameOf(4)); // after the signal: dropped at once
        // Times finish() alone; the 200 ms spent waiting for the signal do not count.
        const auto begin = std::chrono::steady_clock::now();
        const std::string failure = writers.finish();
        const auto took = std::chrono::steady_clock::now() - begin;
        // The parent sees nothing of the child's memory, so the findings are folded into one exit
        // status instead of expectations.
        const bool ok = interrupted && started == 1 && writers.abandoned() &&
                        failure == "given up on" && took < std::chrono::seconds(5);
        // Leaves without running exit handlers or flushing stdio buffers copied from the parent,
        // which would otherwise print their text twice.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // If the alarm kills the child, WIFEXITED is false, so a hang counts as a failure too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(FrameRun, FramesOfAPathPass) {
    SceneClock clock;
    EXPECT_EQ(framesPerPathPass(clock, 2500), 2500); // real time: one pose a frame
    clock.fixedStep = 1.0 / 60.0;
    // 2500 poses last 25 s, which is 100 poses a second; 25 s in steps of 1/60 s make 1500 frames.
    EXPECT_EQ(framesPerPathPass(clock, 2500), 1500); // 25 s of flight at 60 fps
    clock.fixedStep = 1.0 / 1000.0;
    // Three poses last 0.03 s, or 30 steps of a millisecond.
    EXPECT_EQ(framesPerPathPass(clock, 3), 30);
}

TEST(FrameRun, ProgressText) {
    // 120 frames in 2 s are 60 fps, and the remaining 1380 frames take 23 s at that rate.
    EXPECT_EQ(progressText(120, 1500, 2.0), "frame 120 of 1500 (8 %), 60.0 fps, 0:23 left");
    EXPECT_EQ(progressText(1500, 1500, 25.0), "frame 1500 of 1500 (100 %), 60.0 fps, 0:00 left");
    // A total of 0 means the length is not known: the percentage and the time left are dropped.
    EXPECT_EQ(progressText(30, 0, 0.5), "frame 30, 60.0 fps");
    // No elapsed time yet: the rate and the time left must come out as zero rather than from a
    // division by zero.
    EXPECT_EQ(progressText(0, 10, 0.0), "frame 0 of 10 (0 %), 0.0 fps, 0:00 left");
}

TEST(FrameRun, OutputPathsAreCheckedBeforeTheRun) {
    // The fault functions return an empty string when the path will do, and otherwise a sentence
    // for the user.
    TempFolder folder;
    ASSERT_TRUE(writeWholeFile(folder.file("file"), "x"));
    EXPECT_EQ(captureFolderFault(folder.path), "");
    EXPECT_EQ(captureFolderFault(folder.file("new/deeper")), ""); // made at the start
    EXPECT_NE(captureFolderFault(folder.file("file")).find("is not a folder"), std::string::npos);
    EXPECT_NE(captureFolderFault(folder.file("file/below")), "");
    EXPECT_EQ(captureFramePath("/x", 7), "/x/frame000007.png");
    // The extension is matched without regard to case, and the folder may be missing the file
    // itself.
    for (const char *ok : {"a.mp4", "a.webm", "A.GIF"})
        EXPECT_EQ(videoPathFault(folder.file(ok)), "") << ok;
    // The last extension decides, so a.mp4.txt is refused. The message has to list the endings
    // that work, .mp4 among them.
    for (const char *bad : {"a.xyz", "a", "a.mp4.txt"})
        EXPECT_NE(videoPathFault(folder.file(bad)).find(".mp4"), std::string::npos) << bad;
    // Unlike a capture folder, the folder of a video is not made for the user and must exist.
    EXPECT_NE(videoPathFault(folder.file("missing/a.mp4")), "");

    // A link that leads nowhere is not a folder to make.
    ASSERT_EQ(symlink(folder.file("nowhere").c_str(), folder.file("dangling").c_str()), 0);
    EXPECT_NE(captureFolderFault(folder.file("dangling")).find("does not exist"), std::string::npos);
    // A file where the chart's folder should be is named.
    EXPECT_EQ(plotPathFault(folder.file("p.png")), "");
    // The message names the ancestor that is in the way: for file/deeper/p.png that is "file", not
    // the missing "deeper".
    for (const char *below : {"file/p.png", "file/deeper/p.png"})
        EXPECT_EQ(plotPathFault(folder.file(below)),
                  "cannot write " + folder.file(below) + ": " + folder.file("file") +
                      " is not a folder")
            << below;
}

TEST(FrameRun, AFolderOfAnEarlierCaptureIsRefusedOrEmptiedOfItsFramesOnly) {
    TempFolder folder;
    const std::string dir = folder.file("frames");
    ASSERT_TRUE(makeCaptureFolder(dir, false)); // made
    ASSERT_TRUE(makeCaptureFolder(dir, false)); // empty: taken as it is
    for (int i = 0; i < 20; i++)
        ASSERT_TRUE(writeWholeFile(captureFramePath(dir, i), "png"));
    // The user's own files beside them, some of them look-alikes.
    const char *kept[] = {"run.json", "notes.txt", "frame12.png", "frame000001.png.bak",
                          "Frame000002.png", "frame00000x.png"};
    for (const char *name : kept)
        ASSERT_TRUE(writeWholeFile(dir + "/" + name, "mine"));
    EXPECT_EQ(earlierCaptureFrames(dir).size(), 20u);
    // The flag says whether earlier frames may be removed. With false, a folder that holds some is
    // refused and must stay untouched.
    EXPECT_FALSE(makeCaptureFolder(dir, false));
    EXPECT_EQ(earlierCaptureFrames(dir).size(), 20u); // refused: nothing removed
    EXPECT_TRUE(makeCaptureFolder(dir, true));
    EXPECT_TRUE(earlierCaptureFrames(dir).empty());
    for (const char *name : kept)
        EXPECT_EQ(readWholeFile(dir + "/" + name), "mine") << name;
}

TEST(FrameRun, RecordedFacts) {
    // Digests of the standard's own examples.
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // A million bytes are exactly 15625 blocks of 64, so the padding has to go into a block of its
    // own.
    EXPECT_EQ(sha256Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ(isoDateUtc(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(isoDateUtc(1799020063), "2027-01-03T23:47:43Z");
    // As a double, 0.4f is 0.4000000059604645; the record must hold the short decimal 0.4 instead.
    // 1640.625 is exact in binary and stays as it is.
    EXPECT_EQ(recordNumber(0.4f), 0.4);
    EXPECT_EQ(recordNumber(1640.625f), 1640.625);

    // Every size drawn, a change kept each time, a repeat once.
    RunRecord r;
    // The second 800 x 600 repeats the size before it and is folded. The last one follows 640 x
    // 480, so it counts as a change, which leaves three entries.
    for (const WindowSize size : {WindowSize{800, 600}, WindowSize{800, 600}, WindowSize{640, 480},
                                  WindowSize{800, 600}})
        noteDrawnSize(r, size.width, size.height);
    ASSERT_EQ(r.sizes.size(), 3u);
    EXPECT_EQ(r.sizes[1].width, 640);
    EXPECT_NE(runRecordText(r).find("sizes drawn   800 x 600, 640 x 480, 800 x 600\n"),
              std::string::npos)
        << runRecordText(r);

    TempFolder folder;
    const std::string path = folder.file("two.path");
    // At 20 bytes a pose, 40 bytes are two poses.
    ASSERT_TRUE(writeWholeFile(path, std::string(40, '\0')));
    const CameraPathIdentity two = identifyCameraPath(path, false);
    EXPECT_EQ(two.file, path);
    EXPECT_EQ(two.bytes, 40u);
    EXPECT_EQ(two.poses, 2);
    EXPECT_EQ(two.sha256, sha256Hex(std::string(40, '\0')));
    // The flag replaces the file name with "built-in", while an empty path is recorded as "none".
    EXPECT_EQ(identifyCameraPath(path, true).file, "built-in");
    EXPECT_EQ(identifyCameraPath("", false).file, "none");
}

TEST(FrameRun, TheSummaryCarriesTheRecordWhateverItsBytes) {
    BenchmarkSummary s = summaryWithMedian(4.0);
    const std::string text = benchmarkSummaryText(s, false);
    for (const char *line :
         {"renderer      llvmpipe (LLVM 15.0.6, 256 bits)\n", "sizes drawn   800 x 600\n",
          "options       fsaa 0, vsync off, anisotropic off, keep aspect on\n",
          "scene step    real time, time scale 1\n",
          "counted       100 of 100, complete, warm-up 30, passes 1\n",
          "preferences   defaults\n", "command line  shadowfog --benchmark\n", "schema        2\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    // A driver's or a user's bytes that are not UTF-8 (a file name, a word
    // of the command line) are written, replaced, never a crash.
    s.renderer = s.record.renderer = "llvm\xff\xfepipe";
    s.record.commandLine = {"shadowfog", "--play", "fl\xe9ght.path", "it's"};
    const std::string json = benchmarkSummaryJson(s);
    // Neither 0xff nor 0xfe can occur in UTF-8; each is replaced on its own by U+FFFD, the bytes
    // ef bf bd.
    EXPECT_NE(json.find("\"renderer\": \"llvm\xef\xbf\xbd\xef\xbf\xbdpipe\""), std::string::npos) << json;
    // The text form keeps the raw byte and quotes words for a shell: the apostrophe in it's closes
    // the quotes, stands escaped, and opens them again.
    EXPECT_NE(benchmarkSummaryText(s, false).find("command line  shadowfog --play 'fl\xe9ght.path' 'it'\\''s'\n"),
              std::string::npos)
        << benchmarkSummaryText(s, false);
    // The baseline holds the replaced characters while s still has the raw bytes. The comparison
    // must treat the two as the same renderer.
    EXPECT_EQ(compareWithBaseline(s, baselineOf(s), 5.0).verdict, BASELINE_HELD);
}

TEST(FrameRun, ResultsGoToDevicesAndPipesAsTheyAre) {
    TempFolder folder;
    EXPECT_EQ(resultFileFault("-"), "");
    EXPECT_EQ(resultFileFault("/dev/null"), "");
    EXPECT_TRUE(saveResult("/dev/null", "{}\n"));
    EXPECT_FALSE(saveResult("/dev/full", "{}\n")); // no room: a failure
    EXPECT_NE(resultFileFault(folder.path), "");    // a folder
    EXPECT_NE(resultFileFault(folder.file("missing/out.json")), "");

    // A pipe: written into, never replaced by a file; without a reader a
    // failure, at once. Checked, it is held open until written, so that its
    // reader sees no end before the result.
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(resultFileFault(fifo), "nobody reads the pipe");
    EXPECT_FALSE(saveResult(fifo, "{}\n"));
    // O_NONBLOCK lets the reading end open although nobody writes yet; a blocking open would wait
    // forever in this single thread.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(resultFileFault(fifo), "");
    char bytes[64] = {};
    // An empty pipe with a writer gives -1 and EAGAIN, one without a writer gives 0, the end of
    // the file. So this shows that the check above kept its writing end open.
    EXPECT_EQ(read(reader, bytes, sizeof bytes), -1); // open, but nothing yet
    EXPECT_EQ(errno, EAGAIN);
    EXPECT_TRUE(saveResult(fifo, "{\"frames\": 1}\n"));
    // The result is 14 bytes with its newline. The buffer was zeroed, so it is terminated for the
    // string comparison below.
    EXPECT_EQ(read(reader, bytes, sizeof bytes), 14);
    EXPECT_STREQ(bytes, "{\"frames\": 1}\n");
    close(reader);
    struct stat info;
    ASSERT_EQ(stat(fifo.c_str(), &info), 0);
    // Saving by renaming a temporary file over the path would have left a regular file here.
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    // The very file standard output is: added after what was printed there.
    const std::string out = folder.file("out.txt");
    // Flushed before the switch, or text already buffered for the real output would land in
    // out.txt.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, STDOUT_FILENO);
    close(file);
    std::fputs("summary\n", stdout);
    // Puts "summary" into the file before saveResult writes, which fixes the order checked below.
    std::fflush(stdout);
    EXPECT_EQ(resultFileFault("/dev/stdout"), "");
    // Reaches the same file by the device name and by its own path. Both must append: truncating
    // in either case would lose "summary". The outcome is kept in a variable and checked once
    // standard output is back, so that a failure message does not go into the file.
    const bool written = saveResult("/dev/stdout", "{}\n") && saveResult(out, "[]\n");
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    EXPECT_TRUE(written);
    EXPECT_EQ(readWholeFile(out), "summary\n{}\n[]\n");

    // Any other file is replaced whole.
    const std::string plain = folder.file("plain.json");
    // Longer than the new content, so that overwriting without truncating would leave a visible
    // tail.
    ASSERT_TRUE(writeWholeFile(plain, "an old and longer summary\n"));
    EXPECT_TRUE(saveResult(plain, "{}\n"));
    EXPECT_EQ(readWholeFile(plain), "{}\n");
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

    // Not JSON, not an object, keys missing, a value of the wrong type, and no bytes: each must
    // end in the same plain message rather than an exception.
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

    // Figures and sizes that no run gives are refused before the run, named.
    const std::string record = benchmarkSummaryJson(summaryWithMedian(4.0));
    // Each case replaces the first match of one piece of a valid summary. The width 4294968096 is
    // 2^32 + 800, which would pass as 800 if it were cut to 32 bits before the range check. The
    // height of 23 nines does not fit 64 bits and is reported as a floating-point number. A
    // minimum of 9.0 lies above the median of 4.0 and breaks the order.
    const struct {
        const char *from, *to, *named;
    } wrong[] = {
        {"\"frames\": 100", "\"frames\": 0", "frames is 0"},
        {"\"frames\": 100", "\"frames\": -5", "frames -5 is out of range"},
        {"\"ms_median\": 4.0", "\"ms_median\": 0.0", "ms_median 0.0 is out of range"},
        {"\"ms_median\": 4.0", "\"ms_median\": -4.0", "ms_median -4.0 is out of range"},
        {"\"ms_max\": 4.0", "\"ms_max\": 1e300", "ms_max 1e+300 is out of range"},
        {"\"ms_min\": 4.0", "\"ms_min\": 9.0", "not in order"},
        {"\"fps_mean\": 250.0", "\"fps_mean\": 1e9", "fps_mean 1000000000.0 is out of range"},
        {"\"width\": 800", "\"width\": 4294968096", "width 4294968096 is out of range"},
        {"\"height\": 600", "\"height\": 99999999999999999999999", "height 9.999999999999999e+22 is out of range"},
        {"\"height\": 600", "\"height\": 600.5", "height 600.5 is out of range"},
        {"800,\n      600", "4294968096,\n      600", "window_sizes: width 4294968096"},
        {"\"complete\": true", "\"complete\": 1", "no complete"},
        {"\"frames_planned\": 100", "\"frames_planned\": -1", "no frames_planned"},
        {"\"schema\": 2", "\"schema\": \"two\"", "schema two is out of range"},
    };
    for (const auto &w : wrong) {
        std::string bytes = record;
        const std::size_t at = bytes.find(w.from);
        // The pieces depend on the exact spacing of the JSON writer, so a change of its layout
        // stops here instead of testing an unaltered file.
        ASSERT_NE(at, std::string::npos) << w.from << " in " << bytes;
        bytes.replace(at, std::strlen(w.from), w.to);
        ASSERT_TRUE(writeWholeFile(folder.file("wrong.json"), bytes));
        BaselineSummary refused;
        const std::string fault = readBaselineSummary(folder.file("wrong.json"), refused);
        EXPECT_NE(fault.find(w.named), std::string::npos) << w.to << ": " << fault;
    }
}

TEST(FrameRun, BaselineComparison) {
    const BaselineSummary base = baselineOf(summaryWithMedian(4.0));
    EXPECT_EQ(base.width, 800);
    // At 5 percent the limit for a baseline of 4.0 ms is 4.2, between 4.19 and 4.21; at 12 percent
    // it is 4.48, between 4.4 and 4.6. A faster run holds even with no tolerance.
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
        EXPECT_EQ(r.verdict, c.verdict) << c.median << " at " << c.tolerance << ": " << r.text;
    }
    // 5.0 ms against 4.0 ms is 25 percent slower, beyond the 5 allowed.
    const BaselineComparison slower = compareWithBaseline(summaryWithMedian(5.0), base, 5.0);
    EXPECT_NE(slower.text.find("ms median"), std::string::npos) << slower.text;
    EXPECT_NE(slower.text.find("+25.0 %"), std::string::npos) << slower.text;
    EXPECT_NE(slower.text.find("baseline      4.000"), std::string::npos) << slower.text;
    // The date, the command line and the machine differ between any two runs.
    BenchmarkSummary later = summaryWithMedian(4.0);
    later.record.date = "2027-01-04T00:00:00Z";
    later.record.commandLine.push_back("--json");
    later.record.threads = 64;
    EXPECT_EQ(compareWithBaseline(later, base, 5.0).verdict, BASELINE_HELD);
}

TEST(FrameRun, BaselineOfAnotherRunNamesEveryDifference) {
    // Must come before the comparisons: the expected text begins with this program's name.
    setProgramIdentity(shadowfogIdentity());
    const BaselineSummary base = baselineOf(summaryWithMedian(4.0));
    // One change to an otherwise equal run, with the phrases the report must contain for it. The
    // lambdas capture nothing, so they convert to the plain function pointer.
    const struct {
        const char *what;
        void (*change)(BenchmarkSummary &);
        std::vector<std::string> named;
    } cases[] = {
        {"another size",
         [](BenchmarkSummary &s) {
             // The summary's size and the record's list of drawn sizes are changed together; the
             // resize case below adds to the list alone.
             s.width = 640;
             s.record.sizes = {{640, 480}};
         },
         {"window size: baseline 800 x 600, this run 640 x 480"}},
        {"a resize", [](BenchmarkSummary &s) { s.record.sizes.push_back({1024, 768}); },
         {"a resize: baseline 800 x 600, this run 800 x 600, then 1024 x 768"}},
        {"another renderer",
         [](BenchmarkSummary &s) { s.renderer = s.record.renderer = "Mesa Intel(R) UHD"; },
         {"renderer: baseline llvmpipe (LLVM 15.0.6, 256 bits), this run Mesa Intel(R) UHD"}},
        {"another path",
         [](BenchmarkSummary &s) { s.record.path = {"/tmp/my.path", 800, 40, std::string(64, 'b')}; },
         {"camera path: baseline built-in (sha256 aaaa", "this run /tmp/my.path (sha256 bbbb"}},
        {"an interrupted run",
         [](BenchmarkSummary &s) {
             s.record.complete = false;
             // framesPlanned stays at 100, which gives the "40 of 100" in the report.
             s.record.framesCounted = 40;
         },
         {"this run is incomplete: 40 of 100 frames"}},
        {"every option",
         [](BenchmarkSummary &s) {
             RunRecord &r = s.record;
             r.fsaa = 4;
             r.vSync = true;
             r.fixedFps = 50;
             r.warmup = 0;
             r.passes = 3;
             r.glVersion = "3.3";
             // Both keys differ from the base and are reported one by one, so the technique's JSON
             // is compared by key and not as one string.
             r.techniqueJson = "{\"fog_colour\":[0.0,0.0,1.0],\"panel_open\":true}";
         },
         {"FSAA: baseline 0, this run 4", "VSync: baseline false, this run true",
          "fixed step (fps): baseline 0, this run 50", "warm-up: baseline 30, this run 0",
          "passes: baseline 1, this run 3", "GL version: baseline 4.5",
          "technique fog_colour: baseline [1.0,0.4,0.1], this run [0.0,0.0,1.0]",
          "technique panel_open: baseline false, this run true"}},
    };
    for (const auto &c : cases) {
        BenchmarkSummary run = summaryWithMedian(4.0);
        c.change(run);
        // The medians are equal and the tolerance is 900 percent, so timing cannot decide the
        // verdict; it has to come from the changed conditions.
        const BaselineComparison r = compareWithBaseline(run, base, 900.0);
        EXPECT_EQ(r.verdict, BASELINE_NOT_COMPARABLE) << c.what;
        // Position 0: the report must begin with this line, not merely contain it.
        EXPECT_EQ(r.text.find("shadowfog: Not comparable with the baseline:\n"), 0u) << r.text;
        for (const std::string &phrase : c.named)
            EXPECT_NE(r.text.find(phrase), std::string::npos) << c.what << ": " << r.text;
    }

    // An incomplete baseline, and one written before runs had a record.
    BenchmarkSummary cut = summaryWithMedian(4.0);
    // The incompleteness now lies on the baseline's side and has to survive the trip through JSON.
    cut.record.complete = false;
    cut.record.framesCounted = 7;
    const BaselineComparison incomplete =
        compareWithBaseline(summaryWithMedian(4.0), baselineOf(cut), 900.0);
    EXPECT_EQ(incomplete.verdict, BASELINE_NOT_COMPARABLE);
    EXPECT_NE(incomplete.text.find("the baseline's run is incomplete: 7 of 100 frames"),
              std::string::npos)
        << incomplete.text;
    TempFolder folder;
    ASSERT_TRUE(writeWholeFile(
        folder.file("old.json"),
        "{\"frames\": 100, \"seconds\": 0.4, \"fps_mean\": 250.0, \"ms_mean\": 4.0, "
        "\"ms_min\": 4.0, \"ms_median\": 4.0, \"ms_p95\": 4.0, \"ms_p99\": 4.0, "
        "\"ms_max\": 4.0, \"fps_1pct_low\": 250.0, \"startup_ms\": 120.0, \"width\": 800, "
        "\"height\": 600, \"renderer\": \"llvmpipe (LLVM 15.0.6, 256 bits)\", \"version\": \"1.0\"}\n"));
    BaselineSummary old;
    // Reading such a file must succeed; it is the comparison that turns it down, although its
    // figures equal those of the run.
    ASSERT_EQ(readBaselineSummary(folder.file("old.json"), old), "");
    const BaselineComparison older = compareWithBaseline(summaryWithMedian(4.0), old, 900.0);
    EXPECT_EQ(older.verdict, BASELINE_NOT_COMPARABLE);
    EXPECT_NE(older.text.find("older version"), std::string::npos) << older.text;
}

TEST(FrameRun, CapturedFramesLoadBackAsTheyWereAndAFailureNamesTheFrame) {
    TempFolder folder;
    FrameWriters writers;
    startFrameCapture(writers, folder.path);
    // Frames come as read back: BGRA, the bottom row first; files are RGB,
    // the top row first. Frame N is frameN.png with N in six digits at
    // least, never cut.
    const int w = 37, h = 5;
    const struct {
        std::int64_t index;
        const char *name;
    } frames[] = {{0, "frame000000.png"},
                  {1, "frame000001.png"},
                  {999999, "frame999999.png"},
                  {1000000, "frame1000000.png"}};
    for (const auto &frame : frames) {
        CapturedFrame f{frame.index, w, h, imageAlloc(w * h * 4)};
        // Neighbouring bytes differ by 7 and the index shifts the whole pattern, so swapped
        // channels, rows or frames do not compare equal.
        for (int i = 0; i < w * h * 4; i++)
            f.pixels[i] = static_cast<unsigned char>(i * 7 + frame.index);
        writers.submit(f);
    }
    // finish() comes before the folder is listed, since frames may still be queued until it
    // returns.
    EXPECT_EQ(writers.finish(), "");
    std::vector<std::string> names, expected;
    for (const auto &entry : std::filesystem::directory_iterator(folder.path))
        names.push_back(entry.path().filename().string());
    for (const auto &frame : frames)
        expected.push_back(frame.name);
    // A directory is listed in no particular order, so both lists are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    for (const auto &frame : frames) {
        Image image;
        ASSERT_TRUE(image.loadImage(folder.file(frame.name).c_str(), true, 0)) << frame.name;
        ASSERT_EQ(image.width, w);
        ASSERT_EQ(image.height, h);
        for (int i = 0; i < w * h * 3; i++) {
            // Maps byte i of the upright RGB picture to its source in the upside-down BGRA frame.
            // For i = 0 that is x 0, y 4 and channel 2, so source byte 4 * (4 * 37) + 2 = 594; in
            // frame 0 its value is 594 * 7 cut to a byte, 62.
            const int x = i / 3 % w, y = h - 1 - i / 3 / w, channel = 2 - i % 3;
            ASSERT_EQ(image.getPixels(0)[i],
                      static_cast<unsigned char>((4 * (y * w + x) + channel) * 7 + frame.index))
                << frame.name << " " << i;
        }
    }

    // A folder gone from under the capture: the frame is named with the reason.
    FrameWriters lost;
    // The folder was never made. Starting does not report that; the failure comes out of finish()
    // once a frame has been tried.
    startFrameCapture(lost, folder.file("gone"));
    lost.submit(CapturedFrame{12, w, h, imageAlloc(w * h * 4)});
    const std::string fault = lost.finish();
    EXPECT_NE(fault.find(folder.file("gone/frame000012.png") + " could not be written"),
              std::string::npos)
        << fault;
}

// Video frames go to ffmpeg as yuv420p made from the read-back: the studio
// range's values of known colours (within a step of rounding), the picture
// upright, the planes where ffmpeg reads them; an odd size is refused (it
// goes to ffmpeg as read back).
TEST(FrameRun, VideoFramesBecomeUprightStudioRangeYuv) {
    // An RGB colour and its expected luma and chroma. Black is 16 and white 235; red's luma is 16
    // + 0.299 * 219, about 81.
    struct Colour {
        const char *name;
        unsigned char r, g, b, y, u, v;
    };
    const Colour colours[] = {
        {"black", 0, 0, 0, 16, 128, 128},       {"white", 255, 255, 255, 235, 128, 128},
        {"grey", 128, 128, 128, 126, 128, 128}, {"red", 255, 0, 0, 81, 90, 240},
        {"green", 0, 255, 0, 145, 54, 34},      {"blue", 0, 0, 255, 41, 240, 110},
    };
    const auto near = [](const std::vector<unsigned char> &got, const std::vector<int> &want) {
        // Sizes are compared first, because the loop indexes both by the length of got.
        if (got.size() != want.size()) return false;
        for (std::size_t i = 0; i < got.size(); i++)
            if (std::abs(int(got[i]) - want[i]) > 1) return false;
        return true;
    };
    for (const Colour &c : colours) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bgra;
        for (int i = 0; i < 16; i++)
            bgra.insert(bgra.end(), {c.b, c.g, c.r, 255});
        std::vector<unsigned char> yuv(yuv420pBytes(4, 4));
        // 4 x 4 pixels give 16 luma bytes, and one byte for each 2 x 2 block in each of the two
        // chroma planes.
        ASSERT_EQ(yuv.size(), 16u + 2 * 4);
        ASSERT_TRUE(bgraToYuv420p(bgra.data(), 4, 4, yuv.data()));
        // The planes follow one another: Y, then U, then V.
        std::vector<int> want(16, c.y);
        want.insert(want.end(), 4, c.u);
        want.insert(want.end(), 4, c.v);
        EXPECT_TRUE(near(yuv, want)) << testing::PrintToString(yuv);
    }
    // 6 x 4: the bottom two rows (first in the read-back) white, the top two
    // black: the luma's first rows black, its last white; chroma grey.
    const int w = 6, h = 4;
    std::vector<unsigned char> bgra(w * h * 4, 0);
    // The first two rows of the read-back are 2 * 6 * 4 = 48 bytes, and they are the bottom of the
    // picture.
    std::fill(bgra.begin(), bgra.begin() + 2 * w * 4, 255);
    ASSERT_EQ(yuv420pBytes(w, h), 24u + 2 * 6);
    std::vector<unsigned char> yuv(yuv420pBytes(w, h));
    ASSERT_TRUE(bgraToYuv420p(bgra.data(), w, h, yuv.data()));
    // Two black rows of 6 come first, then two white ones. The 12 chroma bytes are two planes of 3
    // x 2, at 128 because neither black nor white has colour.
    std::vector<int> want(12, 16);
    want.insert(want.end(), 12, 235);
    want.insert(want.end(), 12, 128);
    EXPECT_TRUE(near(yuv, want)) << testing::PrintToString(yuv);
    // Chroma is halved in both directions, so a width of 5 has no whole number of blocks.
    EXPECT_FALSE(bgraToYuv420p(bgra.data(), 5, 4, yuv.data()));
}
