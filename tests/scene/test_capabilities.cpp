/*
 * Checks the text that tells a user what the graphics card lacks: supported extensions under the
 * first heading, whatever is missing under the second, then the closing line. Each test passes a
 * set of capabilities through describe, which checks the yes or no answer and returns the text for
 * an exact comparison.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene/capabilities.h"

namespace {

const std::string first = "The following required OpenGL extensions are supported:\n\n";
const std::string second = "\nToo bad, these required OpenGL extensions aren't supported by the "
                           "graphic card and driver you're using:\n\n";
const std::string last = "\nThis application will now exit.";

// A true answer means that something is missing; pass false where the capabilities suffice.
std::string describe(const SceneCapabilities &caps, bool expectMissing = true) {
    String message;
    EXPECT_EQ(describeMissingCapabilities(caps, message), expectMissing);
    return message.str;
}

} // namespace

TEST(Capabilities, EverythingPresentNeedsNoMessage) {
    // Four units are just enough, and eight do no harm.
    describe(SceneCapabilities{true, true, true, true, 4}, false);
    describe(SceneCapabilities{true, true, true, true, 8}, false);
}

TEST(Capabilities, OnlyBlendSubtractMissing) {
    EXPECT_EQ(describe(SceneCapabilities{true, true, true, false, 4}),
              first + "GL_ARB_texture_env_dot3\nGL_EXT_texture3D\nGL_EXT_texture_edge_clamp\n" +
                  second + "GL_EXT_blend_subtract\n" + last);
}

TEST(Capabilities, TooFewUnitsWithAllExtensions) {
    // The unit count is listed only when it falls short; four units with a missing extension add
    // no line under the first heading.
    EXPECT_EQ(describe(SceneCapabilities{true, true, true, true, 2}),
              first +
                  "GL_ARB_texture_env_dot3\nGL_EXT_texture3D\nGL_EXT_texture_edge_clamp\n"
                  "GL_EXT_blend_subtract\n" +
                  second + "4 Texture units\n" + last);
}

TEST(Capabilities, NothingSupportedStillShowsTheFirstHeading) {
    EXPECT_EQ(describe(SceneCapabilities{false, false, false, false, 1}),
              first + second +
                  "GL_ARB_texture_env_dot3\nGL_EXT_texture3D\nGL_EXT_texture_edge_clamp\n"
                  "GL_EXT_blend_subtract\n4 Texture units\n" +
                  last);
}
