/*
 * Checks how the processor is identified and described, and how cycle counts become frequencies
 * and times. The scripted tests reset the global fake, set its leaf limits where needed, and call
 * identify(), which passes fakeCpuid to IdentifyCpu in place of the real instruction. Two other
 * tests use the hardware itself: one compares the record with /proc/cpuinfo, the other compares
 * the quick frequency measurement with the steady clock. The rest feed fixed numbers to the text
 * and the arithmetic.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "app/cpu_clock.h"
#include "foundation/string.h"

namespace {

// A scripted processor: highest basic and extended leaves, vendor and brand.
struct FakeCpu {
    std::uint32_t highestBasic = 13;
    std::uint32_t highestExtended = 0x80000008u;
    char vendor[13] = "GenuineIntel";
    // Exactly 48 characters, which fills the three brand leaves of 16 bytes. The registers then
    // carry no terminator, so IdentifyCpu has to add its own.
    char brand[49] = "Test(R) CPU 1234 @ 2.80GHz and some more text!!!";
    int calls = 0;
};
// Shared state: fakeCpuid has no parameter for it, so a test assigns a fresh FakeCpu before
// identify() to drop the limits an earlier case set.
FakeCpu fake;

void fakeCpuid(std::uint32_t leaf, std::uint32_t &a, std::uint32_t &b, std::uint32_t &c,
               std::uint32_t &d) {
    fake.calls++;
    // A leaf the script does not know answers with zeros.
    a = b = c = d = 0;
    if (leaf == 0) {
        a = fake.highestBasic;
        // The vendor comes in the order b, d, c: "Genu", "ineI", "ntel".
        std::memcpy(&b, fake.vendor, 4);
        std::memcpy(&d, fake.vendor + 4, 4);
        std::memcpy(&c, fake.vendor + 8, 4);
    } else if (leaf == 0x80000000u) {
        a = fake.highestExtended;
    } else if (leaf >= 0x80000002u && leaf <= 0x80000004u) {
        // Leaf 0x80000003 starts at offset 16 and so delivers characters 16 to 31.
        const char *p = fake.brand + (leaf - 0x80000002u) * 16;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + 4, 4);
        std::memcpy(&c, p + 8, 4);
        std::memcpy(&d, p + 12, 4);
    }
}

CpuRecord identify() {
    CpuRecord r;
    // Filled with 'x' so that a missing terminator or an unwritten field shows up instead of
    // passing because the memory happened to be zero.
    std::memset(&r, 'x', sizeof r);
    IdentifyCpu(r, fakeCpuid);
    return r;
}

} // namespace

TEST(CpuIdentify, VendorAndFullBrand) {
    fake = FakeCpu();
    CpuRecord r = identify();
    EXPECT_STREQ(r.vendor, "GenuineIntel");
    EXPECT_STREQ(r.brand, fake.brand);
}

TEST(CpuIdentify, LeavesLimitTheBrand) {
    struct Case {
        std::uint32_t basic, extended;
        int brandLength;
    } cases[] = {
        {0, 0x80000008u, 0},  // no basic leaves past 0: vendor only
        {13, 0x80000001u, 0}, // no brand leaves
        {13, 0x80000002u, 16},
        {13, 0x80000003u, 32},
        {13, 0x80000004u, 48},
        {13, 0x7fffffffu, 0}, // compared unsigned
    };
    for (const Case &c : cases) {
        fake = FakeCpu();
        fake.highestBasic = c.basic;
        fake.highestExtended = c.extended;
        CpuRecord r = identify();
        EXPECT_STREQ(r.vendor, "GenuineIntel");
        // Each brand leaf within the limit adds 16 characters: 0x80000003 admits two, hence 32.
        EXPECT_EQ(static_cast<int>(std::strlen(r.brand)), c.brandLength) << std::hex << c.extended;
        EXPECT_EQ(std::strncmp(r.brand, fake.brand, c.brandLength), 0);
    }
}

namespace {

// The value of the first "key : value" line of /proc/cpuinfo for key, with
// the spaces round it taken off; empty when there is none.
std::string cpuinfoValue(const std::string &key) {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);) {
        const std::size_t colon = line.find(':');
        // The key is matched as a prefix of the line, so "model" would also find a "model name"
        // line; pass enough of the key to tell it apart.
        if (colon == std::string::npos || line.compare(0, key.size(), key) != 0) continue;
        const std::size_t start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return std::string();
}

// Drops padding spaces at both ends: "  a b " has start 2 and end 4, which gives the three
// characters "a b". Blank text gives an empty string.
std::string trimmed(const char *text) {
    std::string s(text);
    const std::size_t start = s.find_first_not_of(' ');
    const std::size_t end = s.find_last_not_of(' ');
    return start == std::string::npos ? std::string() : s.substr(start, end - start + 1);
}

} // namespace

// The processor this runs on, as the kernel names it.
TEST(CpuIdentify, RealProcessorAsTheKernelNamesIt) {
    CpuRecord r;
    std::memset(&r, 'x', sizeof r);
    IdentifyCpu(r, Cpuid);
    // Both terminators are asserted first, because the string conversions below would otherwise
    // read past the fields.
    ASSERT_NE(std::memchr(r.vendor, 0, sizeof r.vendor), nullptr) << "vendor not terminated";
    ASSERT_NE(std::memchr(r.brand, 0, sizeof r.brand), nullptr) << "brand not terminated";
    const std::string vendor = cpuinfoValue("vendor_id"), model = cpuinfoValue("model name");
    if (vendor.empty())
        GTEST_SKIP() << "no vendor_id in /proc/cpuinfo on this processor";
    EXPECT_EQ(std::string(r.vendor), vendor);
    if (!model.empty() && r.brand[0] != 0) {
        EXPECT_EQ(trimmed(r.brand), model);
    }
}

TEST(CpuDescribe, Answer) {
    CpuRecord r;
    std::strcpy(r.vendor, "AuthenticAMD");
    // With an empty brand the answer must leave out its comma as well.
    r.brand[0] = 0;
    String a;
    DescribeCpu(r, 2800000000ull, a);
    EXPECT_STREQ(a.str, "AuthenticAMD, 2800MHz");

    std::strcpy(r.brand, "Fast one");
    String b;
    DescribeCpu(r, 3000000000ull, b);
    EXPECT_STREQ(b.str, "AuthenticAMD, Fast one, 3000MHz");

    String c;
    // One hertz below 2999.5 MHz, so the figure must not step up to 3000.
    DescribeCpu(r, 2999499999ull, c);
    EXPECT_STREQ(c.str, "AuthenticAMD, Fast one, 2999MHz");
}

TEST(CpuClock, ScaleKeepsTheWholeProduct) {
    // 3 GHz measured over 5 ms of a nanosecond clock: the product overflows 64 bits.
    EXPECT_EQ(scaleCycles(15000000ull, 1000000000ull, 5000000ull), 3000000000ull);
    // The product here is 3e19, above the 1.8e19 that 64 bits hold, yet the quotient fits.
    EXPECT_EQ(scaleCycles(30000000000ull, 1000000000ull, 10000000000ull), 3000000000ull);
    // A zero interval counts as 1 instead of dividing by zero: 100 * 10 / 1.
    EXPECT_EQ(scaleCycles(100, 10, 0), 1000u);
}

TEST(CpuClock, FrameTimeFromCycles) {
    EXPECT_FLOAT_EQ(cyclesToSeconds(1000, 4000, 3000), 1.0f);
    // An end before the start must give a negative time, not the huge value of an unsigned
    // difference.
    EXPECT_FLOAT_EQ(cyclesToSeconds(4000, 1000, 3000), -1.0f);
    EXPECT_EQ(cyclesToSeconds(0, 1000, 0), 0.0f);
}

// The quick measurement agrees with the counter's rate over a tenth of a
// second of the steady clock, and is a processor's rate at all.
TEST(CpuClock, MeasuredRateIsPlausible) {
    const std::uint64_t f = MeasureCpuFrequency();
    const auto t0 = std::chrono::steady_clock::now();
    const std::uint64_t c0 = ReadCycleCounter();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::uint64_t c1 = ReadCycleCounter();
    const auto t1 = std::chrono::steady_clock::now();
    // Also keeps the unsigned subtraction below from wrapping and the reference from being zero.
    ASSERT_GT(c1, c0);
    const double reference = static_cast<double>(c1 - c0) / std::chrono::duration<double>(t1 - t0).count();
    EXPECT_GT(static_cast<double>(f), 100e6);
    EXPECT_LT(static_cast<double>(f), 20e9);
    EXPECT_NEAR(static_cast<double>(f) / reference, 1.0, 0.2) << f << " against " << reference;
}
