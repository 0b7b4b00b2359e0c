#pragma once

// Reading back what a multisampled window shows. Reading its back buffer
// itself gives one sample of each pixel on some drivers (llvmpipe): the hard
// steps the screen never shows. While a ResolvedRead lives, the read buffer
// is a single-sampled copy of the back buffer's (0, 0, width, height), the
// resolve the swap does, so glReadPixels (into memory or a pixel buffer)
// reads what the screen shows. For a window of one sample, a framebuffer
// object bound, or a context without framebuffer objects, it does nothing
// and the read buffer is read as it is.
class ResolvedRead {
public:
    ResolvedRead(int width, int height);
    ~ResolvedRead();
    ResolvedRead(const ResolvedRead &) = delete;
    ResolvedRead &operator=(const ResolvedRead &) = delete;

private:
    unsigned framebuffer = 0, colour = 0; // the copy, 0 when none is made
};
