// The palette chosen by region: the skin's filament first of all, the dark
// features' with three or more, then the largest regions, then the small
// ones, and no two filaments alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

#include "paint/automatic_palette.h"
#include "paint/cielab.h"
#include "paint/region_palette.h"

namespace {

// A face's own colours by region. CIELAB worked out beside the test (L*, a*, b*):
// skin (224,172,140) 74.4 14.8 23.8, its lighter and darker shades 2.2 away;
// a glasses frame over the skin (40,40,45) 16.3 1.3 -3.3; background
// (90,120,160) 49.7 0.2 -24.9; clothes (200,40,50) 44.3 61.2 35.3; hair
// (70,48,36) 22.1 8.3 11.7, 2.2 from the brows (64,44,32) 20.0 7.4 11.4;
// the eyes' dark (35,30,30) 11.8 2.4 0.9, 14.3 from the brows, and their
// white (235,235,230) 92.9 -0.9 2.4; lips (170,80,90) 45.7 37.9 11.9;
// nostrils (120,70,60) 35.4 20.3 15.2, 20.4 from the brows and 20.6 from the lips.
constexpr Rgb8 kSkin{224, 172, 140};
constexpr Rgb8 kLighterSkin{230, 178, 146};
constexpr Rgb8 kDarkerSkin{218, 166, 134};
constexpr Rgb8 kFrame{40, 40, 45};
constexpr Rgb8 kBackground{90, 120, 160};
constexpr Rgb8 kClothes{200, 40, 50};
constexpr Rgb8 kHair{70, 48, 36};
constexpr Rgb8 kBrows{64, 44, 32};
constexpr Rgb8 kEyeDark{35, 30, 30};
constexpr Rgb8 kEyeWhite{235, 235, 230};
constexpr Rgb8 kLips{170, 80, 90};
constexpr Rgb8 kNostrils{120, 70, 60};

struct Part {
    Rgb8 colour;
    PaintRegion region;
    int points;
};
// The skin's base shade holds the middle of each of L*, a* and b* (202 of
// its 400 points, the frame's 10 left out): its median is the base shade.
// The hair has more points than the clothes.
constexpr Part kFace[] = {
    {kSkin, PaintRegion::Skin, 202},
    {kLighterSkin, PaintRegion::Skin, 99},
    {kDarkerSkin, PaintRegion::Skin, 99},
    {kFrame, PaintRegion::Skin, 10},
    {kBackground, PaintRegion::Background, 300},
    {kHair, PaintRegion::Hair, 250},
    {kClothes, PaintRegion::Clothes, 200},
    {kBrows, PaintRegion::Brows, 30},
    {kEyeDark, PaintRegion::Eyes, 15},
    {kEyeWhite, PaintRegion::Eyes, 15},
    {kLips, PaintRegion::Lips, 40},
    {kNostrils, PaintRegion::FaceDetail, 10},
};

struct Labelled {
    std::vector<Rgb8> colours;
    std::vector<PaintRegion> regions;
};

template <std::size_t N>
Labelled Points(const Part (&parts)[N]) {
    Labelled points;
    for (const Part& part : parts)
        for (int i = 0; i < part.points; ++i) {
            points.colours.push_back(part.colour);
            points.regions.push_back(part.region);
        }
    return points;
}

// Within one step of 8-bit rounding on the way through CIELAB.
bool Near(Rgb8 p, Rgb8 q) {
    return std::abs(p.r - q.r) <= 1 && std::abs(p.g - q.g) <= 1 && std::abs(p.b - q.b) <= 1;
}

float DeltaE(Rgb8 p, Rgb8 q) { return std::sqrt(DeltaE76Squared(LabOf(p), LabOf(q))); }

std::size_t Nearest(Rgb8 colour, const FilamentPalette& palette) {
    std::size_t best = 0;
    for (std::size_t k = 1; k < palette.colours.size(); ++k)
        if (DeltaE(colour, palette.colours[k]) < DeltaE(colour, palette.colours[best])) best = k;
    return best;
}

}  // namespace

TEST(RegionPalette, SkinFirstThenDarkFeaturesThenLargestRegionsThenSmallOnesOrderedByPoints) {
    // The order is by the points nearest to each filament, counted beside
    // the test: with two, the clothes, lips, nostrils and eye white go to
    // the skin (665 points), hair, brows, frame and eye dark to the
    // background (605). With four the hair, frame, eye dark and nostrils go
    // to the brows (315), the lips to the clothes (240). The hair is offered
    // before the clothes but is a near-duplicate of the brows.
    struct Case {
        int count;
        std::vector<Rgb8> expected;
    };
    const Case cases[] = {
        {2, {kSkin, kBackground}},
        {3, {kSkin, kBrows, kBackground}},
        {4, {kSkin, kBrows, kBackground, kClothes}},
        {5, {kSkin, kBrows, kBackground, kClothes, kLips}},
        {6, {kSkin, kBrows, kBackground, kClothes, kLips, kNostrils}},
        {7, {kSkin, kBackground, kBrows, kClothes, kLips, kEyeDark, kNostrils}},
        {8, {kSkin, kBackground, kBrows, kClothes, kLips, kEyeDark, kEyeWhite, kNostrils}},
        // Nothing else is far enough from these eight: no filament wasted.
        {16, {kSkin, kBackground, kBrows, kClothes, kLips, kEyeDark, kEyeWhite, kNostrils}},
    };
    const Labelled face = Points(kFace);
    for (const Case& c : cases) {
        const FilamentPalette palette =
            ChooseFilamentsByRegion(face.colours, face.regions, c.count);
        ASSERT_EQ(palette.colours.size(), c.expected.size()) << c.count;
        for (std::size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_TRUE(Near(palette.colours[k], c.expected[k]))
                << c.count << " filaments, filament " << k + 1;
    }
}

TEST(RegionPalette, TheSamePointsInAnyOrderGiveTheSamePalette) {
    Labelled face = Points(kFace);
    const FilamentPalette palette = ChooseFilamentsByRegion(face.colours, face.regions, 5);
    EXPECT_EQ(ChooseFilamentsByRegion(face.colours, face.regions, 5).colours, palette.colours);
    std::vector<std::size_t> order(face.colours.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(11));
    Labelled shuffled;
    for (const std::size_t i : order) {
        shuffled.colours.push_back(face.colours[i]);
        shuffled.regions.push_back(face.regions[i]);
    }
    EXPECT_EQ(ChooseFilamentsByRegion(shuffled.colours, shuffled.regions, 5).colours,
              palette.colours);
}

TEST(RegionPalette, OnADarkSkinTheBrowsFilamentStandsApartAndTakesNoneOfTheSkin) {
    // CIELAB worked out beside the test: skin (100,66,50) 31.4 12.7 15.7,
    // its shades 3.8 darker and lighter; the brows (84,56,44) only 6.2 from
    // the skin and 2.8 from its darker shade. The brows' filament moves away
    // from the skin's until it stands 10 apart: the skin's shades stay
    // nearest to the skin's filament, the brows go to their own.
    constexpr Rgb8 kDarkSkin{100, 66, 50};
    constexpr Rgb8 kDarkSkinShadow{90, 58, 44};
    constexpr Rgb8 kDarkSkinLight{110, 74, 56};
    constexpr Rgb8 kDarkBrows{84, 56, 44};
    constexpr Part kDarkFace[] = {
        {kDarkSkin, PaintRegion::Skin, 200},
        {kDarkSkinShadow, PaintRegion::Skin, 100},
        {kDarkSkinLight, PaintRegion::Skin, 100},
        {kDarkBrows, PaintRegion::Brows, 40},
    };
    const Labelled face = Points(kDarkFace);
    const FilamentPalette palette = ChooseFilamentsByRegion(face.colours, face.regions, 3);
    ASSERT_GE(palette.Count(), 2);
    ASSERT_TRUE(Near(palette.colours[0], kDarkSkin));
    EXPECT_GE(DeltaE(palette.colours[1], palette.colours[0]), 10.0f);
    for (const Rgb8 shade : {kDarkSkin, kDarkSkinShadow, kDarkSkinLight})
        EXPECT_EQ(Nearest(shade, palette), 0u);
    EXPECT_NE(Nearest(kDarkBrows, palette), 0u);

    // With two, the brows' own colour is all that is left, and it is a
    // near-duplicate of the skin's: one filament.
    EXPECT_EQ(ChooseFilamentsByRegion(face.colours, face.regions, 2).Count(), 1);
}

TEST(RegionPalette, ALargeRegionThatTheBrowsFilamentPaintsWaitsForTheOthers) {
    // CIELAB worked out beside the test: the brows (45,35,30) 14.7 3.8 5.1,
    // black clothes (20,20,25) 6.5 1.2 -3.4, 12.1 from the brows (no
    // near-duplicate, yet painted well by them); the background (90,120,160)
    // 46.2 and 48.2 from them. The clothes have the most points, the
    // background has none of its own until the clothes wait.
    constexpr Rgb8 kNearBlackBrows{45, 35, 30};
    constexpr Rgb8 kBlackClothes{20, 20, 25};
    constexpr Part kSuitedFace[] = {
        {kSkin, PaintRegion::Skin, 400},
        {kNearBlackBrows, PaintRegion::Brows, 40},
        {kBlackClothes, PaintRegion::Clothes, 300},
        {kBackground, PaintRegion::Background, 200},
    };
    const Labelled face = Points(kSuitedFace);
    // Ordered by the points nearest to each: with three the clothes go to
    // the brows (340), with four they have their own (300).
    const std::vector<Rgb8> three{kSkin, kNearBlackBrows, kBackground};
    const std::vector<Rgb8> four{kSkin, kBlackClothes, kBackground, kNearBlackBrows};
    for (const std::vector<Rgb8>* expected : {&three, &four}) {
        const FilamentPalette palette =
            ChooseFilamentsByRegion(face.colours, face.regions, static_cast<int>(expected->size()));
        ASSERT_EQ(palette.colours.size(), expected->size());
        for (std::size_t k = 0; k < expected->size(); ++k)
            EXPECT_TRUE(Near(palette.colours[k], (*expected)[k]))
                << expected->size() << " filaments, filament " << k + 1;
    }
}

TEST(RegionPalette, WithoutRegionsThePaletteIsTheColoursOwnClustering) {
    const Labelled face = Points(kFace);
    const std::vector<PaintRegion> unknown(face.colours.size(), PaintRegion::Unknown);
    const FilamentPalette plain = ChooseFilaments(face.colours, 4);
    EXPECT_EQ(ChooseFilamentsByRegion(face.colours, unknown, 4).colours, plain.colours);
    EXPECT_EQ(ChooseFilamentsByRegion(face.colours, {}, 4).colours, plain.colours);
    EXPECT_EQ(ChooseFilamentsByRegion({}, {}, 4).Count(), 0);
}
