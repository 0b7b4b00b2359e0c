#pragma once

#include <string>

// Where a run's result goes (--json, --csv, a capture's run.json): "-" is
// standard output; a device, a pipe, or the very file that standard output
// or error already is, is written as it is, after what was printed there; any
// other name is a regular file, replaced whole through a temporary beside it
// so that a failed save keeps the old one.

// True for "-".
bool resultToStandardOutput(const std::string &path);

// Why path cannot take a result at the end of the run (empty when it can).
// Nothing is written yet; a device or a pipe is opened now (a pipe nobody
// reads is refused) and held open until its result is written.
std::string resultFileFault(const std::string &path);

// Writes bytes to path; false, after one line on stderr, when they could not
// all be written.
bool saveResult(const std::string &path, const std::string &bytes);
