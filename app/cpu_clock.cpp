/*
 * Reads the processor's description and turns cycle counts into time. IdentifyCpu fills a record
 * that DescribeCpu later formats together with a frequency. MeasureCpuFrequency and
 * ReadCycleCounter read the same counter, so cyclesToSeconds can divide a difference of readings
 * by the measured rate.
 */
#include "app/cpu_clock.h"

#include <cstring>

#include "platform/clock.h"
#include "foundation/string.h"

CpuRecord cpuRecord;

namespace {

void storeRegisters(char *out, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                    std::uint32_t d) {
    std::memcpy(out, &a, 4);
    std::memcpy(out + 4, &b, 4);
    std::memcpy(out + 8, &c, 4);
    std::memcpy(out + 12, &d, 4);
}

} // namespace

// Returns early where the processor reports no further leaves; the brand is then left empty, which
// DescribeCpu takes as unknown.
void IdentifyCpu(CpuRecord &record, CpuidFunction cpuid) {
    record.vendor[0] = 0;
    record.brand[0] = 0;
    std::uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
    cpuid(0, eax, ebx, ecx, edx);
    // Leaf 0 spreads the name over EBX, EDX, ECX in that order: "Genu", "ineI", "ntel".
    std::memcpy(record.vendor, &ebx, 4);
    std::memcpy(record.vendor + 4, &edx, 4);
    std::memcpy(record.vendor + 8, &ecx, 4);
    record.vendor[12] = 0;
    if (eax < 1)
        return;

    cpuid(0x80000000u, eax, ebx, ecx, edx);
    const std::uint32_t highest = eax;
    if (highest < 0x80000002u)
        return;
    // Three leaves of 16 bytes fill 48 characters, and the last terminator lands on brand[48], the
    // end of the array. Terminating after each leaf keeps the text valid if highest stops the loop
    // sooner.
    for (std::uint32_t leaf = 0x80000002u; leaf <= 0x80000004u && leaf <= highest; leaf++) {
        const int offset = static_cast<int>(leaf - 0x80000002u) * 16;
        cpuid(leaf, eax, ebx, ecx, edx);
        storeRegisters(record.brand + offset, eax, ebx, ecx, edx);
        record.brand[offset + 16] = 0;
    }
}

void IdentifyCpu() { IdentifyCpu(cpuRecord, Cpuid); }

std::uint64_t scaleCycles(std::uint64_t cycles, std::uint64_t frequency, std::uint64_t elapsed) {
    if (elapsed == 0)
        elapsed = 1;
    // 128 bits hold any product of two 64-bit values. With 3,000,000 cycles, a frequency of
    // 1,000,000,000 and 1,000,000 elapsed, the result is 3,000,000,000; one too big for 64 bits is
    // capped.
    unsigned __int128 product = static_cast<unsigned __int128>(cycles) * frequency;
    unsigned __int128 result = product / elapsed;
    return result > UINT64_MAX ? UINT64_MAX : static_cast<std::uint64_t>(result);
}

float cyclesToSeconds(std::uint64_t previous, std::uint64_t current, std::uint64_t frequency) {
    // Signed, so a counter that steps back from 1000 to 900 gives -100 cycles and not a huge
    // positive span.
    const auto delta = static_cast<std::int64_t>(current - previous);
    const auto rate = static_cast<std::int64_t>(frequency);
    if (rate == 0)
        return 0.0f;
    return static_cast<float>(static_cast<long double>(delta) / static_cast<long double>(rate));
}

void DescribeCpu(const CpuRecord &record, std::uint64_t frequency, String &answer) {
    answer.append(record.vendor);
    if (record.brand[0] != 0) {
        answer.append(", ");
        answer.append(record.brand);
    }
    // Rounds to the nearest MHz: 2,999,600,000 gives 3000. The cap below keeps the value within an
    // int.
    const std::uint64_t mhz = (frequency + 500000u) / 1000000u;
    format(answer, ", %dMHz", static_cast<int>(mhz > 2147483647u ? 2147483647u : mhz));
}

void Cpuid(std::uint32_t leaf, std::uint32_t &eax, std::uint32_t &ebx, std::uint32_t &ecx,
           std::uint32_t &edx) {
    platform::cpuid(leaf, &eax, &ebx, &ecx, &edx);
}

std::uint64_t ReadCycleCounter() { return platform::timeStampCounter(); }

std::uint64_t MeasureCpuFrequency() {
    const std::uint64_t frequency = platform::performanceFrequency();
    // Both clocks are read in the same order before and after the loop, so the two spans cover
    // nearly the same time.
    const std::uint64_t t0 = platform::performanceCounter();
    const std::uint64_t c0 = platform::timeStampCounter();
    // volatile: each iteration reads and writes the counter in memory, so
    // the loop cannot be folded away.
    for (volatile std::uint32_t i = 0; i < 1000000u; i = i + 1) {
    }
    const std::uint64_t t1 = platform::performanceCounter();
    const std::uint64_t c1 = platform::timeStampCounter();
    const std::uint64_t rate = scaleCycles(c1 - c0, frequency, t1 - t0);
    // A rate of 0 would make cyclesToSeconds report no time passing at all.
    return rate == 0 ? 1 : rate;
}
