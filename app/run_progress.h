#pragma once

#include <cstdint>
#include <string>

// The progress of a run of known or open length: frames done (of the total),
// frames per second, and the time left, on stderr while it is a terminal and
// in the window's title.

// "frame 120 of 1500 (8 %), 61.2 fps, 0:22 left", or without a total
// "frame 120, 61.2 fps". seconds is the real time the frames took.
std::string progressText(std::int64_t done, std::int64_t total, double seconds);

struct RunProgress {
    std::int64_t total = 0; // 0: not known
    bool toTerminal = false;
    bool toTitle = false;
    bool escapes = false;        // the terminal clears a line's end on request
    std::size_t shownLength = 0; // of the line shown last
    std::uint64_t startNs = 0, shownNs = 0;
    bool shownLine = false;
};

// Whether a terminal of that TERM, with NO_COLOR as given (null: unset),
// takes escape sequences: not a dumb one, nor when the user asked for none.
bool terminalTakesEscapes(const char *term, const char *noColor);

// Starts the clock; the line goes to stderr only when it is a terminal.
void startRunProgress(RunProgress &progress, std::int64_t total, bool toTitle);
// After frame done: shows the progress, a few times a second.
void showRunProgress(RunProgress &progress, std::int64_t done);
// Shows the final count and ends the line.
void endRunProgress(RunProgress &progress, std::int64_t done);
