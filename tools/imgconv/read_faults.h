#pragma once

#include <string>

// Why the image file `path`, which could be opened, did not read, in words:
// from the reader's fault (image/image_io.h) and the file's first bytes,
// which may show a picture of another type under this name.
std::string readFaultText(const char *path);
