// JPEG files through the IJG interface (library version 62). The standard
// error manager would end the process on a fatal error; ours jumps back to
// the running call instead, which releases everything and returns false.

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "image/image_io.h"

namespace {

// Pixels per file byte beyond which a header is not believed: ordinary
// Huffman-coded pictures stay well below a few hundred.
constexpr uint64_t MAX_PIXELS_PER_BYTE = 4096;
// Progressive files can repeat scans without limit; each one costs a pass
// over the whole picture.
constexpr int MAX_SCANS = 500;

struct JpegError {
    jpeg_error_mgr manager;
    jmp_buf recovery;
};

[[noreturn]] void jpegErrorExit(j_common_ptr cinfo) {
    const int code = cinfo->err->msg_code;
    if (cinfo->is_decompressor) {
        if (code == JERR_NO_SOI) readFault(READ_FAULT_NOT_ITS_TYPE);
        if (code == JWRN_JPEG_EOF || code == JERR_INPUT_EOF || code == JERR_INPUT_EMPTY)
            readFault(READ_FAULT_CUT_SHORT);
    }
    if (cinfo->err->msg_code == JERR_OUT_OF_MEMORY) noteImageOutOfMemory();
    std::longjmp(reinterpret_cast<JpegError *>(cinfo->err)->recovery, 1);
}

// Warnings are not printed; a file that ends early is refused instead of
// being completed with grey.
void jpegEmitMessage(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) jpegErrorExit(cinfo);
}

void jpegOutputMessage(j_common_ptr) {}

void jpegProgress(j_common_ptr cinfo) {
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > MAX_SCANS)
        jpegErrorExit(cinfo);
}

void installErrorManager(JpegError &error) {
    jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegErrorExit;
    error.manager.emit_message = jpegEmitMessage;
    error.manager.output_message = jpegOutputMessage;
}

struct JpegRead {
    JpegError error;
    jpeg_decompress_struct cinfo;
    jpeg_progress_mgr progress;
    FILE *file = nullptr;
};

// Nothing with a destructor lives in this frame; what the caller releases
// after a jump is in `r`.
__attribute__((noinline)) bool readJpeg(JpegRead &r, Image &image, bool rgbOrder, bool withMipMaps,
                                        const char *path) {
    if (setjmp(r.error.recovery)) return false;
    jpeg_CreateDecompress(&r.cinfo, JPEG_LIB_VERSION, sizeof r.cinfo);
    size_t fileSize = 0;
    r.file = openImageFile(path, fileSize);
    if (!r.file) return false;
    r.progress.progress_monitor = jpegProgress;
    r.cinfo.progress = &r.progress;
    jpeg_stdio_src(&r.cinfo, r.file);
    jpeg_read_header(&r.cinfo, TRUE);
    uint64_t pixels = uint64_t(r.cinfo.image_width) * r.cinfo.image_height;
    if (!isImageSizeAllowed(int(r.cinfo.image_width), int(r.cinfo.image_height)) ||
        pixels > uint64_t(fileSize) * MAX_PIXELS_PER_BYTE)
        return false;
    jpeg_start_decompress(&r.cinfo);
    int channels = r.cinfo.num_components;
    int format = channels == 1   ? FORMAT_I8
                 : channels == 3 ? FORMAT_RGB8
                 : channels == 4 ? FORMAT_RGBA8
                                 : FORMAT_NONE;
    if (format == FORMAT_NONE || r.cinfo.output_components != channels)
        return readFault(READ_FAULT_LAYOUT, std::to_string(channels) + " components");
    int width = int(r.cinfo.output_width), height = int(r.cinfo.output_height);
    if (!image.create(width, height, format, withMipMaps)) return false;
    size_t rowBytes = size_t(width) * size_t(channels);
    while (r.cinfo.output_scanline < r.cinfo.output_height) {
        JSAMPROW row = image.pixels + rowBytes * r.cinfo.output_scanline;
        if (jpeg_read_scanlines(&r.cinfo, &row, 1) != 1) return false;
        if (channels >= 3 && !rgbOrder) swapRB(row, size_t(width), size_t(channels));
    }
    jpeg_finish_decompress(&r.cinfo);
    return true;
}

struct JpegWrite {
    JpegError error;
    jpeg_compress_struct cinfo;
    OutputFile out;
    unsigned char *swappedRow = nullptr; // to put back when the library fails mid-row
};

__attribute__((noinline)) bool writeJpeg(JpegWrite &w, Image &image, bool rgbOrder, int quality,
                                         const char *path) {
    if (setjmp(w.error.recovery)) return false;
    jpeg_CreateCompress(&w.cinfo, JPEG_LIB_VERSION, sizeof w.cinfo);
    if (!w.out.open(path)) return false;
    int channels = getBytesPerPixel(image.format);
    w.cinfo.in_color_space = channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&w.cinfo);
    w.cinfo.image_width = JDIMENSION(image.width);
    w.cinfo.image_height = JDIMENSION(image.height);
    w.cinfo.input_components = channels;
    w.cinfo.num_components = channels;
    w.cinfo.data_precision = 8;
    w.cinfo.input_gamma = 1.0;
    jpeg_set_quality(&w.cinfo, quality, FALSE);
    jpeg_stdio_dest(&w.cinfo, w.out.file);
    jpeg_start_compress(&w.cinfo, TRUE);
    size_t rowBytes = size_t(image.width) * size_t(channels);
    bool swap = channels == 3 && !rgbOrder;
    while (w.cinfo.next_scanline < w.cinfo.image_height) {
        JSAMPROW row = image.pixels + rowBytes * w.cinfo.next_scanline;
        // The library wants red first; the row is put back right after.
        if (swap) {
            swapRB(row, size_t(image.width), 3);
            w.swappedRow = row;
        }
        JDIMENSION written = jpeg_write_scanlines(&w.cinfo, &row, 1);
        if (swap) {
            swapRB(row, size_t(image.width), 3);
            w.swappedRow = nullptr;
        }
        if (written != 1) return false;
    }
    jpeg_finish_compress(&w.cinfo);
    return true;
}

} // namespace

bool Image::loadJPEG(const char *path, bool rgbOrder, bool withMipMaps) {
    JpegRead r;
    std::memset(&r.cinfo, 0, sizeof r.cinfo);
    std::memset(&r.progress, 0, sizeof r.progress);
    installErrorManager(r.error);
    r.cinfo.err = &r.error.manager;
    bool ok = readJpeg(r, *this, rgbOrder, withMipMaps, path);
    jpeg_destroy_decompress(&r.cinfo);
    if (r.file) std::fclose(r.file);
    return ok;
}

bool Image::saveJPEG(const char *path, bool rgbOrder, int quality) {
    // JPEG files hold no alpha; 65500 is the library's largest side.
    if (format == FORMAT_RGBA8 || !isWritableByteImage(*this, 65500)) return false;
    JpegWrite w;
    std::memset(&w.cinfo, 0, sizeof w.cinfo);
    installErrorManager(w.error);
    w.cinfo.err = &w.error.manager;
    bool ok = writeJpeg(w, *this, rgbOrder, quality, path);
    if (w.swappedRow) swapRB(w.swappedRow, size_t(width), 3);
    jpeg_destroy_compress(&w.cinfo);
    return ok && w.out.commit();
}
