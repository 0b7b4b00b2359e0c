#pragma once

#include <string>
#include <sys/types.h>

#include "app/frame_writers.h"

// A video of the frames, made by ffmpeg: the raw RGB frames go into its
// standard input, and the file's ending picks the format (.mp4 H.264,
// .webm VP9, .gif). ffmpeg writes a temporary file beside the target, which
// takes the target's name only when ffmpeg has finished well.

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
    // Ends the input and waits for ffmpeg; empty when the video is in
    // place, else the reason (ffmpeg's last line of errors) and no file.
    std::string finish();
    std::string failure() { return writers.failure(); }

private:
    bool writeFrame(const CapturedFrame &frame, std::string &failure);
    std::string lastErrorLine() const;
    void removeTemporary();

    FrameWriters writers;
    std::string target, temporary, errorLog;
    std::string comment;
    int input = -1;
    pid_t child = -1;
    std::size_t frameBytes = 0;
};
