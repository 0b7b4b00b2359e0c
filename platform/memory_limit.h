#pragma once

// Runs under an address-space limit (ulimit -v). Each thread that mallocs
// gets an arena of its own that reserves 64 MB of address space, and the
// driver's rendering threads (llvmpipe's, one a core) would take most of a
// limit that way: under a limit the arenas are capped. A failed allocation
// of ours is said as "Cannot allocate memory", naming what was being made;
// a library that does not check its allocations (the driver) crashes
// instead, and under a limit that crash too ends the process with such a
// line and status 1, not a signal.

#include <cstdint>

namespace platform {

// The limit in bytes; 0 when there is none.
std::uint64_t addressSpaceLimit();

// First thing in main(), before any thread starts: under a limit, caps the
// arenas and takes the crash signals (SIGSEGV, SIGBUS, SIGABRT) to say what
// ran out.
void fitToAddressSpaceLimit();

// What the program is making now, named in that line: text that outlives
// the call ("the OpenGL context"), null for nothing in particular.
void setMaking(const char *what);
const char *making();

// The line for a failed allocation: "cannot make WHAT: Cannot allocate
// memory", with the limit when there is one.
void tellOutOfMemory(const char *what);

} // namespace platform
