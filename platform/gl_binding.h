#pragma once

// The OpenGL binding: device contexts of windows, pixel formats, rendering
// contexts, entry points, buffer swap, swap interval and the window-system
// extension string.

#include "platform/frame_window.h"
#include "platform/gl_handles.h"

namespace platform {

// The classic pixel-format descriptor (the fields this system sets).
enum : unsigned {
    PFD_DOUBLEBUFFER = 0x00000001u,
    PFD_DRAW_TO_WINDOW = 0x00000004u,
    PFD_SUPPORT_OPENGL = 0x00000020u,
};
enum : int { PFD_TYPE_RGBA = 0, PFD_MAIN_PLANE = 0 };

struct PixelFormatDescriptor {
    unsigned short size;
    unsigned short version;
    unsigned flags;
    unsigned char pixelType;
    unsigned char colorBits; // 32 asks for 8 alpha bits, 24 for none
    unsigned char alphaBits;
    unsigned char depthBits;
    unsigned char stencilBits;
    unsigned char layerType;
};

// What a pixel format gives; the window system is asked for these bits.
struct PixelFormatAttributes {
    int redBits, greenBits, blueBits, alphaBits;
    int depthBits, stencilBits;
    bool doubleBuffer;
    int sampleBuffers, samples;
};

// The device context of a window (valid while the window lives), and its release.
HDC getDC(FrameWindow *window);
bool releaseDC(FrameWindow *window, HDC dc);
FrameWindow *windowOfDC(HDC dc);

// The format index (1 and up) that best matches the descriptor; 0 on failure.
int choosePixelFormat(HDC dc, const PixelFormatDescriptor *descriptor);
// The attributes of format index (1 and up).
bool describePixelFormat(int format, PixelFormatAttributes *out);
// The format index of exactly these attributes, registered when new.
int pixelFormatFor(const PixelFormatAttributes &attributes);
// Sets the window's format; once per window, before its context is made.
bool setPixelFormat(HDC dc, int format, const PixelFormatDescriptor *descriptor);
int getPixelFormat(HDC dc);

// Rendering contexts (OpenGL compatibility profile).
HGLRC createContext(HDC dc);
// Null dc and context make no context current.
bool makeCurrent(HDC dc, HGLRC context);
bool deleteContext(HGLRC context);
// The layer's contexts of one window share their objects; true when both
// contexts exist.
bool shareLists(HGLRC first, HGLRC second);
HDC currentDC();
HGLRC currentContext();

// Entry point of the current context: a GL function, or the layer's own
// function for a window-system (WGL) extension name; null when unknown.
void *getProcAddress(const char *name);

// Shows the back buffer; the window's menu strip, text controls and dialogs
// are drawn first, over the frame, leaving the OpenGL state as it was.
bool swapBuffers(HDC dc);

// 0 off, 1 wait for vertical retrace; false when the driver refuses.
bool setSwapInterval(int interval);
int getSwapInterval();

// The window-system extension string, in WGL names, of what the layer provides.
const char *extensionsString(HDC dc);

// True when a multisampled format with this many samples can be made (asked
// of the window system once per count).
bool multisampleAvailable(int samples);

// The layer's implementations of the WGL extension entry points, as
// getProcAddress returns them.
extern "C" {
const char *platformWglGetExtensionsStringARB(HDC dc);
const char *platformWglGetExtensionsStringEXT(void);
int platformWglChoosePixelFormatARB(HDC dc, const int *intAttributes, const float *floatAttributes,
                                    unsigned int maxFormats, int *formats, unsigned int *count);
int platformWglGetPixelFormatAttribivARB(HDC dc, int format, int layerPlane, unsigned int count,
                                         const int *attributes, int *values);
int platformWglGetPixelFormatAttribfvARB(HDC dc, int format, int layerPlane, unsigned int count,
                                         const int *attributes, float *values);
int platformWglSwapIntervalEXT(int interval);
int platformWglGetSwapIntervalEXT(void);
}

// WGL attribute names understood by the pixel-format choice.
enum : int {
    WGL_NUMBER_PIXEL_FORMATS_ARB = 0x2000,
    WGL_DRAW_TO_WINDOW_ARB = 0x2001,
    WGL_DRAW_TO_BITMAP_ARB = 0x2002,
    WGL_ACCELERATION_ARB = 0x2003,
    WGL_SUPPORT_OPENGL_ARB = 0x2010,
    WGL_DOUBLE_BUFFER_ARB = 0x2011,
    WGL_STEREO_ARB = 0x2012,
    WGL_PIXEL_TYPE_ARB = 0x2013,
    WGL_COLOR_BITS_ARB = 0x2014,
    WGL_RED_BITS_ARB = 0x2015,
    WGL_GREEN_BITS_ARB = 0x2017,
    WGL_BLUE_BITS_ARB = 0x2019,
    WGL_ALPHA_BITS_ARB = 0x201B,
    WGL_DEPTH_BITS_ARB = 0x2022,
    WGL_STENCIL_BITS_ARB = 0x2023,
    WGL_NO_ACCELERATION_ARB = 0x2025,
    WGL_GENERIC_ACCELERATION_ARB = 0x2026,
    WGL_FULL_ACCELERATION_ARB = 0x2027,
    WGL_TYPE_RGBA_ARB = 0x202B,
    WGL_SAMPLE_BUFFERS_ARB = 0x2041,
    WGL_SAMPLES_ARB = 0x2042,
};

// Starts the window system when it is not running yet; false when there is
// no display. Every call that needs it starts it itself. X11 by default;
// SHADOWFOG_VIDEO=wayland (or SDL_VIDEODRIVER=wayland) asks for Wayland, and
// where that cannot start it says so on stderr and uses X11.
bool startWindowSystem();
// The id the program's windows carry (Wayland's app id, X's window class):
// the name of its desktop entry. Before the window system starts.
void setApplicationId(const char *id);
// The same on an X display whatever SDL_VIDEODRIVER says, for tests and
// benchmarks, which must never pass on an off-screen driver. False when there
// is no X display (or the window system already runs on another driver).
bool startX11WindowSystem();

} // namespace platform
