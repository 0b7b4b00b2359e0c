/*
 * Checks how GrowableArray grows, empties and changes hands. The tests read its count, capacity
 * and items directly, so they pin down the storage as well as the contents. Adding returns the new
 * item's index, and code that relies on the sizes 32, 64 and 128 is covered by the growth test.
 */
#include "foundation/growable_array.h"

#include <gtest/gtest.h>

namespace {

struct Record {
    int id;
    float value[3];
};

TEST(GrowableArray, StartsEmptyAndDoubles) {
    GrowableArray<Record> a;
    EXPECT_EQ(a.capacity, 0u);
    EXPECT_EQ(a.count, 0u);
    EXPECT_EQ(a.items, nullptr);

    EXPECT_EQ(a.add(Record{0, {0, 0, 0}}), 0);
    EXPECT_EQ(a.capacity, 32u);
    for (int i = 1; i < 32; i++)
        EXPECT_EQ(a.add(Record{i, {float(i), 0, 0}}), i);
    EXPECT_EQ(a.capacity, 32u);
    // The 33rd item is the first that does not fit, and the earlier 32 must survive the growth.
    EXPECT_EQ(a.add(Record{32, {32, 0, 0}}), 32);
    EXPECT_EQ(a.capacity, 64u);
    EXPECT_EQ(a.count, 33u);
    for (int i = 0; i < 33; i++) {
        EXPECT_EQ(a[i].id, i);
        EXPECT_EQ(a.items[i].value[0], float(i));
    }
    for (int i = 33; i < 65; i++)
        a.add(Record{i, {0, 0, 0}});
    EXPECT_EQ(a.capacity, 128u);
}

TEST(GrowableArray, ClearKeepsStorage) {
    GrowableArray<int> a;
    // 40 items exceed 32, so the capacity is 64 and must remain so after clearing.
    for (int i = 0; i < 40; i++)
        a.add(i);
    int *storage = a.items;
    a.clear();
    EXPECT_EQ(a.count, 0u);
    EXPECT_EQ(a.capacity, 64u);
    EXPECT_EQ(a.items, storage);
    EXPECT_EQ(a.add(7), 0);
    EXPECT_EQ(a[0], 7);
}

// Tables embedded in bigger records start out empty without any set-up.
TEST(GrowableArray, EmbeddedArrayStartsEmpty) {
    struct Holder {
        int tag;
        GrowableArray<Record> list;
    };
    static Holder holder; // zero-initialised storage
    EXPECT_EQ(holder.list.count, 0u);
    EXPECT_EQ(holder.list.capacity, 0u);
    EXPECT_EQ(holder.list.items, nullptr);
    EXPECT_EQ(holder.list.add(Record{1, {2, 3, 4}}), 0);
    EXPECT_EQ(holder.list[0].value[2], 4.0f);
}

TEST(GrowableArray, MoveHandsOverTheStorage) {
    GrowableArray<int> a;
    a.add(5);
    GrowableArray<int> b(static_cast<GrowableArray<int> &&>(a));
    // The source must let go, or both arrays would hold the same storage.
    EXPECT_EQ(a.items, nullptr);
    EXPECT_EQ(a.count, 0u);
    EXPECT_EQ(b.count, 1u);
    EXPECT_EQ(b[0], 5);
}

} // namespace
