#pragma once

// Standard input, output and error for a program started with some of them
// closed (`>&-`, `2>&-`, as some launchers do). Left closed, the next file or
// connection the program opens takes the free number, and whatever the
// program prints goes into that file or connection. Call this first thing in
// main(), before anything opens: every closed descriptor among 0, 1 and 2 is
// pointed at /dev/null; open ones are left as they are.
void reopenClosedStandardStreams();

// Flushes stdout; false, with "<program>: cannot write to standard output:
// <reason>" on stderr, when it did not take everything printed to it (a full
// disk, a pipe whose reader has gone: SIGPIPE must be ignored to see that).
bool flushStandardOutput(const char *program);
