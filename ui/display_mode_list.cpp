/*
 * Keeps a sorted, filterable list of display modes and picks from it the one nearest to a request.
 * The constructors store each platform record and a matching entry, then sort the entries by pixel
 * count. The Keep methods only remove entries; the records stay in place, and each entry's
 * recordIndex leads back to its own. Searches return an index into the current entries, so an
 * index found before filtering may name another mode afterwards.
 */
#include "ui/display_mode_list.h"

namespace {

std::int64_t pixelCount(const DisplayModeEntry &e) {
    // Widened before multiplying, so large sides do not overflow 32 bits.
    return static_cast<std::int64_t>(e.width) * e.height;
}

std::uint64_t absDiff(std::int32_t a, std::int32_t b) {
    // The subtraction is done in 64 bits because the difference of two 32-bit values may not fit
    // in 32.
    const std::int64_t d = static_cast<std::int64_t>(a) - b;
    return static_cast<std::uint64_t>(d < 0 ? -d : d);
}

bool inRange(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v >= lo && v <= hi; }

} // namespace

DisplayModeList::DisplayModeList() {
    platform::DisplayModeRecord record;
    // The platform numbers its modes from 0, and the first failing index ends the list.
    for (int i = 0; platform::enumDisplayMode(i, &record); i++)
        addRecord(record);
    sortByPixelCount();
}

DisplayModeList::DisplayModeList(const platform::DisplayModeRecord *modes, int count) {
    for (int i = 0; i < count; i++)
        addRecord(modes[i]);
    sortByPixelCount();
}

void DisplayModeList::addRecord(const platform::DisplayModeRecord &record) {
    const std::int32_t index = records.add(record);
    // A record that could not be stored gets no entry, so every entry points at a real record.
    if (index < 0)
        return;
    DisplayModeEntry entry = {record.width, record.height, record.bitsPerPixel,
                              record.refreshRate, index};
    entries.add(entry);
}

void DisplayModeList::sortByPixelCount() {
    // Bubble sort keeps equal pixel counts in enumeration order.
    bool swapped = true;
    while (swapped && entries.count > 1) {
        swapped = false;
        for (std::uint32_t i = 0; i + 1 < entries.count; i++) {
            // Only a strictly larger count swaps; swapping equal ones would also keep the loop
            // from ending.
            if (pixelCount(entries[i]) > pixelCount(entries[i + 1])) {
                DisplayModeEntry t = entries[i];
                entries[i] = entries[i + 1];
                entries[i + 1] = t;
                swapped = true;
            }
        }
    }
}

// Closes the gap by shifting the later entries down, which preserves the sort order. index must be
// below entries.count.
void DisplayModeList::removeEntry(std::uint32_t index) {
    for (std::uint32_t i = index; i + 1 < entries.count; i++)
        entries[i] = entries[i + 1];
    entries.count--;
}

void DisplayModeList::KeepRange(std::int32_t minWidth, std::int32_t minHeight,
                                std::int32_t minBits, std::int32_t maxWidth,
                                std::int32_t maxHeight, std::int32_t maxBits,
                                std::int32_t minRefresh, std::int32_t maxRefresh) {
    std::uint32_t i = 0;
    // i advances only past an entry that is kept; after a removal the next entry already sits at
    // i. All bounds are inclusive.
    while (i < entries.count) {
        const DisplayModeEntry &e = entries[i];
        if (inRange(e.width, minWidth, maxWidth) && inRange(e.height, minHeight, maxHeight) &&
            inRange(e.bitsPerPixel, minBits, maxBits) &&
            inRange(e.refreshRate, minRefresh, maxRefresh))
            i++;
        else
            removeEntry(i);
    }
}

// Handles one run of neighbouring entries of equal width and height at a time and keeps a single
// refresh rate in each. Entries with the chosen rate but different colour depths all stay.
void DisplayModeList::KeepNearestRefresh(std::int32_t preferred) {
    std::uint32_t first = 0;
    while (first < entries.count) {
        std::uint32_t end = first + 1;
        while (end < entries.count && entries[end].width == entries[first].width &&
               entries[end].height == entries[first].height)
            end++;

        std::int32_t chosen = entries[first].refreshRate;
        for (std::uint32_t i = first + 1; i < end; i++) {
            // On a tie the earlier entry wins: with rates 60, 75 and 85 and 80 preferred, 75 and
            // 85 are both 5 away and 75 is chosen.
            if (absDiff(entries[i].refreshRate, preferred) < absDiff(chosen, preferred))
                chosen = entries[i].refreshRate;
        }
        // Walk back so removals do not shift entries still to be looked at.
        std::uint32_t kept = end - first;
        for (std::uint32_t i = end; i-- > first;) {
            if (entries[i].refreshRate != chosen) {
                removeEntry(i);
                kept--;
            }
        }
        // The kept entries have closed up from first, so the next run begins right after them.
        first += kept;
    }
}

// Weighs depth over size and size over refresh rate. For 800 x 600 at 32 bits, a 1024 x 768 mode
// of that depth scores 256 * (224 + 168) = 100352, while an 800 x 600 mode at 16 bits scores 16 *
// 65536 = 1048576 and loses.
std::uint64_t displayModeDistance(const DisplayModeEntry &entry, std::int32_t width,
                                  std::int32_t height, std::int32_t bits, std::int32_t refresh) {
    // 64-bit so that absurd requests cannot wrap round onto a small distance.
    return 65536u * absDiff(entry.bitsPerPixel, bits) +
           256u * (absDiff(entry.width, width) + absDiff(entry.height, height)) +
           absDiff(entry.refreshRate, refresh);
}

// Returns -1 for an empty list; equal distances go to the earlier entry, the one with no more
// pixels.
int DisplayModeList::FindClosestMode(std::int32_t width, std::int32_t height, std::int32_t bits,
                                     std::int32_t refresh) const {
    int best = -1;
    std::uint64_t bestDistance = 0;
    for (std::uint32_t i = 0; i < entries.count; i++) {
        const std::uint64_t d = displayModeDistance(entries[i], width, height, bits, refresh);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

// Tells which entry matches the mode in effect, without changing the display. If the platform
// keeps the desktop mode, the desktop's size replaces the requested one, while depth and refresh
// rate still come from the request.
int DisplayModeList::ModeInUse(std::int32_t width, std::int32_t height, std::int32_t bits,
                               std::int32_t refresh) const {
    platform::DisplayModeRecord desktop{};
    if (platform::displayKeepsDesktopMode() && platform::desktopDisplayMode(&desktop)) {
        const int index = FindClosestMode(desktop.width, desktop.height, bits, refresh);
        // The closest entry may still differ in size, for instance after filtering, so only an
        // exact match counts here; otherwise the request itself is searched for.
        if (index >= 0 && entries[static_cast<std::uint32_t>(index)].width == desktop.width &&
            entries[static_cast<std::uint32_t>(index)].height == desktop.height)
            return index;
    }
    return FindClosestMode(width, height, bits, refresh);
}

bool DisplayModeList::SetClosestMode(std::int32_t width, std::int32_t height, std::int32_t bits,
                                     std::int32_t refresh) {
    const int index = FindClosestMode(width, height, bits, refresh);
    return index >= 0 && SetMode(index);
}

bool DisplayModeList::SetMode(int index) {
    // The sign is tested first, because the cast would turn a negative index into a large unsigned
    // number.
    if (index < 0 || static_cast<std::uint32_t>(index) >= entries.count)
        return false;
    // Sorting and filtering move entries, so the record is found through the stored index, not the
    // entry's position.
    const std::int32_t record = entries[static_cast<std::uint32_t>(index)].recordIndex;
    return platform::changeDisplayMode(records[static_cast<std::uint32_t>(record)]);
}

bool DisplayModeList::RestoreDesktopMode() { return platform::restoreDesktopMode(); }
