/*
 * Manages the buffer behind String and builds concatenations on top of it. Constructors abort when
 * no memory can be had, so the other methods can count on a valid, terminated buffer. Growing
 * methods measure their input, rule out 32-bit overflow and secure the space before they change
 * any text. Input that may point into the string's own buffer needs care, because growing can move
 * or free that buffer.
 */
#include "foundation/string.h"

#include <cstdlib>
#include <cstring>

namespace {

const std::uint32_t kDefaultCapacity = 32;

// Out of memory while constructing leaves no sound state to fall back to.
char *allocateOrDie(std::uint32_t &capacity, std::uint32_t minimum) {
    // The capacity is passed by reference because the fallback lowers it to the minimum, and the
    // caller's field must match the block really obtained.
    char *p = static_cast<char *>(std::malloc(capacity));
    if (!p) {
        capacity = minimum;
        p = static_cast<char *>(std::malloc(capacity));
    }
    if (!p)
        std::abort();
    return p;
}

bool overlaps(const char *p, const char *buffer, std::uint32_t size) {
    // Compared as integers: relational comparison of unrelated pointers is unspecified.
    auto a = reinterpret_cast<std::uintptr_t>(p);
    auto b = reinterpret_cast<std::uintptr_t>(buffer);
    // The range is half open: an address just past the buffer does not count as inside.
    return a >= b && a < b + size;
}

} // namespace

std::uint32_t growCapacity(std::uint32_t capacity, std::uint32_t needed) {
    if (capacity == 0)
        capacity = 1;
    do {
        // Past this point doubling would wrap. From 32 with 100 needed, the loop goes 64, then
        // 128; from 2^31 it returns needed if that is larger, else UINT32_MAX.
        if (capacity > UINT32_MAX / 2)
            return needed > capacity ? needed : UINT32_MAX;
        capacity *= 2;
    } while (capacity < needed);
    return capacity;
}

bool containsChar(const char *set, char c) {
    if (c == 0 || !set)
        return false;
    for (; *set; set++)
        if (*set == c)
            return true;
    return false;
}

String::String() : length(0), capacity(kDefaultCapacity) {
    str = allocateOrDie(capacity, 1);
    str[0] = 0;
}

String::String(std::uint32_t capacity) : length(0), capacity(capacity ? capacity : 1) {
    // this->capacity is the field, already raised to at least 1; the bare name would be the
    // parameter, which may be 0.
    str = allocateOrDie(this->capacity, 1);
    str[0] = 0;
}

// Delegating first gives assign a valid buffer to work on.
String::String(const char *text) : String() { assign(text); }

String::String(const String &other) : length(other.length), capacity(other.capacity) {
    // The fallback drops the spare room but still holds the text and its terminator.
    str = allocateOrDie(capacity, length + 1);
    std::memcpy(str, other.str, length + 1);
}

String::~String() { std::free(str); }

// Makes room for needed bytes when needed >= capacity (growth also when the
// text would exactly fill the buffer). keep chooses realloc over a fresh block.
bool String::reserve(std::uint32_t needed, bool keep) {
    // A text of 31 characters needs 32 bytes, so at capacity 32 it already grows to 64.
    if (needed < capacity)
        return true;
    std::uint32_t grown = growCapacity(capacity, needed);
    char *p = keep ? static_cast<char *>(std::realloc(str, grown))
                   : static_cast<char *>(std::malloc(grown));
    if (!p)
        return false;
    // Freed only after the new block is secured, so a failure keeps the old text. Without keep the
    // new block is uninitialised, and the caller must write text and terminator.
    if (!keep)
        std::free(str);
    str = p;
    capacity = grown;
    return true;
}

bool String::assign(const char *text, std::uint32_t n) {
    if (!text)
        text = "";
    n = static_cast<std::uint32_t>(strnlen(text, n));
    // n + 1 would wrap to 0 below.
    if (n == UINT32_MAX)
        return false;
    // The same limit as in reserve, which would free the buffer that text points into. The copy
    // gets n + 2 bytes so that its own assign fits without growing.
    if (n + 1 >= capacity && overlaps(text, str, capacity)) {
        // Our own text: copy it out before the buffer is replaced.
        String copy(n + 2);
        copy.assign(text, n);
        return assign(copy);
    }
    if (!reserve(n + 1, false))
        return false;
    // The source may still overlap the destination when the buffer was kept, so memcpy would not
    // do.
    std::memmove(str, text, n);
    str[n] = 0;
    length = n;
    return true;
}

bool String::assign(const char *text) { return assign(text, text ? UINT32_MAX - 1 : 0); }

bool String::append(const char *text, std::uint32_t n) {
    if (!text)
        return true;
    n = static_cast<std::uint32_t>(strnlen(text, n));
    // Keeps length + n + 1 within 32 bits.
    if (n >= UINT32_MAX - length)
        return false;
    std::uint32_t m = length + n;
    bool own = overlaps(text, str, capacity);
    // Remembered as an offset because the pointer is stale once realloc moves the block. n was
    // measured before the copy, which overwrites the old terminator when a string is appended to
    // itself.
    std::uintptr_t offset = own ? static_cast<std::uintptr_t>(text - str) : 0;
    if (!reserve(m + 1, true))
        return false;
    if (own)
        text = str + offset; // realloc may have moved it
    std::memmove(str + length, text, n);
    str[m] = 0;
    length = m;
    return true;
}

bool String::append(const char *text) { return append(text, text ? UINT32_MAX - 1 : 0); }

std::uint32_t String::replace(const char *find, const char *replacement) {
    // An empty find would match everywhere and never advance. Both arguments must lie outside this
    // string's buffer, since the in-place rewrite changes it while they are still being read.
    if (!find || !*find)
        return 0;
    if (!replacement)
        replacement = "";
    std::uint64_t f = std::strlen(find), r = std::strlen(replacement);
    if (f > length)
        return 0;

    // Counted first so that the final size is known before anything is written. The search resumes
    // after each match, so "aa" occurs once in "aaa".
    std::uint32_t count = 0;
    for (const char *p = std::strstr(str, find); p; p = std::strstr(p + f, find))
        count++;
    if (count == 0)
        return 0;

    // With length 10, f 3, r 1 and two matches, the sum wraps round to 6.
    std::uint64_t newLength = length + (r - f) * count; // wraps back below length when r < f
    if (r > f && newLength + 1 > UINT32_MAX)
        return 0;

    char *dst = str;
    std::uint32_t newCapacity = capacity;
    // A longer replacement would overwrite text not yet read, so it is built in a separate block;
    // until that is complete, str is untouched.
    if (r > f) {
        newCapacity = growCapacity(capacity, static_cast<std::uint32_t>(newLength + 1));
        dst = static_cast<char *>(std::malloc(newCapacity));
        if (!dst)
            return 0;
    }

    // Left to right: in place the write position never passes the read position.
    const char *src = str;
    char *out = dst;
    // The search goes on from src, behind the match just handled, so inserted text is never
    // searched again and replacing "a" with "aa" ends.
    for (const char *p = std::strstr(src, find); p; p = std::strstr(src, find)) {
        std::size_t stretch = static_cast<std::size_t>(p - src);
        std::memmove(out, src, stretch);
        out += stretch;
        std::memcpy(out, replacement, r);
        out += r;
        src = p + f;
    }
    std::memmove(out, src, std::strlen(src) + 1);

    if (dst != str) {
        std::free(str);
        str = dst;
        capacity = newCapacity;
    }
    length = static_cast<std::uint32_t>(newLength);
    return count;
}

void String::trimRight(const char *set) {
    // Signed and wider than length, so an empty string gives -1 and skips the loop. For "ab  " and
    // a set of one space, i stops at 1 and the length becomes 2.
    std::int64_t i = static_cast<std::int64_t>(length) - 1;
    while (i >= 0 && containsChar(set, str[i]))
        i--;
    length = static_cast<std::uint32_t>(i + 1);
    str[length] = 0;
}

namespace {

// Capacity is the sum of both lengths plus one; the copy out keeps the
// temporary's capacity.
String concatenate(const char *a, std::uint32_t la, const char *b, std::uint32_t lb) {
    // Added in 64 bits so that two long texts cannot wrap to a small capacity. For lengths 3 and
    // 2, temp starts with 6 bytes; append needs exactly 6, so reserve doubles it to 12.
    std::uint64_t sum = static_cast<std::uint64_t>(la) + lb + 1;
    String temp(sum > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(sum));
    temp.assign(a, la);
    temp.append(b, lb);
    return String(temp);
}

std::uint32_t textLength(const char *text) {
    // The bound leaves room for a terminator within 32 bits, and null counts as an empty text.
    return text ? static_cast<std::uint32_t>(strnlen(text, UINT32_MAX - 1)) : 0;
}

} // namespace

String operator+(const String &a, const String &b) {
    return concatenate(a.str, a.length, b.str, b.length);
}

String operator+(const String &a, const char *b) {
    return concatenate(a.str, a.length, b, textLength(b));
}

String operator+(const char *a, const String &b) {
    return concatenate(a, textLength(a), b.str, b.length);
}
