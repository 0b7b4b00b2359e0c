#include "foundation/string.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// Converts one value with the C library and appends all of it: a "%f" of a
// huge double runs past 300 characters, so long results get a heap buffer.
template <typename T> void appendConverted(String &out, const char *conversion, T value) {
    char small[64];
    int n = std::snprintf(small, sizeof small, conversion, value);
    if (n < 0)
        return;
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.append(small, static_cast<std::uint32_t>(n));
        return;
    }
    char *big = static_cast<char *>(std::malloc(static_cast<std::size_t>(n) + 1));
    if (!big)
        return;
    std::snprintf(big, static_cast<std::size_t>(n) + 1, conversion, value);
    out.append(big, static_cast<std::uint32_t>(n));
    std::free(big);
}

} // namespace

void format(String &out, const char *fmt, ...) {
    if (!fmt)
        return;
    va_list args;
    va_start(args, fmt);
    const char *p = fmt;
    while (*p) {
        const char *literal = p;
        while (*p && *p != '%')
            p++;
        out.append(literal, static_cast<std::uint32_t>(p - literal));
        if (!*p)
            break;
        char kind = p[1];
        if (kind == 0)
            break; // a trailing '%' is dropped
        switch (kind) {
        case 'd':
            appendConverted(out, "%d", va_arg(args, int));
            break;
        case 'x':
            appendConverted(out, "%x", va_arg(args, unsigned int));
            break;
        case 'X':
            appendConverted(out, "%X", va_arg(args, unsigned int));
            break;
        case 'f':
            appendConverted(out, "%f", va_arg(args, double));
            break;
        case 's': {
            const char *text = va_arg(args, const char *);
            out.append(text ? text : "(null)");
            break;
        }
        case '%':
            out.append("%", 1);
            break;
        default:
            break; // unknown: both characters vanish and no argument is taken
        }
        p += 2;
    }
    va_end(args);
}
