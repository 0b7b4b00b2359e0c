#pragma once

#include <cstdint>

#include "platform/display_modes.h"
#include "foundation/growable_array.h"

// One usable full-screen mode, with the index of the platform record it came
// from (records are never removed, so the index stays valid).
struct DisplayModeEntry {
    std::int32_t width;
    std::int32_t height;
    std::int32_t bitsPerPixel;
    std::int32_t refreshRate;
    std::int32_t recordIndex;
};

// The primary display's modes, sorted by pixel count, trimmed to what the
// program offers, and the switch into one of them or back to the desktop.
class DisplayModeList {
public:
    GrowableArray<DisplayModeEntry> entries;
    GrowableArray<platform::DisplayModeRecord> records;

    // Enumerates the primary display's modes and sorts them.
    DisplayModeList();
    // The same from a given set of records, in the given order.
    DisplayModeList(const platform::DisplayModeRecord *modes, int count);

    int getCount() const { return static_cast<int>(entries.count); }
    const DisplayModeEntry &getEntry(int index) const { return entries[static_cast<std::uint32_t>(index)]; }

    // Drops every entry with a value outside its closed range.
    void KeepRange(std::int32_t minWidth, std::int32_t minHeight, std::int32_t minBits,
                   std::int32_t maxWidth, std::int32_t maxHeight, std::int32_t maxBits,
                   std::int32_t minRefresh, std::int32_t maxRefresh);
    // Per resolution, keeps only the refresh rate nearest the preferred one;
    // the earliest of equally near rates wins.
    void KeepNearestRefresh(std::int32_t preferred);

    // Index of the first entry nearest the request, -1 for an empty list.
    int FindClosestMode(std::int32_t width, std::int32_t height, std::int32_t bits,
                        std::int32_t refresh) const;
    // The entry full screen would use for a request: the closest, or, on a
    // display that keeps full-screen windows at its desktop's size, the
    // desktop's own. -1 when the list is empty.
    int ModeInUse(std::int32_t width, std::int32_t height, std::int32_t bits,
                  std::int32_t refresh) const;
    bool SetClosestMode(std::int32_t width, std::int32_t height, std::int32_t bits,
                        std::int32_t refresh);
    bool SetMode(int index);
    bool RestoreDesktopMode();

private:
    void addRecord(const platform::DisplayModeRecord &record);
    void sortByPixelCount();
    void removeEntry(std::uint32_t index);
};

// The distance SetClosestMode minimises: colour depth first, then
// resolution, the refresh rate only breaking ties.
std::uint64_t displayModeDistance(const DisplayModeEntry &entry, std::int32_t width,
                                  std::int32_t height, std::int32_t bits, std::int32_t refresh);
