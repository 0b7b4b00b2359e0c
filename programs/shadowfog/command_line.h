#pragma once

#include "app/run_options.h"

class DemoApp;

// The exit statuses of the program.
enum ExitStatus : int {
    EXIT_STATUS_OK = 0,
    EXIT_STATUS_FILE = 1,  // a file named on the command line cannot be used
    EXIT_STATUS_USAGE = 2, // an unknown option or a bad value
    EXIT_STATUS_INTERRUPTED = 130,
};

// Reads the command line into options. Returns -1 when the program is to
// run; otherwise the status to exit with, after --help or --version (on
// stdout) or one line naming the fault (on stderr). app gives the default
// key bindings that --help lists.
int parseCommandLine(int argc, char **argv, const DemoApp &app, RunOptions &options);

// Checks and opens the files the options name, before any window: the
// camera path to play, the JSON and CSV outputs. False after one line on
// stderr.
bool openRunFiles(RunOptions &options);

// Makes the capture folder when missing, once everything else was checked,
// so that a refused run leaves no empty folder behind. False after one line
// on stderr.
bool makeRunFolders(const RunOptions &options);
