#include <gtest/gtest.h>

#include <cstring>

#include "app/cpu_clock.h"
#include "foundation/string.h"

namespace {

// A scripted processor: highest basic and extended leaves, vendor and brand.
struct FakeCpu {
    std::uint32_t highestBasic = 13;
    std::uint32_t highestExtended = 0x80000008u;
    char vendor[13] = "GenuineIntel";
    char brand[49] = "Test(R) CPU 1234 @ 2.80GHz and some more text!!!";
    int calls = 0;
};
FakeCpu fake;

void fakeCpuid(std::uint32_t leaf, std::uint32_t &a, std::uint32_t &b, std::uint32_t &c,
               std::uint32_t &d) {
    fake.calls++;
    a = b = c = d = 0;
    if (leaf == 0) {
        a = fake.highestBasic;
        std::memcpy(&b, fake.vendor, 4);
        std::memcpy(&d, fake.vendor + 4, 4);
        std::memcpy(&c, fake.vendor + 8, 4);
    } else if (leaf == 0x80000000u) {
        a = fake.highestExtended;
    } else if (leaf >= 0x80000002u && leaf <= 0x80000004u) {
        const char *p = fake.brand + (leaf - 0x80000002u) * 16;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + 4, 4);
        std::memcpy(&c, p + 8, 4);
        std::memcpy(&d, p + 12, 4);
    }
}

CpuRecord identify() {
    CpuRecord r;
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
        EXPECT_EQ(static_cast<int>(std::strlen(r.brand)), c.brandLength) << std::hex << c.extended;
        EXPECT_EQ(std::strncmp(r.brand, fake.brand, c.brandLength), 0);
    }
}

TEST(CpuIdentify, RealProcessorHasVendor) {
    CpuRecord r;
    IdentifyCpu(r, Cpuid);
    EXPECT_LE(std::strlen(r.vendor), 12u);
    EXPECT_LE(std::strlen(r.brand), 48u);
}

TEST(CpuDescribe, Answer) {
    CpuRecord r;
    std::strcpy(r.vendor, "AuthenticAMD");
    r.brand[0] = 0;
    String a;
    DescribeCpu(r, 2800000000ull, a);
    EXPECT_STREQ(a.str, "AuthenticAMD, 2800MHz");

    std::strcpy(r.brand, "Fast one");
    String b;
    DescribeCpu(r, 3000000000ull, b);
    EXPECT_STREQ(b.str, "AuthenticAMD, Fast one, 3000MHz");

    String c;
    DescribeCpu(r, 2999499999ull, c);
    EXPECT_STREQ(c.str, "AuthenticAMD, Fast one, 2999MHz");
}

TEST(CpuClock, ScaleKeepsTheWholeProduct) {
    // 3 GHz measured over 5 ms of a nanosecond clock: the product overflows 64 bits.
    EXPECT_EQ(scaleCycles(15000000ull, 1000000000ull, 5000000ull), 3000000000ull);
    EXPECT_EQ(scaleCycles(30000000000ull, 1000000000ull, 10000000000ull), 3000000000ull);
    EXPECT_EQ(scaleCycles(100, 10, 0), 1000u);
}

TEST(CpuClock, FrameTimeFromCycles) {
    EXPECT_FLOAT_EQ(cyclesToSeconds(1000, 4000, 3000), 1.0f);
    EXPECT_FLOAT_EQ(cyclesToSeconds(4000, 1000, 3000), -1.0f);
    EXPECT_EQ(cyclesToSeconds(0, 1000, 0), 0.0f);
}

TEST(CpuClock, MeasuredRateIsPlausible) {
    const std::uint64_t f = MeasureCpuFrequency();
    EXPECT_GT(f, 0u);
    const std::uint64_t c0 = ReadCycleCounter();
    const std::uint64_t c1 = ReadCycleCounter();
    EXPECT_GE(c1, c0);
}
