#include "tools/imgconv/read_faults.h"

#include <cstdio>
#include <cstring>

#include "image/image_io.h"

namespace {

// The file types with a signature at their start, by the extension they go
// under. TGA files have none.
struct Signature {
    const char *type, *extension;
    size_t length;
    const char *bytes;
};
const Signature SIGNATURES[] = {
    {"PNG", ".png", 8, "\x89PNG\r\n\x1a\n"},
    {"JPEG", ".jpg", 3, "\xFF\xD8\xFF"},
    {"JPEG", ".jpeg", 3, "\xFF\xD8\xFF"},
    {"BMP", ".bmp", 2, "BM"},
    {"DDS", ".dds", 4, "DDS "},
    {"PCX", ".pcx", 1, "\x0A"},
};

const char *typeOf(const char *path) {
    static const char *const TYPES[][2] = {{".png", "PNG"}, {".jpg", "JPEG"}, {".jpeg", "JPEG"},
                                           {".bmp", "BMP"}, {".dds", "DDS"},  {".pcx", "PCX"},
                                           {".tga", "TGA"}};
    for (const auto &t : TYPES)
        if (hasExtension(path, t[0])) return t[1];
    return "image";
}

// The type whose signature the file begins with, if any.
const Signature *signatureOfFile(const char *path) {
    unsigned char start[8] = {};
    size_t got = 0;
    if (FILE *f = std::fopen(path, "rb")) {
        got = std::fread(start, 1, sizeof start, f);
        std::fclose(f);
    }
    for (const Signature &s : SIGNATURES)
        if (got >= s.length && std::memcmp(start, s.bytes, s.length) == 0) return &s;
    return nullptr;
}

} // namespace

std::string readFaultText(const char *path) {
    const std::string type = typeOf(path);
    const Signature *found = signatureOfFile(path);
    // A PCX signature is a single byte: only another type's counts here.
    if (found && !hasExtension(path, found->extension) && std::strcmp(found->type, "PCX") != 0 &&
        type != found->type)
        return "it holds a " + std::string(found->type) + " picture, not a " + type + " one";
    switch (imageReadFault()) {
    case READ_FAULT_NOT_ITS_TYPE: return "not a picture of any known kind";
    case READ_FAULT_CUT_SHORT: return "cut short: the file ends before its picture does";
    case READ_FAULT_LAYOUT:
        return "a layout the " + type + " reader does not take: " + imageReadLayout();
    default: return "damaged: not a valid " + type + " picture";
    }
}
