#pragma once

// What start-up checks before the first window, so that a missing display or
// OpenGL driver is said in a sentence instead of a raw X error.

#include <string>

namespace platform {

// Why startWindowSystem failed, naming the display it tried.
std::string windowSystemFailure();

// Makes and drops a hidden window with an OpenGL context, with X errors
// caught instead of ending the process. False, with the reason, when the
// display gives no context (no usable driver).
bool openGLContextWorks(std::string &reason);

} // namespace platform
