// Each triangle takes the filament nearest to the photograph's colour at its
// centre; an automatic palette is numbered by painted area.
#include <gtest/gtest.h>

#include <vector>

#include "paint/surface_painting.h"

namespace {

constexpr Rgb8 kRed{255, 0, 0};
constexpr Rgb8 kBlue{0, 0, 255};
constexpr Rgb8 kGreen{0, 255, 0};

// A relief of columns x rows points, 2 mm apart, as the solid lays it out:
// x the column times the pitch, y the row from the bottom times the pitch;
// cells row by row from the bottom, each a lower right and an upper left
// triangle.
struct Strip {
    static constexpr float kPitch = 2.0f;
    std::vector<Vec3> positions;
    std::vector<Triangle> triangles;

    explicit Strip(int columns, int rows = 2) {
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                positions.push_back(Vec3{kPitch * x, kPitch * y, 1.0f});
        const auto w = static_cast<std::uint32_t>(columns);
        for (std::uint32_t y = 0; y + 1 < static_cast<std::uint32_t>(rows); ++y)
            for (std::uint32_t i = y * w; i + 1 < (y + 1) * w; ++i) {
                triangles.push_back(Triangle{i, i + 1, w + i + 1});
                triangles.push_back(Triangle{i, w + i + 1, w + i});
            }
    }
    SurfaceToPaint Surface() const { return {positions, triangles, kPitch, 1.0}; }
};

}  // namespace

TEST(SurfacePainting, EachTriangleTakesTheFilamentNearestToTheColourAtItsCentre) {
    // Columns 0 and 1 red, 2 and 3 blue (both rows). In the middle cell the
    // lower triangle's centre lies 2/3 of the way to the blue side, the upper
    // one's 1/3: blue and red. Green is nearest to nothing.
    const Strip strip(4);
    const std::vector<Rgb8> colours = {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue};
    PaintOptions options;
    options.palette.colours = {kGreen, kBlue, kRed};
    options.minIslandMm2 = 0.0;
    const PaintedSurface painted = PaintSurface(strip.Surface(), 4, 2, colours, options);
    EXPECT_EQ(painted.palette.colours, options.palette.colours)
        << "a typed palette keeps its order";
    EXPECT_EQ(painted.filaments, (std::vector<std::uint8_t>{2, 2, 1, 2, 1, 1}));

    // Each triangle covers 2 mm² seen from the front: the red and the blue
    // island 6 mm² each. Below 6 mm² they stay; below 6.1 mm² the red one,
    // looked at first, takes the blue around it.
    options.minIslandMm2 = 5.9;
    EXPECT_EQ(PaintSurface(strip.Surface(), 4, 2, colours, options).filaments, painted.filaments);
    options.minIslandMm2 = 6.1;
    EXPECT_EQ(PaintSurface(strip.Surface(), 4, 2, colours, options).filaments,
              std::vector<std::uint8_t>(6, 1));
}

TEST(SurfacePainting, AnAutomaticPaletteIsNumberedByPaintedAreaLargestFirst) {
    // 3 x 3 points, rows from the bottom: B B B / B R R / R B R. A centre's
    // weights are 2/9, 4/9, 1/9, 2/9 on a lower triangle's LL, LR, UL, UR
    // corners and 2/9, 1/9, 4/9, 2/9 on an upper one's: the cells paint
    // B B, B R, R R, R R. Blue has 5 of the 9 points, red 5 of the 8
    // triangles: red is filament 1.
    const Strip strip(3, 3);
    const std::vector<Rgb8> colours = {kBlue, kBlue, kBlue, kBlue, kRed, kRed, kRed, kBlue, kRed};
    PaintOptions options;
    options.filamentCount = 2;
    options.minIslandMm2 = 0.0;
    const PaintedSurface painted = PaintSurface(strip.Surface(), 3, 3, colours, options);
    EXPECT_EQ(painted.palette.colours, (std::vector<Rgb8>{kRed, kBlue}));
    EXPECT_EQ(painted.filaments, (std::vector<std::uint8_t>{1, 1, 1, 0, 0, 0, 0, 0}));
}
