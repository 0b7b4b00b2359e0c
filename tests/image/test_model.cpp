#include <gtest/gtest.h>

#include "image/image.h"

TEST(ImageModel, DefaultIsEmpty) {
    Image img;
    EXPECT_EQ(img.pixels, nullptr);
    EXPECT_EQ(img.width, 0);
    EXPECT_EQ(img.nMipMaps, 0);
    EXPECT_TRUE(img.ownsPixels);
}
