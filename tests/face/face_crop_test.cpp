#include "face/face_crop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kClose = 1e-9;

TEST(FaceCrop, InputAndPictureArePlacesOfOneMap) {
    const FaceCrop crop({60.25, 71.5}, 96.0, 0.3, 192);
    // The input's centre is the square's centre; its top-left corner lies
    // half a side back along the turned axes.
    const BitmapPoint centre = crop.ToPicture(96, 96);
    EXPECT_NEAR(centre.x, 60.25, kClose);
    EXPECT_NEAR(centre.y, 71.5, kClose);
    const BitmapPoint corner = crop.ToPicture(0, 0);
    const double c = std::cos(0.3), s = std::sin(0.3);
    EXPECT_NEAR(corner.x, 60.25 - 48 * c + 48 * s, kClose);
    EXPECT_NEAR(corner.y, 71.5 - 48 * s - 48 * c, kClose);
    EXPECT_DOUBLE_EQ(crop.Scale(), 0.5);
    for (const auto& [u, v] : {std::pair{0.0, 0.0}, {191.5, 3.25}, {-20.0, 250.0}}) {
        const std::array<double, 2> back = crop.ToInput(crop.ToPicture(u, v));
        EXPECT_NEAR(back[0], u, kClose);
        EXPECT_NEAR(back[1], v, kClose);
    }
}

TEST(FaceCrop, AroundPointsTurnedByTheEyesLine) {
    // A 40 x 60 box (along x across) turned by 30 degrees about (50, 50).
    const double turn = std::numbers::pi / 6, c = std::cos(turn), s = std::sin(turn);
    const auto place = [&](double along, double across) {
        return BitmapPoint{50 + c * along - s * across, 50 + s * along + c * across};
    };
    const std::vector<BitmapPoint> face = {place(-20, -30), place(20, -30), place(20, 30),
                                           place(-20, 30), place(5, 10)};
    const FaceCrop crop = CropAround(face, place(-10, -5), place(10, -5), 1.5, 192);
    EXPECT_DOUBLE_EQ(crop.Scale(), 1.5 * 60 / 192);
    const BitmapPoint centre = crop.ToPicture(96, 96);
    EXPECT_NEAR(centre.x, 50, 1e-9);
    EXPECT_NEAR(centre.y, 50, 1e-9);
    // The input's x axis runs along the eyes.
    const BitmapPoint right = crop.ToPicture(97, 96);
    EXPECT_NEAR(std::atan2(right.y - centre.y, right.x - centre.x), turn, 1e-9);
}

TEST(FaceCrop, CutSamplesThePictureAtEachInputPixelsCentre) {
    // Red counts columns and green rows, so each input pixel tells where on
    // the picture it was sampled.
    FacePicture picture{200, 200, std::vector<std::uint8_t>(3 * 200 * 200)};
    for (int row = 0; row < 200; ++row)
        for (int column = 0; column < 200; ++column) {
            std::uint8_t* p = &picture.rgb[3 * (static_cast<std::size_t>(row) * 200 + column)];
            p[0] = static_cast<std::uint8_t>(column);
            p[1] = static_cast<std::uint8_t>(row);
        }
    const FaceCrop crop({100, 100}, 64, std::numbers::pi / 2, 32);  // a quarter turn
    const std::vector<std::uint8_t> input = crop.Cut(picture);
    ASSERT_EQ(input.size(), 3u * 32 * 32);
    for (const auto& [u, v] : {std::pair{0, 0}, {31, 0}, {7, 20}, {31, 31}}) {
        const BitmapPoint at = crop.ToPicture(u + 0.5, v + 0.5);
        const std::uint8_t* p = &input[3 * (static_cast<std::size_t>(v) * 32 + u)];
        EXPECT_NEAR(p[0], at.x, 0.6) << u << "," << v;
        EXPECT_NEAR(p[1], at.y, 0.6) << u << "," << v;
    }
    // Beyond the picture its edge goes on.
    const FaceCrop outside({-50, 100}, 20, 0, 4);
    const std::vector<std::uint8_t> edge = outside.Cut(picture);
    EXPECT_EQ(edge[0], 0);
}

}  // namespace
