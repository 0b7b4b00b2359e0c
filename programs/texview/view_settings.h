#pragma once

#include <cstdint>

// What the viewer shows of a picture: the one record its console commands,
// its command line and its drawing share.

constexpr int CHANNEL_COUNT = 6;
enum Channel : int { CHANNEL_RGBA, CHANNEL_RGB, CHANNEL_RED, CHANNEL_GREEN, CHANNEL_BLUE, CHANNEL_ALPHA };
// The words of the channels, in Channel's order.
extern const char *const channelNames[CHANNEL_COUNT];

constexpr int FILTER_COUNT = 3;
enum Filter : int { FILTER_NEAREST, FILTER_LINEAR, FILTER_MIPMAPPED };
extern const char *const filterNames[FILTER_COUNT];

// A cube map's faces in the file's order, then the unfolded cross of all six.
constexpr int FACE_COUNT = 6;
constexpr int FACE_CROSS = 6;
extern const char *const faceNames[FACE_COUNT + 1];

constexpr float MIN_ZOOM = 1.0f / 16.0f;
constexpr float MAX_ZOOM = 64.0f;

// The storage of the viewer's parameter rows (programs/texview/texview_rows.cpp).
struct ViewSettings {
    float level = 0; // a whole number; shown at its own size times zoom
    std::int32_t channel = CHANNEL_RGBA;
    std::int32_t face = 0; // of a cube map; FACE_CROSS: all six unfolded
    std::int32_t filter = FILTER_NEAREST;
    float zoom = 1.0f;
    float panX = 0.0f, panY = 0.0f; // pixels the picture is moved from the centre

    int shownLevel() const { return static_cast<int>(level); }
};

// The index of `word` among `count` names, or -1.
int findName(const char *const *names, int count, const char *word);
