#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "app/frame_writers.h"

// Capture of every frame as DIR/frame000000.png, DIR/frame000001.png, ...,
// each a valid, lossless PNG from the capture's own quick writer (image.h).

// The file name of frame index in folder.
std::string captureFramePath(const std::string &folder, std::int64_t index);

// Why folder cannot take a capture (empty when it can): it must be a folder
// the user may write, or not exist yet below one (a link that leads nowhere
// does not count as missing).
std::string captureFolderFault(const std::string &folder);

// The frame files (frameNNNNNN.png) an earlier capture left in folder.
std::vector<std::string> earlierCaptureFrames(const std::string &folder);

// Makes the folder (and its parents) when missing. A folder that holds
// frames of an earlier capture is refused, unless overwrite: then those
// frame files, and nothing else, are removed. False after one line on stderr.
bool makeCaptureFolder(const std::string &folder, bool overwrite);

// Starts writers that save each frame into folder as PNG, counting in
// *written the frames saved.
void startFrameCapture(FrameWriters &writers, const std::string &folder,
                       std::atomic<std::int64_t> *written = nullptr);
