#pragma once

#include <cstdint>

// Growable 8-bit text on the C heap: zero-terminated buffer with an explicit
// length and capacity, grown by doubling.
//
// Invariants: str is never null, capacity >= length + 1, str[length] == 0,
// and the text holds no zero bytes. Operations that cannot get memory (or
// whose result would not fit in 32 bits) leave the string as it was and
// return false.
class String {
public:
    char *str;
    std::uint32_t length;
    std::uint32_t capacity;

    String();                                  // capacity 32, empty
    explicit String(std::uint32_t capacity);   // empty, with this reserve (at least 1)
    explicit String(const char *text);         // copy of a zero-terminated text
    String(const String &other);               // same length and capacity, own buffer
    ~String();

    String &operator=(const String &other) {
        assign(other);
        return *this;
    }
    String &operator=(const char *text) {
        assign(text);
        return *this;
    }

    // First n characters of text (stopping early at a terminator). The text
    // may lie inside this string's own buffer.
    bool assign(const char *text, std::uint32_t n);
    bool assign(const char *text);
    bool assign(const String &other) { return assign(other.str, other.length); }

    // Adds n characters of text (stopping early at a terminator); the text may
    // lie inside this string's own buffer.
    bool append(const char *text, std::uint32_t n);
    bool append(const char *text);
    bool append(const String &other) { return append(other.str, other.length); }

    // Replaces every non-overlapping occurrence of the non-empty find; returns
    // how many were replaced (0 leaves the text untouched).
    std::uint32_t replace(const char *find, const char *replacement);

    // Drops trailing characters that occur in the zero-terminated set.
    void trimRight(const char *set);

private:
    bool reserve(std::uint32_t needed, bool keep);
};

// Doubles capacity at least once and until it reaches needed; saturates
// rather than wrapping at the top of the 32-bit range.
std::uint32_t growCapacity(std::uint32_t capacity, std::uint32_t needed);

// True when c occurs in set before its terminator; a zero c never does.
bool containsChar(const char *set, char c);

// Appends to out (not cleared first). Understands %d, %x, %X, %f, %s and %%;
// a '%' before any other character drops both, and a trailing '%' is dropped.
// No flags, widths or precisions. Numbers of any size are kept whole.
void format(String &out, const char *fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

String operator+(const String &a, const String &b);
String operator+(const String &a, const char *b);
String operator+(const char *a, const String &b);
