// The index rule that ties a point's index to its column and row.
#include <gtest/gtest.h>

#include "model/face_model.h"

using namespace face_model;

// Points are numbered from the bottom row upwards and left to right, as (height - 1 - z) * width +
// y, with z counting rows from the top. The tests hold that rule to corners worked out by hand,
// then check that column and row lead back to the same index, and last the row padding and the
// size limits.
TEST(IndexRule, CornersOfTheLargestAndSmallestImages) {
    struct Case {
        int width, height, y, z, index;
    };
    const Case cases[] = {
        {130, 150, 0, 149, 0},                        // bottom-left is stored first
        {130, 150, 129, 149, 129},                    // bottom-right
        {130, 150, 129, 0, 19499},                    // top-right is stored last
        {130, 150, 0, 0, 19370},                      // top-left starts the last row
        {1, 1, 0, 0, 0},           {7, 5, 3, 1, 24},  // (5 - 1 - 1) * 7 + 3
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IndexOf(c.y, c.z, c.width, c.height), c.index);
        EXPECT_EQ(ColumnOf(c.index, c.width), c.y);
        EXPECT_EQ(RowOf(c.index, c.width, c.height), c.z);
    }
}

TEST(IndexRule, EveryIndexRoundTrips) {
    for (int width : {1, 7, 101, 130})
        for (int height : {1, 5, 150})
            for (int i = 0; i < width * height; ++i)
                ASSERT_EQ(IndexOf(ColumnOf(i, width), RowOf(i, width, height), width, height), i);
}

TEST(IndexRule, RowPadMakesRowsAMultipleOfFourBytes) {
    // 100 to 103 need each possible pad once: 300 + 0, 303 + 1, 306 + 2 and 309 + 3 bytes.
    for (unsigned width : {0u, 1u, 7u, 8u, 100u, 101u, 102u, 103u, 130u}) {
        const int pad = RowPadOf(width);
        EXPECT_EQ((3 * width + pad) % 4, 0u) << width;
        // Divisibility alone would also accept 4 needless bytes on a width of 100.
        EXPECT_LT(pad, 4);
    }
    EXPECT_EQ(kMaxWidth * kMaxHeight, 19500);
    EXPECT_LE(kMaxWidth * kMaxHeight, kMaxPoints);
}
