#pragma once

// File plumbing shared by the image readers and writers. The readers and
// writers themselves, loadImage, saveImage and the MIPMAPS_* modes are members
// and names of image/image.h.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/file_replace.h"
#include "image/image.h"
#include "image/little_endian.h"

// Largest file a reader takes into memory: a 16384 x 16384 base level of four
// bytes with its whole chain, with room for run-length overhead.
constexpr size_t MAX_IMAGE_FILE_SIZE = size_t(1) << 31;

// Opens an image file for reading, with its size: only a regular file of at
// most MAX_IMAGE_FILE_SIZE bytes (a pipe or a device in its place is refused
// at once, never waited on). Null when refused.
FILE *openImageFile(const char *path, size_t &size);

// The error of the last image file this thread failed to open, read or write
// (an errno value or FILE_NOT_REGULAR of foundation/regular_file.h), ENOMEM
// when memory for its pixels or its bytes ran out; 0 when the last failure
// had nothing to do with the file itself or with memory (a bad file).
int imageFileError();
// Also forgets the last read fault.
void clearImageFileError();
// Said by whatever allocates for a picture and gets nothing (imageAlloc,
// the codec libraries' out-of-memory errors).
void noteImageOutOfMemory();

// Why the last image file this thread opened and read was refused: not a
// picture of the type its name says, cut short, or a layout the reader does
// not take (imageReadLayout() names it). READ_FAULT_NONE when a reader said
// nothing, as for data that contradicts itself.
enum ImageReadFault : int {
    READ_FAULT_NONE = 0,
    READ_FAULT_NOT_ITS_TYPE,
    READ_FAULT_CUT_SHORT,
    READ_FAULT_LAYOUT,
};
int imageReadFault();
const std::string &imageReadLayout();
// Records the fault, unless one was recorded since the last clear (the first
// cause stands), and returns false for the reader to pass on.
bool readFault(int fault, const std::string &layout = std::string());
// The layout of a picture whose sides are out of the library's range:
// "a W x H picture (sides of 1 to MAX_IMAGE_SIZE)".
std::string pictureSides(long long width, long long height);

// A whole file read into memory. Every decoder works on these bytes, so no
// decoder can read past what the file really held.
struct FileBytes {
    unsigned char *data = nullptr;
    size_t size = 0;

    FileBytes() = default;
    FileBytes(const FileBytes &) = delete;
    FileBytes &operator=(const FileBytes &) = delete;
    ~FileBytes();

    bool read(const char *path);
};

// A file opened for reading whose size is known, so that every read can be
// checked against what the file really holds before anything is allocated
// for it. Reads are whole or fail.
class InputFile {
public:
    size_t size = 0;

    InputFile() = default;
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;
    ~InputFile();

    bool open(const char *path);
    size_t position() const { return offset; }
    size_t remaining() const { return size - offset; }
    bool seek(size_t to);
    bool read(void *bytes, size_t count);
    // The rest of the file into `bytes`.
    bool readRest(FileBytes &bytes);

private:
    FILE *file = nullptr;
    size_t offset = 0;
};

// A file being written, through a FileReplacement (foundation/file_replace.h):
// a failed save never destroys a file that was there before, and a saved
// file keeps its mode, owner and links.
class OutputFile {
public:
    FILE *file = nullptr;

    OutputFile() = default;
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;
    ~OutputFile(); // discards an uncommitted file

    bool open(const char *path);
    bool write(const void *bytes, size_t count);
    // Flushes, closes and moves the file into place; false on any error.
    bool commit();
    void discard();

private:
    FileReplacement replacement;
};

// True when `path`'s text after its last '.' (directories included) equals
// `extension` (given with its dot, lower case), ignoring letter case.
bool hasExtension(const char *path, const char *extension);

// True when the image holds grey, RGB or RGBA bytes (what the TGA, BMP, PCX
// and PNG writers take, and the JPEG writer without alpha) with sides from 1
// to maxSide.
bool isWritableByteImage(const Image &image, int maxSide);

// Power-of-two target of loadImage: the nearer of the powers around n, the
// larger one from 1.5 times the smaller up.
int roundToPowerOfTwo(int n);

// Copies `count` pixels of `channels` (1, 3 or 4) bytes, exchanging bytes 0
// and 2 of colour pixels when `swap` is true: the blue-first order of TGA, BMP
// and DDS files to or from the order a caller asked for.
void copyPixelRow(unsigned char *dst, const unsigned char *src, size_t count, int channels,
                  bool swap);

// Puts rows read in file order into image order in place: reverses them when
// `flip` (files stored bottom row first) and exchanges bytes 0 and 2 of every
// pixel when `swap`.
bool orderRows(unsigned char *pixels, int width, int height, int channels, bool flip, bool swap);
