/*
 * Checks recording a camera flight to a file and playing it back, through the DemoApp hooks and
 * the functions behind them. A recording is a run of 20-byte records of position, pitch and yaw,
 * added when the pose changes; LoadDemo reads them into demoRecords and playbackStep puts one into
 * the camera per frame. The member demoFile holds the recording or the playback log, so an open
 * log blocks a new recording. The tests set the recording and playing flags themselves where they
 * need them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/demo_app.h"
#include "app/camera_path.h"
#include "tests/app/path_hooks_app.h"
#include "tests/temp_folder.h"

namespace {

// The path hooks, with a pose setter and the loop's recording step.
class PathApp : public PathHooksApp {
public:
    // Leaves roll alone, because records hold no roll.
    void pose(float x, float y, float z, float p, float w) {
        position = Vector3(x, y, z);
        pitch = p;
        yaw = w;
    }
    // One frame of the loop's recording step.
    void recordFrame() {
        if (recording)
            WriteDemoRecord();
    }
};

// The length is passed explicitly because records contain zero bytes, at which a plain C string
// would end.
std::string recordBytes(const CameraPathRecord &r) {
    unsigned char bytes[CAMERA_PATH_RECORD_SIZE];
    encodeCameraPathRecord(r, bytes);
    return std::string(reinterpret_cast<char *>(bytes), sizeof bytes);
}

class CameraPath : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path.empty());
    }
    // Declared before app and so destroyed after it: the app's destructor first closes a file
    // still open in this folder.
    TempFolder folder;
    PathApp app;
};

} // namespace

TEST(CameraPathFormat, RecordsAreFiveLittleEndianFloats) {
    const std::string bytes = recordBytes(CameraPathRecord{1.0f, -2.0f, 0.5f, 0.0f, 3.0f});
    // For example, 1.0f is 0x3F800000 and is stored low byte first as 00 00 80 3F. The table fixes
    // the byte order whatever the machine's own.
    const unsigned char expected[20] = {0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0, 0, 0, 0, 0x3F,
                                        0, 0, 0,    0,    0, 0, 0x40, 0x40};
    ASSERT_EQ(bytes.size(), 20u);
    EXPECT_EQ(0, std::memcmp(bytes.data(), expected, 20));
    const CameraPathRecord back =
        decodeCameraPathRecord(reinterpret_cast<const unsigned char *>(bytes.data()));
    EXPECT_EQ(back.x, 1.0f);
    EXPECT_EQ(back.y, -2.0f);
    EXPECT_EQ(back.z, 0.5f);
    EXPECT_EQ(back.pitch, 0.0f);
    EXPECT_EQ(back.yaw, 3.0f);
}

TEST(CameraPathFormat, EveryFieldAndNaNCountAsChange) {
    const CameraPathRecord base{1, 2, 3, 4, 5};
    EXPECT_FALSE(cameraPoseChanged(base, base));
    for (int field = 0; field < 5; field++) {
        CameraPathRecord moved = base;
        // Treats the record as an array of five floats, which holds as long as its members are
        // five floats without padding.
        reinterpret_cast<float *>(&moved)[field] += 1.0f;
        EXPECT_TRUE(cameraPoseChanged(moved, base)) << field;
        CameraPathRecord nan = base;
        reinterpret_cast<float *>(&nan)[field] = std::numeric_limits<float>::quiet_NaN();
        // The same object is passed twice, so a comparison of bytes would find no change. NaN is
        // unequal even to itself, and that is the result wanted here.
        EXPECT_TRUE(cameraPoseChanged(nan, nan)) << field;
    }
}

TEST_F(CameraPath, RecordingWritesOnlyChangedPoses) {
    const std::string file = folder.file("flight.path");
    ASSERT_TRUE(app.OpenDemoRecording(file.c_str()));
    app.recording = true;
    app.pose(0, 0, 0, 0, 0); // the first pose is written, wherever it is
    app.recordFrame();
    app.recordFrame(); // still
    app.pose(10, 0, 0, 0, 0);
    app.recordFrame();
    app.recordFrame(); // still
    app.roll = 1.0f;   // roll alone is not kept
    app.recordFrame();
    app.pose(10, 0, 0, 0.25f, 0);
    app.recordFrame();
    app.CloseDemoRecording();
    EXPECT_FALSE(app.recording);
    EXPECT_EQ(app.demoFile, nullptr);

    // Six frames leave three records, 60 bytes. The file is read after closing, when buffered data
    // has been written out.
    EXPECT_EQ(readWholeFile(file), recordBytes({0, 0, 0, 0, 0}) + recordBytes({10, 0, 0, 0, 0}) +
                                       recordBytes({10, 0, 0, 0.25f, 0}));
}

// Each recording starts afresh: a second one of a camera that has not moved
// since the first still holds its pose, and plays.
TEST_F(CameraPath, EveryRecordingKeepsItsFirstPose) {
    const std::string first = folder.file("first.path"), second = folder.file("second.path");
    ASSERT_TRUE(app.OpenDemoRecording(first.c_str()));
    app.recording = true;
    app.pose(1, 2, 3, 0, 0);
    app.recordFrame();
    app.CloseDemoRecording();

    // Opening has to forget the last pose written, or the unmoved camera would count as unchanged
    // and the second file would stay empty.
    ASSERT_TRUE(app.OpenDemoRecording(second.c_str()));
    app.recording = true;
    app.recordFrame();
    app.recordFrame();
    app.CloseDemoRecording();
    EXPECT_EQ(readWholeFile(first), recordBytes({1, 2, 3, 0, 0}));
    EXPECT_EQ(readWholeFile(second), recordBytes({1, 2, 3, 0, 0}));
    // Moves the camera away, so the position checked below has to come from the loaded record.
    app.pose(0, 0, 0, 0, 0);
    ASSERT_TRUE(app.LoadDemo(second.c_str()));
    playbackStep(app);
    EXPECT_EQ(app.position.x, 1.0f);
    EXPECT_EQ(app.position.z, 3.0f);
}

TEST_F(CameraPath, RecordingTruncatesAndRefusesWhatCannotBeMade) {
    const std::string file = folder.file("old.path");
    ASSERT_TRUE(writeWholeFile(file, std::string(100, 'x')));
    ASSERT_TRUE(app.OpenDemoRecording(file.c_str()));
    app.CloseDemoRecording();
    // Opening alone empties the old 100 bytes, before any pose is written.
    EXPECT_EQ(readWholeFile(file).size(), 0u);

    // The first path lies in a folder that does not exist; the second is itself a folder.
    EXPECT_FALSE(app.OpenDemoRecording(folder.file("missing/x.path").c_str()));
    EXPECT_FALSE(app.OpenDemoRecording(folder.path.c_str()));
    EXPECT_EQ(app.demoFile, nullptr);
}

// A named pipe (with or without a reader) or a device as the path file is
// refused at once instead of blocking the program.
TEST_F(CameraPath, PipesAndDevicesAreRefusedAtOnce) {
    const std::string pipe = folder.file("pipe.path"), zero = folder.file("zero.path");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    // If an open blocks, SIGALRM ends the process after ten seconds instead of letting the run
    // hang; alarm(0) cancels it.
    alarm(10);
    for (const std::string &path : {pipe, zero, std::string("/dev/null")}) {
        EXPECT_FALSE(app.LoadDemo(path.c_str())) << path;
        EXPECT_FALSE(app.OpenDemoRecording(path.c_str())) << path;
        EXPECT_EQ(app.demoFile, nullptr) << path;
    }
    // A non-blocking open for reading returns without waiting for a writer. With this reader
    // present an open for writing would succeed, so the refusal has to come from the kind of file
    // and not from a failed open.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_FALSE(app.OpenDemoRecording(pipe.c_str()));
    close(reader);
    alarm(0);
}

// A pipe named demo.log beside the path does not stop playback: the log goes
// to the fallback folder instead of waiting for a reader.
TEST_F(CameraPath, APipeInPlaceOfTheLogFallsBack) {
    ASSERT_EQ(mkfifo(folder.file("demo.log").c_str(), 0600), 0);
    const std::string state = folder.file("state");
    std::string logPath;
    alarm(10);
    // The state folder does not exist yet, so the call has to create it as well. logPath receives
    // the path of the log that was opened.
    std::FILE *log = openPlaybackLog(folder.path, state, logPath);
    alarm(0);
    ASSERT_NE(log, nullptr);
    std::fclose(log);
    EXPECT_EQ(logPath, state + "/demo.log");
    struct stat info {};
    EXPECT_EQ(stat(logPath.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
}

TEST_F(CameraPath, FailedWritesChangeNothingElse) {
    app.demoFile = std::fopen("/dev/full", "wb");
    ASSERT_NE(app.demoFile, nullptr);
    // Without a buffer the failure shows in the write itself instead of at fclose. setvbuf has to
    // come before any other operation on the stream.
    std::setvbuf(app.demoFile, nullptr, _IONBF, 0); // every write fails at once
    app.recording = true;
    app.pose(5, 5, 5, 0, 0);
    app.recordFrame();
    EXPECT_TRUE(app.recording);
    // The pose is remembered as the last one recorded even though its bytes were not written.
    EXPECT_EQ(app.recordedPose.pose.x, 5.0f);
    app.CloseDemoRecording();
    EXPECT_FALSE(app.recording);
}

TEST_F(CameraPath, LoadCountsWholeRecordsAndIgnoresTheTail) {
    const std::string file = folder.file("p.path");
    ASSERT_TRUE(writeWholeFile(file, recordBytes({1, 2, 3, 4, 5}) + recordBytes({6, 7, 8, 9, 10}) +
                                         std::string(5, '\x7f')));
    ASSERT_TRUE(app.LoadDemo(file.c_str()));
    // The file has 20 + 20 + 5 = 45 bytes; 45 / 20 gives two whole records, and the five bytes
    // left over are dropped.
    ASSERT_EQ(app.demoRecordCount, 2);
    EXPECT_EQ(app.demoRecords[1].x, 6.0f);
    EXPECT_EQ(app.demoRecords[1].yaw, 10.0f);
    EXPECT_EQ(app.demoFile, nullptr); // the load keeps no file open
}

TEST_F(CameraPath, LoadRefusesFilesThatHoldNoPathAndReleasesTheOldOne) {
    const std::string good = folder.file("good.path");
    ASSERT_TRUE(writeWholeFile(good, recordBytes({1, 1, 1, 1, 1})));
    const std::string shortFile = folder.file("short.path");
    ASSERT_TRUE(writeWholeFile(shortFile, std::string(19, 'a')));
    const std::string empty = folder.file("empty.path");
    ASSERT_TRUE(writeWholeFile(empty, ""));
    const std::string huge = folder.file("huge.path");
    {
        std::FILE *f = std::fopen(huge.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(ftruncate(fileno(f), MAX_CAMERA_PATH_BYTES + 20), 0); // sparse: costs no disk
        std::fclose(f);
    }
    const std::string refused[] = {shortFile, empty, huge, folder.file("missing.path"), folder.path,
                                   "/dev/zero"};
    for (const std::string &path : refused) {
        // A valid path is loaded before each refusal, so the checks below show that a failed load
        // also drops the records held before it.
        ASSERT_TRUE(app.LoadDemo(good.c_str()));
        EXPECT_FALSE(app.LoadDemo(path.c_str())) << path;
        EXPECT_EQ(app.demoRecords, nullptr) << path;
        EXPECT_EQ(app.demoRecordCount, 0) << path;
    }
}

TEST_F(CameraPath, LoadTakesAFileAtTheSizeLimit) {
    const std::string file = folder.file("limit.path");
    std::FILE *f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // ftruncate extends the file with zero bytes, which decode as poses of zeros, so the content
    // is valid and the size alone is tested.
    ASSERT_EQ(ftruncate(fileno(f), MAX_CAMERA_PATH_BYTES), 0);
    std::fclose(f);
    ASSERT_TRUE(app.LoadDemo(file.c_str()));
    EXPECT_EQ(app.demoRecordCount, static_cast<std::int32_t>(MAX_CAMERA_PATH_BYTES / 20));
}

TEST_F(CameraPath, PlaybackLoopsAndLogsEveryFrame) {
    const std::string file = folder.file("three.path");
    ASSERT_TRUE(writeWholeFile(file, recordBytes({1, 0, 0, 0.1f, 0.2f}) + recordBytes({2, 0, 0, 0, 0}) +
                                         recordBytes({3, 0, 0, 0, 0})));
    ASSERT_TRUE(app.LoadDemo(file.c_str()));
    const std::string log = folder.file("demo.log");
    app.demoFile = std::fopen(log.c_str(), "wb");
    app.playing = true;
    app.playbackIndex = 0;
    app.roll = 0.75f;
    app.sceneStep = 0.015625f;
    float xs[7];
    for (int frame = 0; frame < 7; frame++) {
        // Frames 0, 3 and 6 show the first record and log the header line ahead of their step.
        // After seven frames the index is 7 mod 3 = 1.
        playbackStep(app);
        xs[frame] = app.position.x;
    }
    const float expected[7] = {1, 2, 3, 1, 2, 3, 1};
    for (int frame = 0; frame < 7; frame++)
        EXPECT_EQ(xs[frame], expected[frame]) << frame;
    EXPECT_EQ(app.pitch, 0.1f);
    EXPECT_EQ(app.yaw, 0.2f);
    EXPECT_EQ(app.roll, 0.75f);
    EXPECT_EQ(app.playbackIndex, 1);
    stopDemoPlayback(app);
    EXPECT_FALSE(app.playing);
    EXPECT_EQ(app.demoFile, nullptr);

    const std::string t = "0.015625\r\n";
    const std::string b = "[Beginning of demo]\r\n";
    EXPECT_EQ(readWholeFile(log), b + t + t + t + b + t + t + t + b + t);
}

TEST_F(CameraPath, PlaybackTakesThePosesDueAndHoldsWhilePaused) {
    const std::string file = folder.file("four.path");
    ASSERT_TRUE(writeWholeFile(file, recordBytes({0, 0, 0, 0, 0}) + recordBytes({1, 0, 0, 0, 0}) +
                                         recordBytes({2, 0, 0, 0, 0}) + recordBytes({3, 0, 0, 0, 0})));
    ASSERT_TRUE(app.LoadDemo(file.c_str()));
    const std::string log = folder.file("demo.log");
    app.demoFile = std::fopen(log.c_str(), "wb");
    app.playing = true;
    app.playbackIndex = 0;
    // A fixed step of 1/64 s at scale 0.96: 1.5 poses a frame; then paused twice.
    app.sceneStep = 0.015625f;
    // A frame shows the current pose and then advances: places 0, 1.5 and 3.0 show records 0, 1
    // and 3, so the fraction is carried over. 3.0 + 1.5 runs past the fourth record and wraps,
    // which playbackWrapped reports on that third frame, before the first pose is shown again.
    const double poses[] = {1.5, 1.5, 1.5, 0.0, 0.0, 1.5};
    const float expectedX[] = {0, 1, 3, 0, 0, 0};
    const bool wrapped[] = {false, false, true, false, false, false};
    for (int frame = 0; frame < 6; frame++) {
        app.playbackPoses = poses[frame];
        playbackStep(app);
        EXPECT_EQ(app.position.x, expectedX[frame]) << frame;
        EXPECT_EQ(app.playbackWrapped, wrapped[frame]) << frame;
    }
    stopDemoPlayback(app);
    const std::string t = "0.015625\r\n";
    const std::string b = "[Beginning of demo]\r\n";
    // The held frames at the first pose begin no new pass.
    EXPECT_EQ(readWholeFile(log), b + t + t + t + b + t + t + t);
}

TEST_F(CameraPath, PlayingARecordingReproducesItBitForBit) {
    const std::string file = folder.file("exact.path");
    const CameraPathRecord poses[3] = {
        {500.0f, -220.0f, -500.0f, 0.0f, 0.785398f},
        {512.123f, -219.5f, -480.75f, -0.0123f, 0.9f},
        {1e-30f, 3.4e38f, -0.0f, 1.0f / 3.0f, -7.25f},
    };
    ASSERT_TRUE(app.OpenDemoRecording(file.c_str()));
    app.recording = true;
    for (const CameraPathRecord &p : poses) {
        app.pose(p.x, p.y, p.z, p.pitch, p.yaw);
        app.recordFrame();
    }
    app.CloseDemoRecording();

    ASSERT_TRUE(app.LoadDemo(file.c_str()));
    ASSERT_EQ(app.demoRecordCount, 3);
    app.playing = true; // without a log: playback still runs
    for (const CameraPathRecord &p : poses) {
        playbackStep(app);
        // Compares bits because -0.0f equals 0.0f under ==, so a lost sign would pass an ordinary
        // comparison.
        EXPECT_EQ(0, std::memcmp(&app.position.x, &p.x, 4));
        EXPECT_EQ(0, std::memcmp(&app.position.y, &p.y, 4));
        EXPECT_EQ(0, std::memcmp(&app.position.z, &p.z, 4));
        EXPECT_EQ(0, std::memcmp(&app.pitch, &p.pitch, 4));
        EXPECT_EQ(0, std::memcmp(&app.yaw, &p.yaw, 4));
    }
    EXPECT_TRUE(app.playing);
}

TEST_F(CameraPath, PlaybackWithoutRecordsStops) {
    app.playing = true;
    app.position = Vector3(7, 7, 7);
    // With no records there is nothing to index, so the step ends playback and leaves the camera
    // where it is.
    playbackStep(app);
    EXPECT_FALSE(app.playing);
    EXPECT_EQ(app.position.x, 7.0f);
}

TEST_F(CameraPath, RecordingIsRefusedWhileTheLogIsOpen) {
    app.demoFile = std::fopen(folder.file("demo.log").c_str(), "wb");
    ASSERT_NE(app.demoFile, nullptr);
    std::FILE *log = app.demoFile;
    // Opening a recording now would replace the log in demoFile, so the call must fail and leave
    // the pointer as it was. The app's destructor closes the log.
    EXPECT_FALSE(app.OpenDemoRecording(folder.file("rec.path").c_str()));
    EXPECT_EQ(app.demoFile, log);
}
