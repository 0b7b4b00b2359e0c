#pragma once

// The read-back of frame captures, in two steps. Started when the frame is
// drawn, into a pixel buffer: the driver copies the pixels along with the
// rest of the frame's work, and the loop goes on drawing the overlay instead
// of waiting for the frame to be finished. Taken after the buffer swap, which
// has waited for it. Without pixel buffers the first step reads at once.

struct FrameReadBack {
    unsigned buffer = 0; // the pixel buffer, 0 before the first start
    unsigned char *pixels = nullptr; // read at once: kept until taken
    int width = 0, height = 0;
    bool started = false;
};

// Starts reading (0, 0, width, height) of the current read buffer; false
// when the size is empty or too big, or memory runs out.
bool startFrameReadBack(FrameReadBack &readBack, int width, int height);
// The pixels of the read started last, as readFramePixelsBGRA gives them
// (BGRA, bottom row first, from imageAlloc; the caller frees them); null
// when none was started or memory runs out.
unsigned char *takeFrameReadBack(FrameReadBack &readBack);
// Frees the pixel buffer; the context must be current.
void releaseFrameReadBack(FrameReadBack &readBack);
