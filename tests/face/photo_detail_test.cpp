// The photograph's detail: its bounds, lighter higher, a single odd pixel
// ignored while a line of them stays, and its likeness to the luminance's
// band of a few pixels on the sample face.
#include "face/photo_detail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/face/face_sample.h"
#include "tests/face/luminance_band.h"

namespace {

FacePicture Grey(int width, int height, std::uint8_t grey) {
    return {width, height, std::vector<std::uint8_t>(3u * width * height, grey)};
}

void SetGrey(FacePicture& picture, int column, int row, std::uint8_t grey) {
    for (int c = 0; c < 3; ++c)
        picture.rgb[3 * (static_cast<std::size_t>(row) * picture.width + column) + c] = grey;
}

double At(const std::vector<double>& detail, int width, int column, int row) {
    return detail[static_cast<std::size_t>(row) * width + column];
}

TEST(PhotoDetail, StaysWithinOneAndIsZeroOnAFlatPicture) {
    FacePicture noise = Grey(40, 30, 0);
    std::mt19937 random(3);
    for (std::uint8_t& v : noise.rgb) v = static_cast<std::uint8_t>(random() % 256);
    const std::vector<double> detail = PhotoDetail(noise);
    ASSERT_EQ(detail.size(), 40u * 30u);
    for (const double v : detail) EXPECT_LE(std::abs(v), 1.0);
    EXPECT_GT(*std::ranges::max_element(detail), 0.5);  // extremes come near the limit
    for (const double v : PhotoDetail(Grey(20, 10, 128))) EXPECT_EQ(v, 0.0);
}

TEST(PhotoDetail, ALineIsAGrooveOrARidgeButASinglePixelNothing) {
    constexpr int kSize = 61, kMiddle = 30;  // the lines lie far beyond the blur
    FacePicture picture = Grey(kSize, kSize, 128);
    for (int row = 0; row < kSize; ++row) SetGrey(picture, 6, row, 20);    // a dark line
    for (int row = 0; row < kSize; ++row) SetGrey(picture, 54, row, 240);  // a light one
    SetGrey(picture, kMiddle, kMiddle, 0);                                 // one dark pixel
    const std::vector<double> detail = PhotoDetail(picture);
    EXPECT_LT(At(detail, kSize, 6, kMiddle), -0.5);
    EXPECT_GT(At(detail, kSize, 54, kMiddle), 0.5);
    for (int row = kMiddle - 3; row <= kMiddle + 3; ++row)
        for (int column = kMiddle - 3; column <= kMiddle + 3; ++column)
            EXPECT_EQ(At(detail, kSize, column, row), 0.0) << column << "," << row;
}

TEST(PhotoDetail, FollowsTheLuminancesFineBandOnTheSampleFace) {
    FaceSample sample("face-130x150.bmp");
    const FacePicture picture = PictureOf(sample.Relief());
    EXPECT_GT(Correlation(PhotoDetail(picture), BandOf(picture)), 0.7);
}

}  // namespace
