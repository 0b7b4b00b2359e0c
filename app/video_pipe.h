#pragma once

#include <cstddef>
#include <string>
#include <vector>
#include <sys/types.h>

#include "app/frame_writers.h"

// A video of the frames, made by ffmpeg: the raw frames (yuv420p for the
// formats that encode it, else RGB) go into its standard input, and the file's ending picks the format (.mp4 H.264,
// .webm VP9, .gif). ffmpeg writes a temporary file beside the target (named
// as every temporary of the program, foundation/file_replace.h), which takes
// the target's name only when ffmpeg has finished well; its errors go to a
// file without a name in the temporary folder, not beside a video that may
// have filled its disk. No wait on ffmpeg outlasts a close signal: an
// ffmpeg that stops reading or never ends is stopped (SIGTERM, then
// SIGKILL) and its partial video removed.

// A frame as read back (BGRA, bottom row first, an even width and height)
// as ffmpeg's yuv420p, by ffmpeg's own scaler (libswscale): the luma plane
// top row first, then the blue and red difference planes at half the width
// and height, BT.601 studio range. out has room for yuv420pBytes(width,
// height); false for an odd size or one the scaler cannot take.
std::size_t yuv420pBytes(int width, int height);
bool bgraToYuv420p(const unsigned char *bgra, int width, int height, unsigned char *out);

// Why path cannot take a video (empty when it can): a known ending, and a
// folder the user may write.
std::string videoPathFault(const std::string &path);

// True when an ffmpeg the program can run is on the PATH.
bool ffmpegOnPath();

class VideoPipe {
public:
    VideoPipe() = default;
    VideoPipe(const VideoPipe &) = delete;
    VideoPipe &operator=(const VideoPipe &) = delete;
    ~VideoPipe(); // an unfinished video is removed

    // Text kept in the video's metadata as its comment (set before start).
    void setComment(const std::string &text) { comment = text; }
    // Starts ffmpeg for frames of width x height at fps a second, and a
    // writer thread that feeds it; empty, or why it could not.
    std::string start(const std::string &path, int width, int height, int fps);
    bool running() const { return child > 0; }
    // Queues a frame of the size given to start (the pipe takes its pixels).
    void submit(CapturedFrame frame);
    // Ends the input and waits for ffmpeg, 30 s at most (said on stderr
    // when it takes more than a moment); after a close signal a moment from
    // ffmpeg's last write to the video, 3 s at most. Empty when the video is
    // in place, else the reason (ffmpeg's last line of errors) and no file.
    std::string finish();
    std::string failure() { return writers.failure(); }
    // finish() ended early on a close signal: the run was stopped, and the
    // video is not kept.
    bool stopped() const { return stoppedBySignal; }

private:
    enum class End { EXITED, TIMED_OUT, SIGNALLED };
    bool writeFrame(const CapturedFrame &frame, std::string &failure);
    End waitForExit(int &status, bool interrupted, unsigned signals);
    void stopChild();
    std::string lastErrorLine() const;
    void removeTemporary();

    FrameWriters writers;
    std::string target, temporary;
    int temporaryFd = -1; // held open: locked as ours while ffmpeg writes it
    int errorLog = -1;
    std::string comment;
    int input = -1;
    bool stalled = false; // ffmpeg took nothing for a long time
    bool stoppedBySignal = false;
    pid_t child = -1;
    std::size_t frameBytes = 0;
    bool sendYuv = false; // the frames go as yuv420p, else as read back
    std::vector<unsigned char> yuv; // the writer's, kept from frame to frame
};
