#pragma once

// The process's signals, set up once at start-up. A hang-up (the terminal
// went away) asks the program to close the way SIGTERM does, so the close
// and shutdown saves still run. SIGPIPE and SIGXFSZ are ignored: a write
// into a pipe nobody reads, or past the file-size limit, then fails with an
// error the writer handles, instead of ending the program.

namespace platform {

void setUpSignals();

// True once for each hang-up since the last call; the message pump turns it
// into a close of the main window.
bool takeHangUp();

} // namespace platform
