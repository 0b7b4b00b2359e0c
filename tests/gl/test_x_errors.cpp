// A failed X request is reported and the program goes on: Xlib's default
// would end the process at the first one.

#include <gtest/gtest.h>

#include <string>

#include "platform/gl_binding.h"
#include "platform/last_error.h"

// Last: its macros (None, Bool) would break the headers above.
#include <X11/Xlib.h>

namespace {

TEST(XErrors, FailedRequestsAreReportedAndTheProgramGoesOn) {
    ASSERT_TRUE(platform::startX11WindowSystem());
    platform::clearLastingErrors();
    // The handler is the process's, so a connection of the test's own shows it.
    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window unmapped =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    // The focus of a window that is not viewable: BadMatch.
    XSetInputFocus(display, unmapped, RevertToNone, CurrentTime);
    XSync(display, False);
    // A window that does not exist: BadWindow, reported on a line of its own.
    XMapWindow(display, unmapped + 0x100000);
    XSync(display, False);
    XDestroyWindow(display, unmapped);
    XCloseDisplay(display);

    const std::string text = platform::lastingErrorText();
    EXPECT_NE(text.find("BadMatch"), std::string::npos) << text;
    EXPECT_NE(text.find("X_SetInputFocus"), std::string::npos) << text;
    EXPECT_NE(text.find("BadWindow"), std::string::npos) << text;
    EXPECT_NE(text.find("X_MapWindow"), std::string::npos) << text;
    EXPECT_NE(text.find('\n'), std::string::npos) << text;
    platform::clearLastingErrors();
}

} // namespace
