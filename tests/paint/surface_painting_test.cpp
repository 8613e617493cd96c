// Each triangle takes the filament nearest to the photograph's colour at its
// centre; an automatic palette is numbered by painted area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

namespace {

constexpr Rgb8 kSkin{224, 172, 140};
constexpr Rgb8 kNavy{30, 40, 90};
constexpr Rgb8 kWhite{240, 240, 240};
constexpr Rgb8 kBrows{64, 44, 32};
constexpr Rgb8 kFrame{40, 40, 45};

bool Near(Rgb8 p, Rgb8 q) {
    return std::abs(p.r - q.r) <= 1 && std::abs(p.g - q.g) <= 1 && std::abs(p.b - q.b) <= 1;
}

// A face's cheek beside a striped shirt, 13 x 2 points: columns 0 to 4 skin,
// whose own colour is one but whose photograph is lit from the left (L* 87,
// 79, 70, 59, 47); columns 5 to 12 the shirt in stripes two points wide,
// navy, white, navy, white, its own colours the photograph's. The cells
// between columns 0 and 4 are all skin, those between 5 and 6, 7 and 8, 9
// and 10, 11 and 12 all one stripe.
struct CheekAndShirt {
    static constexpr int kColumns = 13;
    static constexpr Rgb8 kLitSkin[] = {
        {252, 210, 180}, {235, 185, 155}, {210, 160, 130}, {180, 130, 100}, {150, 100, 75}};
    static constexpr Rgb8 kStripes[] = {kNavy, kNavy, kWhite, kWhite, kNavy, kNavy, kWhite, kWhite};
    Strip strip{kColumns};
    std::vector<Rgb8> photo, own;
    std::vector<PaintRegion> regions;

    CheekAndShirt() {
        for (int row = 0; row < 2; ++row) {
            for (const Rgb8 lit : kLitSkin) {
                photo.push_back(lit);
                own.push_back(kSkin);
                regions.push_back(PaintRegion::Skin);
            }
            for (const Rgb8 stripe : kStripes) {
                photo.push_back(stripe);
                own.push_back(stripe);
                regions.push_back(PaintRegion::Clothes);
            }
        }
    }
    // The filaments' colours of the two triangles of the cell right of `column`.
    std::vector<Rgb8> CellColours(const PaintedSurface& painted, int column) const {
        std::vector<Rgb8> colours;
        for (const std::size_t t : {2 * column, 2 * column + 1})
            colours.push_back(painted.palette.colours[painted.filaments[t]]);
        return colours;
    }
    PaintedSurface Paint(const PaintOptions& options) const {
        return PaintSurface(strip.Surface(), kColumns, 2, photo, options, OwnColours{own, regions});
    }
};

}  // namespace

TEST(SurfacePainting, OwnColoursPaintTheSkinInOneFilamentAndKeepTheStripes) {
    const CheekAndShirt scene;
    PaintOptions options;
    options.filamentCount = 4;
    options.minIslandMm2 = 0.0;
    const PaintedSurface painted = scene.Paint(options);
    for (int column = 0; column < 4; ++column)
        for (const Rgb8 colour : scene.CellColours(painted, column))
            EXPECT_TRUE(Near(colour, kSkin)) << "skin cell " << column;
    for (const int column : {5, 7, 9, 11})
        for (const Rgb8 colour : scene.CellColours(painted, column))
            EXPECT_TRUE(Near(colour, CheekAndShirt::kStripes[column - 5])) << "stripe " << column;

    // The user's spools: the skin takes the skin tone (ΔE*ab 3.2 from its own
    // colour, 34.7 from the white), the navy the near-black (36.3; the others
    // 79.8 or more), the white the white.
    PaintOptions spools = options;
    ASSERT_EQ(ParseFilaments("#F0F0F0,#141414,#C81E28,#E6B496", spools), std::nullopt);
    const PaintedSurface typed = scene.Paint(spools);
    EXPECT_EQ(typed.palette.colours, spools.palette.colours);
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(scene.CellColours(typed, column), std::vector<Rgb8>(2, Rgb8{230, 180, 150}));
    for (const int column : {5, 9})
        EXPECT_EQ(scene.CellColours(typed, column), std::vector<Rgb8>(2, Rgb8{20, 20, 20}));
    for (const int column : {7, 11})
        EXPECT_EQ(scene.CellColours(typed, column), std::vector<Rgb8>(2, kWhite));

    // From the photograph the light splits the skin: four filaments for
    // navy, white and a gradient of 40 L*.
    options.paintFrom = PaintSource::Photo;
    const PaintedSurface fromPhoto = scene.Paint(options);
    std::vector<Rgb8> skinColours;
    for (int column = 0; column < 4; ++column)
        for (const Rgb8 colour : scene.CellColours(fromPhoto, column))
            if (std::find(skinColours.begin(), skinColours.end(), colour) == skinColours.end())
                skinColours.push_back(colour);
    EXPECT_GE(skinColours.size(), 2u);
}

TEST(SurfacePainting, TheCleanUpKeepsABrowButTakesASpeckOnTheSkin) {
    // 12 x 5 points, 2 mm apart (cells of 4 mm², 176 mm² in all) of skin; a
    // brow of 3 x 3 points (columns 2 to 4, rows 1 to 3), and a speck of a
    // dark frame on the skin, 2 x 2 points (columns 8 and 9, rows 1 and 2).
    // The brow's filament covers at most the 16 cells around it (64 mm²), the
    // speck's the 9 around it: below 80 mm² both would go.
    constexpr int kColumns = 12, kRows = 5;
    const Strip strip(kColumns, kRows);
    std::vector<Rgb8> own(kColumns * kRows, kSkin);
    std::vector<PaintRegion> regions(own.size(), PaintRegion::Skin);
    for (int row = 1; row <= 3; ++row)
        for (int column = 2; column <= 4; ++column) {
            own[static_cast<std::size_t>(row * kColumns + column)] = kBrows;
            regions[static_cast<std::size_t>(row * kColumns + column)] = PaintRegion::Brows;
        }
    for (int row = 1; row <= 2; ++row)
        for (int column = 8; column <= 9; ++column)
            own[static_cast<std::size_t>(row * kColumns + column)] = kFrame;
    const auto cell = [&](int column, int row) {
        return static_cast<std::size_t>(2 * (row * (kColumns - 1) + column));
    };
    PaintOptions options;
    options.filamentCount = 3;
    options.minIslandMm2 = 0.0;
    const PaintedSurface speckled =
        PaintSurface(strip.Surface(), kColumns, kRows, own, options, OwnColours{own, regions});
    ASSERT_EQ(speckled.palette.Count(), 2);
    EXPECT_EQ(speckled.filaments[cell(8, 1)] + speckled.filaments[cell(8, 1) + 1], 2)
        << "the speck is in the brows' filament before the clean-up";

    options.minIslandMm2 = 80.0;
    const PaintedSurface painted =
        PaintSurface(strip.Surface(), kColumns, kRows, own, options, OwnColours{own, regions});
    ASSERT_EQ(painted.palette.Count(), 2);
    EXPECT_TRUE(Near(painted.palette.colours[0], kSkin));
    EXPECT_TRUE(Near(painted.palette.colours[1], kBrows));
    for (int row = 1; row <= 2; ++row)
        for (int column = 2; column <= 3; ++column)
            EXPECT_EQ(
                painted.filaments[cell(column, row)] + painted.filaments[cell(column, row) + 1], 2)
                << "the brow's cell " << column << ", " << row;
    for (int row = 0; row < kRows - 1; ++row)
        for (int column = 6; column < kColumns - 1; ++column)
            EXPECT_EQ(
                painted.filaments[cell(column, row)] + painted.filaments[cell(column, row) + 1], 0)
                << "the skin's cell " << column << ", " << row;

    // From the photograph the clean-up knows no brows: one filament.
    options.paintFrom = PaintSource::Photo;
    const PaintedSurface fromPhoto =
        PaintSurface(strip.Surface(), kColumns, kRows, own, options, OwnColours{own, regions});
    EXPECT_EQ(fromPhoto.filaments, std::vector<std::uint8_t>(strip.triangles.size(), 0));
}

TEST(SurfacePainting, OneColourPaintsEveryTriangleWithIt) {
    const Strip strip(3, 3);
    const std::vector<Rgb8> own(9, kSkin);
    const std::vector<PaintRegion> regions(9, PaintRegion::Skin);
    PaintOptions options;
    const PaintedSurface automatic =
        PaintSurface(strip.Surface(), 3, 3, own, options, OwnColours{own, regions});
    EXPECT_EQ(automatic.palette.Count(), 1);
    EXPECT_EQ(automatic.filaments, std::vector<std::uint8_t>(strip.triangles.size(), 0));

    options.palette.colours = {kNavy};
    const PaintedSurface typed = PaintSurface(strip.Surface(), 3, 3, own, options);
    EXPECT_EQ(typed.palette.colours, options.palette.colours);
    EXPECT_EQ(typed.filaments, std::vector<std::uint8_t>(strip.triangles.size(), 0));
}
