#pragma once

#include <string>

#include "image/image.h"

// Turns a red-first image, as read, into pixels the writer for `path` takes:
// block-compressed pixels decoded, 5-6-5 words and floats widened to bytes
// where the type holds none, grey widened to RGB where it holds no grey,
// alpha left out where it holds none. `dropped` names what was lost (empty
// when nothing: an alpha that is opaque everywhere loses nothing). False when
// the pixels could not be converted.
bool fitForWriter(Image &image, const char *path, std::string &dropped);
