// imgconv: converts, inspects and dumps image files with the image library.
//
//   imgconv [--quality N] IN OUT   convert (format from OUT's extension)
//   imgconv --info FILE            size, pixel format and level count
//   imgconv --raw IN OUT           base level as plain bytes, red first

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/regular_file.h"
#include "foundation/standard_streams.h"
#include "image/image.h"
#include "image/image_io.h"
#include "tools/imgconv/raw_pixels.h"

namespace {

const char *const FORMAT_NAMES[] = {
    "FORMAT_NONE", "FORMAT_I8",     "FORMAT_RGB8",    "FORMAT_RGBA8",
    "FORMAT_I32F", "FORMAT_RGB32F", "FORMAT_RGBA32F", "FORMAT_RGB565",
    "FORMAT_DXT1", "FORMAT_DXT3",   "FORMAT_DXT5",
};

const char *formatName(int format) {
    return format >= 0 && format <= FORMAT_DXT5 ? FORMAT_NAMES[format] : "unknown";
}

bool isKnownExtension(const char *path) {
    for (const char *ext : {".dds", ".tga", ".bmp", ".pcx", ".png", ".jpg", ".jpeg"})
        if (hasExtension(path, ext)) return true;
    return false;
}

int usage() {
    std::fprintf(stderr,
                 "usage: imgconv [--quality N] IN OUT   convert IN to OUT's file type\n"
                 "       imgconv --info FILE            print size, pixel format and levels\n"
                 "       imgconv --raw IN OUT           write IN's base level as 8-bit bytes\n"
                 "file types: .dds .tga .bmp .pcx .png .jpg .jpeg\n");
    return 2;
}

// Says why the file `path` could not be made; false when the failure was not
// the file's (then the caller names the reason).
bool reportFileError(const char *path) {
    const int error = imageFileError();
    if (error == 0) return false;
    std::fprintf(stderr, "imgconv: cannot create %s: %s\n", path, fileErrorText(error).c_str());
    return true;
}

bool load(Image &image, const char *path) {
    if (!isKnownExtension(path)) {
        std::fprintf(stderr, "imgconv: %s: unknown file type\n", path);
        return false;
    }
    clearImageFileError();
    if (!image.loadImage(path, true, MIPMAPS_NONE)) {
        if (imageFileError() != 0) {
            std::fprintf(stderr, "imgconv: cannot read %s: %s\n", path,
                         fileErrorText(imageFileError()).c_str());
            return false;
        }
        std::fprintf(stderr,
                     "imgconv: %s: cannot read the file (missing, unreadable or not a valid "
                     "image of its type)\n",
                     path);
        return false;
    }
    return true;
}

// Flushes what was printed; false, with the reason on stderr, when stdout
// did not take all of it (a full disk, a pipe whose reader has gone).
bool flushStandardOutput() {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    const int error = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "imgconv: cannot write to standard output: %s\n", std::strerror(error));
    return false;
}

int info(const char *path) {
    Image image;
    if (!load(image, path)) return 1;
    // loadImage without mip-maps keeps one level; a DDS file may carry more.
    int levels = image.getMipMapCount();
    if (hasExtension(path, ".dds")) {
        Image chain;
        if (chain.loadDDS(path, true, true)) levels = chain.getMipMapCount();
    }
    std::printf("%s\nwidth: %d\nheight: %d\nformat: %s\nlevels: %d\n", path, image.width,
                image.height, formatName(image.format), levels);
    return flushStandardOutput() ? 0 : 1;
}

int raw(const char *in, const char *out) {
    Image image;
    if (!load(image, in)) return 1;
    std::vector<unsigned char> bytes;
    if (!getRawPixels(image, bytes)) {
        std::fprintf(stderr, "imgconv: %s: cannot turn %s pixels into bytes\n", in,
                     formatName(image.format));
        return 1;
    }
    OutputFile file;
    clearImageFileError();
    if (!file.open(out) || !file.write(bytes.data(), bytes.size()) || !file.commit()) {
        if (!reportFileError(out)) std::fprintf(stderr, "imgconv: %s: cannot write the file\n", out);
        return 1;
    }
    return 0;
}

int convert(const char *in, const char *out, int quality) {
    if (!isKnownExtension(out)) {
        std::fprintf(stderr, "imgconv: %s: unknown file type\n", out);
        return 1;
    }
    Image image;
    if (!load(image, in)) return 1;
    clearImageFileError();
    if (!image.saveImage(out, true, quality)) {
        if (!reportFileError(out))
            std::fprintf(stderr, "imgconv: %s: its type cannot hold %s images\n", out,
                         formatName(image.format));
        return 1;
    }
    return 0;
}

bool parseQuality(const char *text, int &quality) {
    char *end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < 0 || v > 100) return false;
    quality = int(v);
    return true;
}

} // namespace

int main(int argc, char **argv) {
    reopenClosedStandardStreams();
    // A write past the file-size limit or into a pipe whose reader has gone
    // fails with an error we report, instead of killing the tool half-way.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<const char *> args(argv + 1, argv + argc);
    int quality = 75;
    for (size_t i = 0; i < args.size(); i++) {
        if (std::strcmp(args[i], "--quality") != 0) continue;
        if (i + 1 >= args.size() || !parseQuality(args[i + 1], quality)) {
            std::fprintf(stderr, "imgconv: --quality needs a number from 0 to 100\n");
            return 2;
        }
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        i--;
    }
    if (args.size() == 2 && std::strcmp(args[0], "--info") == 0) return info(args[1]);
    if (args.size() == 3 && std::strcmp(args[0], "--raw") == 0) return raw(args[1], args[2]);
    if (args.size() == 2 && args[0][0] != '-' && args[1][0] != '-')
        return convert(args[0], args[1], quality);
    return usage();
}
