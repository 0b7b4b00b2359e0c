#pragma once

#include <cstdint>
#include <string>

#include "app/frame_writers.h"

// Capture of every frame as DIR/frame000000.png, DIR/frame000001.png, ...,
// each a valid, lossless PNG from the capture's own quick writer (image.h).

// The file name of frame index in folder.
std::string captureFramePath(const std::string &folder, std::int64_t index);

// Why folder cannot take a capture (empty when it can): it must be a folder
// the user may write, or not exist yet below one.
std::string captureFolderFault(const std::string &folder);

// Makes the folder (and its parents) when missing; false after one line on
// stderr.
bool makeCaptureFolder(const std::string &folder);

// Starts writers that save each frame into folder as PNG.
void startFrameCapture(FrameWriters &writers, const std::string &folder);
