#pragma once

#include <cstdint>

class String;

// What the processor says about itself, filled once at start-up and read by
// the console's "cpu" command. Both texts start empty.
struct CpuRecord {
    char vendor[13];
    char brand[49];
};

extern CpuRecord cpuRecord;

// Runs the cpuid instruction (or the platform's stand-in) for one leaf.
using CpuidFunction = void (*)(std::uint32_t leaf, std::uint32_t &eax, std::uint32_t &ebx,
                               std::uint32_t &ecx, std::uint32_t &edx);

void Cpuid(std::uint32_t leaf, std::uint32_t &eax, std::uint32_t &ebx, std::uint32_t &ecx,
           std::uint32_t &edx);

// Vendor from leaf 0, brand from the extended leaves where they exist.
void IdentifyCpu(CpuRecord &record, CpuidFunction cpuid);
void IdentifyCpu();

// Cycle-counter ticks per second, measured against the monotonic clock over
// a short busy loop. Never 0.
std::uint64_t MeasureCpuFrequency();

// The frame clock's one reading per frame.
std::uint64_t ReadCycleCounter();

// cycles * frequency / elapsed without losing the high bits of the product;
// an elapsed time of 0 counts as one tick.
std::uint64_t scaleCycles(std::uint64_t cycles, std::uint64_t frequency, std::uint64_t elapsed);

// Seconds between two cycle readings; 0 when the rate is unknown.
float cyclesToSeconds(std::uint64_t previous, std::uint64_t current, std::uint64_t frequency);

// The "cpu" answer: vendor, then ", brand" when known, then ", <n>MHz".
void DescribeCpu(const CpuRecord &record, std::uint64_t frequency, String &answer);
