#pragma once

#include <cstddef>

// Screenshots: the first free name from ScreenShot00.png to ScreenShot99.png
// in a folder, and the pixels of the current read buffer saved as PNG.

// Writes folder + "/ScreenShotNN.png" with the first NN whose file cannot be
// opened for reading. False when all hundred exist or the path would not fit
// into size characters with its terminator.
bool findFreeScreenshotPath(const char *folder, char *path, std::size_t size);

// Reads (0, 0, width, height) of the current read buffer as RGB, rows packed
// and the top row first (a multisampled window's back buffer resolved first,
// as the swap shows it), into a buffer from imageAlloc (the caller frees it
// with imageFree); null when the size is empty or too big, or memory runs
// out. What screenshots and frame captures save.
unsigned char *readFramePixels(int width, int height);

// The same rectangle as OpenGL keeps it: four bytes a pixel in the order
// blue, green, red, unused, and the bottom row first; what frame captures
// take, since it is a plain copy for the driver and leaves the turning and
// the reordering to the threads that write the frames.
unsigned char *readFramePixelsBGRA(int width, int height);

// Saves what readFramePixels gives as a PNG at path. False when the size
// is empty, memory runs out or the file cannot be written.
bool saveScreenshot(const char *path, int width, int height);

// What became of one screenshot, for the note the user is shown.
enum class ScreenshotOutcome {
    SAVED,
    ALL_NAMES_TAKEN,     // ScreenShot00.png to ScreenShot99.png all exist
    FOLDER_NOT_WRITABLE, // missing, or no write permission
    NOT_SAVED,           // the path is too long, memory ran out, or the write failed
};

// Puts the saved file at path (folder + "/ScreenShotNN.png") or, when another
// program took that name meanwhile, at the next free one (path then names
// it); the name is claimed atomically, so two programs never share one. The
// file is gone afterwards either way.
ScreenshotOutcome claimScreenshotName(const char *file, char *path);

// Both steps, the picture saved under a name of its own and then claimed;
// nothing happens (false) when no name is free or the path does not fit the
// platform's path limit. Temporaries that earlier screenshots killed half way
// left in the folder are removed first.
bool takeScreenshot(const char *folder, int width, int height);
// The same, saying what happened; path gets the file saved (or tried).
ScreenshotOutcome takeScreenshotTo(const char *folder, int width, int height, char *path,
                                   std::size_t size);
// One line for the user: the file saved, or why there is none.
void describeScreenshotOutcome(ScreenshotOutcome outcome, const char *folder, const char *path,
                               char *text, std::size_t size);

// The screenshot key asks for a picture between frames, when the back buffer
// no longer holds the scene alone; the pictures are taken at the end of the
// next frame's own drawing, before the menu, the console and dialogs are
// drawn over it. One request per key press.
void requestScreenshot();
int pendingScreenshots();
// Takes every pending picture of the frame just drawn; returns how many were
// saved. When note is given it gets the line describing the last one.
int takePendingScreenshots(const char *folder, int width, int height, char *note = nullptr,
                           std::size_t noteSize = 0);
