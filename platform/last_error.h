#pragma once

// The pending error of the layer, per thread: set when a layer call fails,
// read and cleared by the caller.

#include <string>

namespace platform {

// Error codes below 0x10000 are errno values; the window system's own errors
// use ERROR_WINDOW_SYSTEM.
enum : unsigned { ERROR_NONE = 0, ERROR_WINDOW_SYSTEM = 0x20000001u };

unsigned lastError();
// The text of the pending error (empty when none); no line end.
std::string lastErrorText();
void setLastError(unsigned code, const char *text = nullptr);
void clearLastError();

// Lasting problems (a data file missing or refused): each text is said once
// on standard error, and stays in the frame's error text until cleared.
void reportLastingError(const std::string &text);
// The texts reported so far, in order, one a line; empty when none.
std::string lastingErrorText();
void clearLastingErrors();

} // namespace platform
