#pragma once

// Files opened as data only when they are regular files: a named pipe, a
// device or a folder in their place is refused at once, never waited on and
// never read without end.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Error code of a path that names something other than a regular file
// (beside the errno values these functions give).
constexpr int FILE_NOT_REGULAR = 0x10001;

// The text of an error code of these functions and of file_replace.h.
std::string fileErrorText(int error);

// Opens path for reading; a pipe cannot block the open. Gives the descriptor
// and the file's size, or -1 with *error set.
int openRegularFileForReading(const char *path, std::uint64_t *size, int *error);

// Opens path for writing from its start, creating it (mode 0666 less the
// umask) when missing; anything but a regular file is refused before it is
// truncated. The descriptor, or -1 with *error set.
int openRegularFileForWriting(const char *path, int *error);

// The same as buffered streams ("rb" and "wb"), or null with *error set.
std::FILE *openRegularStreamForReading(const char *path, std::uint64_t *size, int *error);
std::FILE *openRegularStreamForWriting(const char *path, int *error);

// The whole of a regular file of at most `limit` bytes (EFBIG above it).
bool readRegularFile(const char *path, std::size_t limit, std::string *bytes, int *error);
