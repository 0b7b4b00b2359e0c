#include "platform/clock.h"

#include <ctime>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define PLATFORM_HAS_X86 1
#endif

namespace platform {

std::uint64_t performanceCounter() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000ull +
           static_cast<std::uint64_t>(now.tv_nsec);
}

std::uint64_t performanceFrequency() {
    return 1000000000ull;
}

std::uint64_t timeStampCounter() {
#ifdef PLATFORM_HAS_X86
    return __rdtsc();
#else
    return performanceCounter();
#endif
}

bool cpuid(std::uint32_t leaf, std::uint32_t *eax, std::uint32_t *ebx, std::uint32_t *ecx,
           std::uint32_t *edx) {
    unsigned a = 0, b = 0, c = 0, d = 0;
    bool ok = false;
#ifdef PLATFORM_HAS_X86
    // __get_cpuid refuses leaves above the highest of their range, which the
    // raw instruction would answer with the highest leaf's data.
    ok = __get_cpuid(leaf, &a, &b, &c, &d) != 0;
#else
    (void)leaf;
#endif
    if (!ok) a = b = c = d = 0;
    *eax = a;
    *ebx = b;
    *ecx = c;
    *edx = d;
    return ok;
}

} // namespace platform
