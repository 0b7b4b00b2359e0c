#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

// A list of fixed-size plain records whose storage only grows: 32 records at
// the first add, then doubling by reallocation. A zero-initialised array is
// empty and owns nothing.
template <typename T> struct GrowableArray {
    static_assert(std::is_trivially_copyable<T>::value,
                  "records are moved around by their bytes");

    std::uint32_t capacity = 0; // records allocated
    std::uint32_t count = 0;    // records in use
    T *items = nullptr;

    GrowableArray() = default;
    ~GrowableArray() { std::free(items); }
    GrowableArray(const GrowableArray &) = delete;
    GrowableArray &operator=(const GrowableArray &) = delete;
    GrowableArray(GrowableArray &&other) noexcept
        : capacity(other.capacity), count(other.count), items(other.items) {
        other.capacity = other.count = 0;
        other.items = nullptr;
    }
    GrowableArray &operator=(GrowableArray &&other) noexcept {
        if (this != &other) {
            std::free(items);
            capacity = other.capacity;
            count = other.count;
            items = other.items;
            other.capacity = other.count = 0;
            other.items = nullptr;
        }
        return *this;
    }

    // Appends a copy and returns its index, or -1 when the storage cannot grow
    // (out of memory, or past what a 32-bit signed index can address).
    std::int32_t add(const T &record) {
        if (count >= capacity && !grow())
            return -1;
        std::memcpy(static_cast<void *>(items + count), &record, sizeof(T));
        return static_cast<std::int32_t>(count++);
    }

    // Forgets the records but keeps the storage for later additions.
    void clear() { count = 0; }

    T &operator[](std::uint32_t i) { return items[i]; }
    const T &operator[](std::uint32_t i) const { return items[i]; }

private:
    bool grow() {
        const std::uint64_t limit = static_cast<std::uint64_t>(INT32_MAX) + 1;
        std::uint64_t wanted = capacity == 0 ? 32 : static_cast<std::uint64_t>(capacity) * 2;
        if (wanted > limit || wanted > SIZE_MAX / sizeof(T))
            return false;
        void *p = std::realloc(static_cast<void *>(items), static_cast<std::size_t>(wanted) * sizeof(T));
        if (!p)
            return false;
        items = static_cast<T *>(p);
        capacity = static_cast<std::uint32_t>(wanted);
        return true;
    }
};
