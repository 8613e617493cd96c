// Area averaging: every result pixel is the mean of the area it covers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "photo/area_average.h"

namespace {

RgbImage Grey(const std::vector<std::vector<int>>& rows) {
    RgbImage image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < 3; ++c)
                image.Pixel(x, y)[c] = static_cast<std::uint8_t>(rows[y][x]);
    return image;
}

std::vector<int> GreyRow(const RgbImage& image, int y) {
    std::vector<int> row;
    for (int x = 0; x < image.width; ++x) row.push_back(image.Pixel(x, y)[0]);
    return row;
}

double Mean(const RgbImage& image, int channel) {
    double sum = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) sum += image.Pixel(x, y)[channel];
    return sum / (image.width * image.height);
}

}  // namespace

TEST(AreaAverage, AFinePatternBecomesItsMeanNotAnAlias) {
    // One-pixel black and white checks: any sampling filter would keep black
    // or white pixels; averaging areas gives 127.5 everywhere.
    RgbImage checks(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            for (int c = 0; c < 3; ++c) checks.Pixel(x, y)[c] = (x + y) % 2 ? 255 : 0;
    const RgbImage result = AreaAverage(checks, {0, 0, 40, 40}, 4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            EXPECT_GE(result.Pixel(x, y)[0], 127);
            EXPECT_LE(result.Pixel(x, y)[0], 128);
        }
}

TEST(AreaAverage, TheMeanColourStaysAtUnevenRatios) {
    // 37 x 23 into 10 x 7: every result pixel covers 3.7 x 3.29 pixels, in
    // pieces; the areas tile the source, so the means agree.
    RgbImage source(37, 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) {
            std::uint8_t* p = source.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>((x * 71 + y * 13) % 256);
            p[1] = static_cast<std::uint8_t>((x * x + 5 * y) % 256);
            p[2] = static_cast<std::uint8_t>(x * 6 + y);
        }
    const RgbImage result = AreaAverage(source, {0, 0, 37, 23}, 10, 7);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(Mean(result, c), Mean(source, c), 0.5) << c;
}

TEST(AreaAverage, PartlyCoveredPixelsCountByTheirShare) {
    const RgbImage source = Grey({{0, 90, 180}});
    // Half of 0, all of 90, half of 180, over 2 pixels: 90.
    EXPECT_EQ(GreyRow(AreaAverage(source, {0.5, 0, 2, 1}, 1, 1), 0), (std::vector<int>{90}));
    // Enlarging repeats pixels and blends where a result pixel straddles two:
    // the middle third is a third of 0 and a third of 200 over two thirds.
    EXPECT_EQ(GreyRow(AreaAverage(Grey({{0, 200}}), {0, 0, 2, 1}, 3, 1), 0),
              (std::vector<int>{0, 100, 200}));
    // A region reaching past the picture is clipped to it.
    EXPECT_EQ(GreyRow(AreaAverage(source, {1, 0, 5, 1}, 2, 1), 0), (std::vector<int>{90, 180}));
}

TEST(AreaAverage, RowsAreAveragedLikeColumns) {
    const RgbImage source = Grey({{10}, {20}, {60}, {100}});
    const RgbImage result = AreaAverage(source, {0, 0, 1, 4}, 1, 2);
    EXPECT_EQ(result.Pixel(0, 0)[0], 15);
    EXPECT_EQ(result.Pixel(0, 1)[0], 80);
}
