// imgconv: converts, inspects and dumps image files with the image library.
//
// The command line and its forms are in command_line.cpp.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/regular_file.h"
#include "foundation/standard_streams.h"
#include "image/image.h"
#include "image/image_io.h"
#include "tools/imgconv/command_line.h"
#include "tools/imgconv/raw_pixels.h"
#include "tools/imgconv/read_faults.h"
#include "tools/imgconv/writer_fit.h"

namespace {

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
    if (image.loadImage(path, true, MIPMAPS_NONE)) return true;
    if (imageFileError() != 0) {
        std::fprintf(stderr, "imgconv: cannot read %s: %s\n", path,
                     fileErrorText(imageFileError()).c_str());
        return false;
    }
    std::fprintf(stderr, "imgconv: cannot read %s: %s\n", path, readFaultText(path).c_str());
    return false;
}

int info(const char *path) {
    Image image;
    if (!load(image, path)) return EXIT_STATUS_FAILED;
    // loadImage without mip-maps keeps one level; a DDS file may carry more.
    int levels = image.getMipMapCount();
    if (hasExtension(path, ".dds")) {
        Image chain;
        if (chain.loadDDS(path, true, true)) levels = chain.getMipMapCount();
    }
    std::printf("%s\nwidth: %d\nheight: %d\nformat: %s\nlevels: %d\n", path, image.width,
                image.height, describeFormat(image.format), levels);
    return flushStandardOutput("imgconv") ? 0 : EXIT_STATUS_FAILED;
}

int raw(const char *in, const char *out) {
    Image image;
    if (!load(image, in)) return EXIT_STATUS_FAILED;
    std::vector<unsigned char> bytes;
    if (!getRawPixels(image, bytes)) {
        std::fprintf(stderr, "imgconv: %s: cannot turn %s pixels into bytes\n", in,
                     describeFormat(image.format));
        return EXIT_STATUS_FAILED;
    }
    OutputFile file;
    clearImageFileError();
    if (!file.open(out) || !file.write(bytes.data(), bytes.size()) || !file.commit()) {
        if (!reportFileError(out)) std::fprintf(stderr, "imgconv: %s: cannot write the file\n", out);
        return EXIT_STATUS_FAILED;
    }
    return 0;
}

int convert(const char *in, const char *out, int quality) {
    if (!isKnownExtension(out)) {
        std::fprintf(stderr, "imgconv: %s: unknown file type\n", out);
        return EXIT_STATUS_FAILED;
    }
    Image image;
    if (!load(image, in)) return EXIT_STATUS_FAILED;
    // Each writer gets what its type holds; what that loses is said.
    std::string dropped;
    if (!fitForWriter(image, out, dropped)) {
        std::fprintf(stderr, "imgconv: %s: cannot convert its %s pixels for %s\n", in,
                     describeFormat(image.format), out);
        return EXIT_STATUS_FAILED;
    }
    if (!dropped.empty())
        std::fprintf(stderr, "imgconv: %s: its type holds no %s, so the %s of %s is left out\n",
                     out, dropped.c_str(), dropped.c_str(), in);
    clearImageFileError();
    if (!image.saveImage(out, true, quality)) {
        if (!reportFileError(out))
            std::fprintf(stderr, "imgconv: %s: its type cannot hold a %d x %d picture of %s\n",
                         out, image.width, image.height, describeFormat(image.format));
        return EXIT_STATUS_FAILED;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    reopenClosedStandardStreams();
    // A write past the file-size limit or into a pipe whose reader has gone
    // fails with an error we report, instead of killing the tool half-way.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    ImgconvRequest request;
    const int status = parseCommandLine(argc, argv, request);
    if (status >= 0) return status;
    switch (request.mode) {
    case ImgconvRequest::INFO: return info(request.in.c_str());
    case ImgconvRequest::RAW: return raw(request.in.c_str(), request.out.c_str());
    case ImgconvRequest::CONVERT: break;
    }
    return convert(request.in.c_str(), request.out.c_str(), request.quality);
}
