/*
 * The words for the viewer's settings, each at the index that is its value.
 */
#include "programs/texview/view_settings.h"

#include <strings.h>

const char *const channelNames[CHANNEL_COUNT] = {"rgba", "rgb", "r", "g", "b", "a"};
const char *const filterNames[FILTER_COUNT] = {"nearest", "linear", "mipmapped"};
const char *const faceNames[FACE_COUNT + 1] = {"+x", "-x", "+y", "-y", "+z", "-z", "cross"};

// Case is ignored: "CROSS" among faceNames gives 6, FACE_CROSS.
int findName(const char *const *names, int count, const char *word) {
    for (int i = 0; i < count; i++)
        if (strcasecmp(names[i], word) == 0) return i;
    return -1;
}
