// Where the face comes from in a photograph and how large it is.
#include <gtest/gtest.h>

#include "photo/face_geometry.h"

namespace fg = face_geometry;

// The expected frames pin the rounding: sizes are cut down to whole pixels but never below 1, and
// an odd leftover puts the smaller half before the frame. For 3000 x 4000 the height is 3461, and
// (4000 - 3461) / 2 = 269.5 gives y = 269.
TEST(FaceGeometry, CentredFrameIsTheLargest13To15FrameInTheMiddle) {
    const struct {
        PixelSize picture;
        PixelRect frame;
    } cases[] = {
        {{4000, 3000}, {700, 0, 2600, 3000}},  // 3000 x 13 / 15 = 2600
        {{3000, 4000}, {0, 269, 3000, 3461}},  // 3000 x 15 / 13 = 3461.5
        {{130, 150}, {0, 0, 130, 150}},
        {{100, 100}, {7, 0, 86, 100}},  // 86.7 wide fits as 86
        {{1, 1}, {0, 0, 1, 1}},
        {{1, 500}, {0, 249, 1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fg::CentredFrame(c.picture), c.frame)
            << c.picture.width << "x" << c.picture.height;
    }
}

// One factor, the smaller of 130 / width and 150 / height, scales both sides. Without enlarging it
// stops at 1, so 65 x 75 is kept; with it, 13 x 15 grows tenfold.
TEST(FaceGeometry, FaceSizeKeepsTheCropsProportionsAndEnlargesOnlyWhenAsked) {
    const struct {
        PixelSize crop;
        bool enlarge;
        PixelSize face;
    } cases[] = {
        {{2600, 3000}, false, {130, 150}},
        {{3000, 3000}, false, {130, 130}},  // width limits: 130 / 3000
        {{1000, 3000}, false, {50, 150}},   // height limits: 150 / 3000
        {{300, 10}, false, {130, 4}},       // 10 x 130 / 300 = 4.3
        {{65, 75}, false, {65, 75}},        // smaller: kept
        {{65, 75}, true, {130, 150}},
        {{13, 15}, true, {130, 150}},
        {{1, 1}, false, {1, 1}},
        {{100000, 1}, false, {130, 1}},  // never below one pixel
    };
    for (const auto& c : cases) {
        const PixelSize face = fg::FaceSizeFor(c.crop, c.enlarge);
        EXPECT_EQ(face, c.face) << c.crop.width << "x" << c.crop.height << " gave " << face.width
                                << "x" << face.height;
    }
}

TEST(FaceGeometry, CropsAndSizesOutsideTheLimitsAreRefused) {
    const PixelSize picture{400, 300};
    EXPECT_TRUE(fg::CropFits({0, 0, 400, 300}, picture));
    // A crop may touch the far edges: 399 + 1 = 400 and 299 + 1 = 300.
    EXPECT_TRUE(fg::CropFits({399, 299, 1, 1}, picture));
    // Each crop breaks one limit, 391 + 10 by a single pixel. In the last, x + width exceeds the
    // largest 32-bit int, so a plain int sum would overflow instead of comparing as too large.
    for (const PixelRect crop :
         {PixelRect{0, 0, 0, 10}, PixelRect{0, 0, 10, 0}, PixelRect{-1, 0, 10, 10},
          PixelRect{0, -1, 10, 10}, PixelRect{391, 0, 10, 10}, PixelRect{0, 291, 10, 10},
          PixelRect{2147483600, 0, 100, 10}})
        EXPECT_FALSE(fg::CropFits(crop, picture)) << crop.x << "," << crop.y << "," << crop.width;

    EXPECT_TRUE(fg::IsFaceSize({130, 150}));
    EXPECT_TRUE(fg::IsFaceSize({1, 1}));
    for (const PixelSize size : {PixelSize{131, 150}, PixelSize{130, 151}, PixelSize{0, 10}})
        EXPECT_FALSE(fg::IsFaceSize(size));
}

TEST(FaceGeometry, DecodeScaleKeepsTwoPhotographPixelsPerBitmapPixel) {
    // Both sides need 2 x 130 / 2600 = 2 x 150 / 3000 = 0.1.
    EXPECT_DOUBLE_EQ(fg::DecodeScaleFor({2600, 3000}, {130, 150}), 0.1);
    // Width needs 2 x 130 / 1000 = 0.26, height only 0.1; the smaller scale would leave too few
    // columns.
    EXPECT_DOUBLE_EQ(fg::DecodeScaleFor({1000, 3000}, {130, 150}), 0.26);  // the wider need
    // Here 2 x 130 / 200 = 1.3 is capped.
    EXPECT_DOUBLE_EQ(fg::DecodeScaleFor({200, 230}, {130, 150}), 1.0);     // never above 1
}
