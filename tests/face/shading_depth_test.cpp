// The shape from shading: a bump the reference lacks comes back from the
// rendered picture, a dark painted band digs no groove.
#include "face/shading_depth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "tests/face/known_face.h"

namespace {

constexpr int kW = kKnownWidth, kH = kKnownHeight;

// The light of the rendered faces: ambient and one direction, (-0.4, 0.5, 1)
// normalised, from the viewer's upper left.
constexpr double kAmbient = 0.3, kDirect = 0.7;
const SurfaceNormal kToLight{-0.4 / 1.1874342, 0.5 / 1.1874342, 1 / 1.1874342};

double Lit(const SurfaceNormal& n) {
    return kAmbient +
           kDirect * std::max(0.0, n.x * kToLight.x + n.y * kToLight.y + n.z * kToLight.z);
}

// The depth rendered matte under that light, the albedo per pixel.
std::vector<double> Render(const std::vector<double>& depth, const std::vector<double>& albedo) {
    const std::vector<SurfaceNormal> normals = CentralNormals(depth, kW, kH);
    std::vector<double> luminance(depth.size(), 0.0);
    for (std::size_t i = 0; i < depth.size(); ++i)
        if (!std::isnan(normals[i].x)) luminance[i] = albedo[i] * Lit(normals[i]);
    return luminance;
}

ShadingInputs InputsFor(const std::vector<double>& reference, std::vector<double> luminance) {
    ShadingInputs in;
    in.width = kW;
    in.height = kH;
    in.reference = reference;
    in.luminance = std::move(luminance);
    in.skin.assign(reference.size(), 1);
    return in;
}

std::size_t At(int column, int row) { return static_cast<std::size_t>(row) * kW + column; }

// A dome about as deep and as wide as a face, and a round bump 3 pixels high
// on it that the reference lacks, rendered under the faces' light.
TEST(ShadingDepth, RecoversABumpTheReferenceLacks) {
    constexpr int kColumn = 65, kRow = 75;
    constexpr double kHeight = 3, kSigma = 6;
    std::vector<double> dome(static_cast<std::size_t>(kW * kH)), bump(dome.size()),
        bumped(dome.size());
    for (int row = 0; row < kH; ++row)
        for (int column = 0; column < kW; ++column) {
            const double r2 = (column - kColumn) * (column - kColumn) + (row - kRow) * (row - kRow);
            dome[At(column, row)] = 40 - r2 / 300;
            bump[At(column, row)] = kHeight * std::exp(-r2 / (2 * kSigma * kSigma));
            bumped[At(column, row)] = dome[At(column, row)] + bump[At(column, row)];
        }
    const ShadingRelief relief =
        SolveShadingDepth(InputsFor(dome, Render(bumped, std::vector<double>(dome.size(), 0.6))));

    EXPECT_LT(AngleDegrees(relief.light.Direction(), kToLight), 3.0);
    // The bump's height comes back at its top (the smoothness takes some),
    // and its form around it.
    const double top = relief.departure[At(kColumn, kRow)];
    EXPECT_GT(top, 0.5 * kHeight);
    EXPECT_LT(top, 1.2 * kHeight);
    double ab = 0, aa = 0, bb = 0, far = 0;
    int farCount = 0;
    for (int row = 0; row < kH; ++row)
        for (int column = 0; column < kW; ++column) {
            const double d = relief.departure[At(column, row)];
            const double r = std::hypot(column - kColumn, row - kRow);
            if (r < 3 * kSigma) {
                ab += d * bump[At(column, row)];
                aa += d * d;
                bb += bump[At(column, row)] * bump[At(column, row)];
            } else if (r > 6 * kSigma) {
                far += d * d;
                ++farCount;
            }
        }
    EXPECT_GT(ab / std::sqrt(aa * bb), 0.85);
    // Elsewhere the surface stays the reference's.
    EXPECT_LT(std::sqrt(far / farCount), 0.1 * kHeight);
}

// Asked for the light alone, the solve fits it on the reference's own normals
// (the light is the faces' on a dome rendered without a bump) and leaves the
// departure at 0 on the face.
TEST(ShadingDepth, NoRoundsGiveTheLightAlone) {
    std::vector<double> dome(static_cast<std::size_t>(kW * kH));
    for (int row = 0; row < kH; ++row)
        for (int column = 0; column < kW; ++column)
            dome[At(column, row)] =
                40 - ((column - 65) * (column - 65) + (row - 75) * (row - 75)) / 300.0;
    ShadingOptions lightAlone;
    lightAlone.rounds = 0;
    const ShadingRelief relief = SolveShadingDepth(
        InputsFor(dome, Render(dome, std::vector<double>(dome.size(), 0.6))), lightAlone);
    EXPECT_LT(AngleDegrees(relief.light.Direction(), kToLight), 1.0);
    for (const double d : relief.departure) {
        if (!std::isnan(d)) {
            ASSERT_EQ(d, 0.0);
        }
    }
}

// A band of dark paint across the forehead, a third of the skin's albedo,
// told as painted or found by the light's fit alone: it is no groove.
TEST(ShadingDepth, ADarkPaintedBandMakesNoDent) {
    const std::vector<double> face = KnownFaceDepth();
    ASSERT_EQ(face.size(), static_cast<std::size_t>(kW * kH));
    constexpr int kTop = 30, kBottom = 34, kLeft = 35, kRight = 95;
    std::vector<double> albedo(face.size(), 0.6);
    std::vector<std::uint8_t> band(face.size(), 0);
    for (int row = kTop; row <= kBottom; ++row)
        for (int column = kLeft; column <= kRight; ++column) {
            albedo[At(column, row)] = 0.2;
            band[At(column, row)] = 1;
        }
    for (const bool told : {true, false}) {
        ShadingInputs in = InputsFor(face, Render(face, albedo));
        if (told) in.painted = band;
        const ShadingRelief relief = SolveShadingDepth(in);
        double deepest = 0;
        for (int row = kTop - 3; row <= kBottom + 3; ++row)
            for (int column = kLeft; column <= kRight; ++column)
                deepest = std::min(deepest, relief.departure[At(column, row)]);
        // The band's darkness read as shading would tilt its pixels by about
        // a slope of one: dents of several pixels.
        EXPECT_GT(deepest, -0.2) << (told ? "told" : "found");
        EXPECT_EQ(relief.unexplained[At(65, 32)], 1) << (told ? "told" : "found");
    }
}

TEST(ShadingDepth, RejectsGridsOfOtherSizes) {
    ShadingInputs in = InputsFor(std::vector<double>(12, 1.0), std::vector<double>(12, 0.5));
    in.width = 4;
    in.height = 3;
    in.painted.assign(11, 0);
    EXPECT_THROW(SolveShadingDepth(in), std::invalid_argument);
    in.painted.clear();
    in.luminance.pop_back();
    EXPECT_THROW(SolveShadingDepth(in), std::invalid_argument);
}

}  // namespace
