// The person's own colours: the light's shading divided out of the face,
// the slow light taken out of the other regions, the photograph kept where
// nothing is known.
#include "face/own_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "face/person_regions.h"
#include "paint/cielab.h"
#include "tests/face/known_face.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Linear(std::uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t Srgb(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    const double e = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(255 * e));
}

double Luminance(const FacePicture& picture, std::size_t i) {
    const std::uint8_t* p = &picture.rgb[3 * i];
    return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
}

Lab LabAt(const FacePicture& picture, std::size_t i) {
    return LabOf({picture.rgb[3 * i], picture.rgb[3 * i + 1], picture.rgb[3 * i + 2]});
}

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// ΔE*ab of the chosen pixels from their median colour (channel by channel in
// CIELAB), at the given share of them.
double Spread(const FacePicture& picture, const std::vector<std::size_t>& pixels, double share) {
    std::vector<double> l, a, b;
    for (const std::size_t i : pixels) {
        const Lab c = LabAt(picture, i);
        l.push_back(c.l), a.push_back(c.a), b.push_back(c.b);
    }
    const Lab median{static_cast<float>(Median(l)), static_cast<float>(Median(a)),
                     static_cast<float>(Median(b))};
    std::vector<double> spread;
    for (const std::size_t i : pixels)
        spread.push_back(std::sqrt(DeltaE76Squared(LabAt(picture, i), median)));
    std::sort(spread.begin(), spread.end());
    return spread[static_cast<std::size_t>(share * static_cast<double>(spread.size() - 1))];
}

FacePicture Filled(int width, int height, std::uint8_t grey) {
    return {width, height, std::vector<std::uint8_t>(3u * width * height, grey)};
}

// A sphere of radius 35 in an 81 x 81 picture, of the colour (200, 120, 90),
// lit by an ambient 0.3 and a light 0.7 from the right, (0.8, 0, 0.6),
// clipped where it faces away: every lit pixel gives the one colour back.
TEST(OwnColours, ASphereOfOneColourLitFromTheSideGivesOneColourBack) {
    constexpr int kSize = 81;
    constexpr double kRadius = 35, kAmbient = 0.3, kDirect = 0.7;
    const SurfaceNormal toLight{0.8, 0, 0.6};
    const double albedo[3] = {Linear(200), Linear(120), Linear(90)};
    FacePicture photo = Filled(kSize, kSize, 128);
    std::vector<PaintRegion> regions(kSize * kSize, PaintRegion::Background);
    std::vector<SurfaceNormal> normals(kSize * kSize, SurfaceNormal{kNaN, kNaN, kNaN});
    std::vector<std::size_t> lit;
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            const double x = column - kSize / 2, y = kSize / 2 - row;
            const double rest = kRadius * kRadius - x * x - y * y;
            if (rest <= 0) continue;
            const std::size_t i = static_cast<std::size_t>(row) * kSize + column;
            const SurfaceNormal n{x / kRadius, y / kRadius, std::sqrt(rest) / kRadius};
            const double facing = n.x * toLight.x + n.y * toLight.y + n.z * toLight.z;
            for (int c = 0; c < 3; ++c)
                photo.rgb[3 * i + c] = Srgb(albedo[c] * (kAmbient + kDirect * std::max(facing, 0.0)));
            regions[i] = PaintRegion::Skin;
            normals[i] = n;
            // Where the light is linear in the normal.
            if (facing > 0.1) lit.push_back(i);
        }
    const FacePicture own = OwnColours(
        photo, regions, normals,
        FaceLight({kAmbient, kDirect * toLight.x, kDirect * toLight.y, kDirect * toLight.z}));

    ASSERT_GT(lit.size(), 1500u);
    // The shading runs from 0.37 to 1: L* about 14 below and 8 above the
    // middle's.
    EXPECT_GT(Spread(photo, lit, 1.0), 10.0);
    // Within ΔE*ab 1.5 everywhere: the photograph's 8-bit rounding of the
    // darkest lit pixels (green 74, blue 55: half a unit is 1.6 % and 2.2 %
    // in linear light, a unit of the result's green and blue) and the
    // result's own rounding, at most about 1.3 units in two channels.
    EXPECT_LT(Spread(own, lit, 1.0), 1.5);
    // And it is the sphere's colour: the channels in the albedo's proportions.
    std::vector<double> red, green, blue;
    for (const std::size_t i : lit) {
        red.push_back(Linear(own.rgb[3 * i]));
        green.push_back(Linear(own.rgb[3 * i + 1]));
        blue.push_back(Linear(own.rgb[3 * i + 2]));
    }
    EXPECT_NEAR(Median(red) / Median(green), albedo[0] / albedo[1], 0.03 * albedo[0] / albedo[1]);
    EXPECT_NEAR(Median(blue) / Median(green), albedo[2] / albedo[1], 0.03 * albedo[2] / albedo[1]);
    // The backdrop, one colour under an even light, stays as it was.
    EXPECT_EQ(own.rgb[0], 128);
}

// Five skin pixels of grey 100 (linear 0.12744) under the light
// 0.5 + 0.5 x: three face the viewer (shading 0.5), one faces away (0), one
// has no normal and takes its neighbour's. The skin's median shading is 0.5,
// so the floor (half of it) is 0.25; divided, the skin's median is twice the
// photograph's and is scaled by 1/2: the front stays 100, the turned ones
// become 0.12744 / 0.25 / 2 = 0.25488, sRGB 138.18. The Unknown pixel keeps
// 37.
TEST(OwnColours, ShadingIsHeldAtItsFloorAndTheSkinKeepsItsBrightness) {
    FacePicture photo = Filled(6, 1, 100);
    std::fill_n(photo.rgb.begin() + 15, 3, 37);
    const std::vector<PaintRegion> regions = {PaintRegion::Skin, PaintRegion::Skin,
                                              PaintRegion::Skin, PaintRegion::Skin,
                                              PaintRegion::Skin, PaintRegion::Unknown};
    const SurfaceNormal front{0, 0, 1}, away{-1, 0, 0}, none{kNaN, kNaN, kNaN};
    const std::vector<SurfaceNormal> normals = {front, front, front, away, none, none};
    const FacePicture own = OwnColours(photo, regions, normals, FaceLight({0.5, 0.5, 0, 0}));
    const std::uint8_t expected[6] = {100, 100, 100, 138, 138, 37};
    for (std::size_t i = 0; i < 6; ++i)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(own.rgb[3 * i + c], expected[i]) << i << ' ' << c;
}

// A grey backdrop (linear 0.5) lit from 0.6 at the left to 1.0 at the right,
// with a stripe of half its brightness in the middle; a small face in the
// corner. The wide blur (deviation 12 pixels) follows the light and not the
// stripe.
TEST(OwnColours, TheSlowLightLeavesARegionButItsPatternStays) {
    constexpr int kWidth = 60, kHeight = 40, kFace = 4, kStripe = 28, kStripeWidth = 4;
    constexpr int kRow = 30;
    FacePicture photo = Filled(kWidth, kHeight, 0);
    std::vector<PaintRegion> regions(kWidth * kHeight, PaintRegion::Background);
    std::vector<SurfaceNormal> normals(kWidth * kHeight, SurfaceNormal{kNaN, kNaN, kNaN});
    for (int row = 0; row < kHeight; ++row)
        for (int column = 0; column < kWidth; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * kWidth + column;
            const bool stripe = column >= kStripe && column < kStripe + kStripeWidth;
            const double light = 0.6 + 0.4 * column / (kWidth - 1);
            std::fill_n(photo.rgb.begin() + 3 * i, 3, Srgb((stripe ? 0.25 : 0.5) * light));
            if (row < kFace && column < kFace) {
                regions[i] = PaintRegion::Skin;
                normals[i] = {0, 0, 1};
            }
        }
    const FacePicture own = OwnColours(photo, regions, normals, FaceLight({1, 0, 0, 0}));

    const auto at = [&](const FacePicture& p, int column) {
        return Luminance(p, static_cast<std::size_t>(kRow) * kWidth + column);
    };
    // Between a deviation from either side, the light rises 1.35 x; what is
    // left is the stripe's pull on the blur nearby (under 7 %) and the
    // 8-bit rounding.
    constexpr int kFirst = 12, kLast = 47;
    EXPECT_GT(at(photo, kLast) / at(photo, kFirst), 1.3);
    double least = 1, most = 0;
    for (int column = kFirst; column <= kLast; ++column) {
        if (column >= kStripe && column < kStripe + kStripeWidth) continue;
        least = std::min(least, at(own, column)), most = std::max(most, at(own, column));
    }
    EXPECT_LT(most / least, 1.12);
    // The stripe stays half as bright as the backdrop beside it.
    EXPECT_NEAR(at(own, kStripe + 1) / at(own, kStripe - 2), 0.5, 0.05);
}

// The rendered bust's skin is painted one colour and lit from the upper left
// (-0.4, 0.5, 1), with an ambient 0.44 of the direct light (see
// tests/face/data/README.md). On its true shape the own colour is flat over
// the skin within ΔE*ab 2.5 at the 90th percentile: the pixel grid's normals
// depart a degree or two from the renderer's (a 3 % shading error is about
// 1 in L*), more in the folds, and the few skin pixels turned from the light
// are held at the floor. The photograph's light alone spreads the skin by
// more than 8: its shading runs from about 0.6 to 1.3 of the middle's.
TEST(OwnColours, TheKnownFacesSkinIsFlatWhereItsPhotographIsNot) {
    const FacePicture photo = KnownFacePicture();
    const std::vector<double> depth = KnownFaceDepth();
    ASSERT_EQ(photo.rgb.size(), 3 * depth.size());
    RegionInputs in;
    in.width = kKnownWidth;
    in.height = kKnownHeight;
    in.landmarks = KnownFaceLandmarks();
    in.face = KnownFaceInner();
    for (const double d : depth) in.person.push_back(!std::isnan(d));
    const std::vector<PaintRegion> regions = PersonRegions(in);
    const double length = std::sqrt(0.16 + 0.25 + 1);
    const FaceLight light({0.44, -0.4 / length, 0.5 / length, 1 / length});
    const FacePicture own =
        OwnColours(photo, regions, NormalsOf(depth, kKnownWidth, kKnownHeight), light);

    std::vector<std::size_t> skin;
    for (std::size_t i = 0; i < regions.size(); ++i)
        if (regions[i] == PaintRegion::Skin && in.face[i] != 0) skin.push_back(i);
    ASSERT_GT(skin.size(), 1500u);
    EXPECT_GT(Spread(photo, skin, 0.9), 8.0);
    EXPECT_LT(Spread(own, skin, 0.9), 2.5);
}

TEST(OwnColours, WithoutAFaceThePhotographStays) {
    const FacePicture photo = KnownFacePicture();
    const std::vector<PaintRegion> regions(photo.rgb.size() / 3, PaintRegion::Hair);
    EXPECT_EQ(OwnColours(photo, regions, {}, FaceLight()).rgb, photo.rgb);
    // A light that leaves the face unlit tells nothing.
    const std::vector<SurfaceNormal> normals(regions.size());
    std::vector<PaintRegion> skin = regions;
    std::fill(skin.begin(), skin.begin() + 100, PaintRegion::Skin);
    EXPECT_EQ(OwnColours(photo, skin, normals, FaceLight({0, 0, 0, -1})).rgb, photo.rgb);
    EXPECT_THROW(OwnColours(photo, std::vector<PaintRegion>(3), normals, FaceLight()),
                 std::invalid_argument);
}

}  // namespace
