#pragma once

// The process's signals, set up once at start-up. A hang-up (the terminal
// went away), SIGTERM and SIGINT ask the program to close the way closing
// its window does, so the close and shutdown saves still run; a signal the
// program was started with ignored (nohup, a background job) stays ignored.
// A message box of the window system's own, which runs in a process of its
// own and holds the main thread until it goes, is ended by such a signal,
// so the program can close. SIGPIPE and SIGXFSZ are ignored: a write into a
// pipe nobody reads, or past the file-size limit, then fails with an error
// the writer handles, instead of ending the program.

#include <sys/types.h>

namespace platform {

void setUpSignals();

// True once for each close signal since the last call; the message pump
// turns it into a close of the main window.
bool takeCloseSignal();

// Close signals received since start-up, however many were taken: a wait
// that must end on one (on a child, a pipe, a thread) notes the count when
// it starts and stops when it changes.
unsigned closeSignalCount();

// The process showing a message box (0: none), ended by a close signal.
// Safe to call in a process just forked.
void setMessageBoxProcess(pid_t process);

} // namespace platform
