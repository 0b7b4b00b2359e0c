#pragma once

// The loader's tables: which extensions are tested, in which order, and what
// each one fetches. Internal to the loader and its tests.

#include "render/gl_extensions.h"

struct EntryPoint {
    const char *name;
    void (*store)(void *address); // writes the typed pointer of that name
};

struct ExtensionRecord {
    const char *name;
    bool *flag;                // never null
    const EntryPoint *entries; // null when the extension adds no entry points
    int entryCount;
    // A rule that reaches beyond this one extension, run right after it was
    // tested and its own entry points were fetched; may be null.
    void (*afterTest)(ProcAddressLookup getProcAddress);
};

extern const ExtensionRecord glExtensionTable[];
extern const int glExtensionCount;
extern const ExtensionRecord wglExtensionTable[];
extern const int wglExtensionCount;

// Asks the lookup for each entry point by its own name and stores the answer,
// null included.
void fetchEntryPoints(const EntryPoint *entries, int count, ProcAddressLookup getProcAddress);
