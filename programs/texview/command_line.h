#pragma once

class TextureViewer;

// Reads the command line into the viewer's files, view and run options.
// Returns -1 when the viewer is to run; otherwise the status to exit with,
// after --help, --version or --completion (on stdout) or one line naming
// the fault (on stderr).
int parseCommandLine(int argc, char **argv, TextureViewer &viewer);
