#pragma once

// Clocks and processor identification.

#include <cstdint>

namespace platform {

// Monotonic counter in nanoseconds, and its rate (10^9 per second).
std::uint64_t performanceCounter();
std::uint64_t performanceFrequency();

// The processor's time-stamp counter (the monotonic counter where there is none).
std::uint64_t timeStampCounter();

// Executes cpuid for leaf; false (all zero) where there is no such instruction
// or leaf.
bool cpuid(std::uint32_t leaf, std::uint32_t *eax, std::uint32_t *ebx, std::uint32_t *ecx,
           std::uint32_t *edx);

} // namespace platform
