// The light on the face: its normals, its robust fit on a sphere and on a
// rendered face of known shape, and the colour with its shading taken out.
#include "face/face_light.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/face/known_face.h"

namespace {

constexpr int kSize = 81;
constexpr double kRadius = 35;

// A sphere seen from the front: depth sqrt(r^2 - x^2 - y^2) and its exact
// normal (x, y, depth) / r, with y up.
struct Sphere {
    std::vector<double> depth;
    std::vector<SurfaceNormal> normals;
};

Sphere MakeSphere() {
    Sphere s;
    const double nan = std::nan("");
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            const double x = column - kSize / 2, y = kSize / 2 - row;
            const double rest = kRadius * kRadius - x * x - y * y;
            s.depth.push_back(rest > 0 ? std::sqrt(rest) : nan);
            s.normals.push_back(rest > 0 ? SurfaceNormal{x / kRadius, y / kRadius,
                                                         std::sqrt(rest) / kRadius}
                                         : SurfaceNormal{nan, nan, nan});
        }
    return s;
}

TEST(FaceLight, NormalsFollowTheSurfacesSlopes) {
    const Sphere sphere = MakeSphere();
    const std::vector<SurfaceNormal> normals = NormalsOf(sphere.depth, kSize, kSize);
    int compared = 0;
    for (std::size_t i = 0; i < normals.size(); ++i) {
        if (std::isnan(sphere.depth[i])) {
            EXPECT_TRUE(std::isnan(normals[i].x)) << i;
            continue;
        }
        // Away from the rim, where the sphere is steep, central differences
        // are close to the exact normal.
        if (sphere.normals[i].z < 0.5) continue;
        EXPECT_LT(AngleDegrees(normals[i], sphere.normals[i]), 1.0) << i;
        ++compared;
    }
    EXPECT_GT(compared, 2000);
}

// Rendered with the light (ambient a, direction d) clipped where it faces
// away, and a dark painted patch of a tenth of the albedo's brightness.
TEST(FaceLight, FitRecoversTheLightOnASphereDespiteShadowAndPaint) {
    const Sphere sphere = MakeSphere();
    const SurfaceNormal toLight{0.48, 0.36, 0.8};  // unit
    constexpr double kAmbient = 0.25, kDirect = 0.7;
    std::vector<double> luminance(sphere.depth.size(), 0);
    std::vector<std::uint8_t> use(sphere.depth.size(), 1);
    for (std::size_t i = 0; i < luminance.size(); ++i) {
        const SurfaceNormal& n = sphere.normals[i];
        const double facing = n.x * toLight.x + n.y * toLight.y + n.z * toLight.z;
        const int column = static_cast<int>(i % kSize), row = static_cast<int>(i / kSize);
        const bool painted = row > 20 && row < 26 && column > 25 && column < 55;
        luminance[i] = (painted ? 0.1 : 1.0) * (kAmbient + kDirect * std::max(facing, 0.0));
    }
    const LightFit fit = FitLight(sphere.normals, luminance, use);
    const std::span<const double> c = fit.light.Coefficients();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_NEAR(c[0], kAmbient, 0.01);
    EXPECT_NEAR(c[1], kDirect * toLight.x, 0.01);
    EXPECT_NEAR(c[2], kDirect * toLight.y, 0.01);
    EXPECT_NEAR(c[3], kDirect * toLight.z, 0.01);
    EXPECT_EQ(fit.dark[22 * kSize + 40], 1);  // in the paint
    EXPECT_EQ(fit.dark[40 * kSize + 40], 0);  // lit skin
    EXPECT_NEAR(fit.light.Shading({0, 0, 1}), kAmbient + kDirect * toLight.z, 0.01);
}

TEST(FaceLight, SecondOrderTermsAreRecoveredExactly) {
    const Sphere sphere = MakeSphere();
    const std::vector<double> truth = {0.5, -0.2, 0.3, 0.4, 0.05, -0.04, 0.03, 0.06, -0.02};
    std::vector<double> luminance;
    for (const SurfaceNormal& n : sphere.normals) {
        const double y[] = {1, n.x, n.y, n.z, n.x * n.y, n.x * n.z, n.y * n.z,
                            n.x * n.x - n.y * n.y, 3 * n.z * n.z - 1};
        double sum = 0;
        for (int k = 0; k < 9; ++k) sum += truth[k] * y[k];
        luminance.push_back(sum);
    }
    const LightFit fit =
        FitLight(sphere.normals, luminance, std::vector<std::uint8_t>(luminance.size(), 1),
                 {.terms = LightTerms::SecondOrder});
    ASSERT_EQ(fit.light.Coefficients().size(), 9u);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(fit.light.Coefficients()[k], truth[k], 1e-9) << k;
}

// The rendered bust's light is one direction, (-0.4, 0.5, 1) normalised (see
// tests/face/data/README.md), on painted skin, brows, eyes and lips.
TEST(FaceLight, FitFindsTheLightOfARenderedFaceOnItsTrueShape) {
    const std::vector<double> depth = KnownFaceDepth();
    const FacePicture picture = KnownFacePicture();
    ASSERT_EQ(depth.size(), static_cast<std::size_t>(kKnownWidth * kKnownHeight));
    ASSERT_EQ(picture.rgb.size(), depth.size() * 3);
    const LightFit fit = FitLight(CentralNormals(depth, kKnownWidth, kKnownHeight),
                                  LinearLuminance(picture),
                                  std::vector<std::uint8_t>(depth.size(), 1));
    const double length = std::sqrt(0.16 + 0.25 + 1);
    EXPECT_LT(AngleDegrees(fit.light.Direction(), {-0.4 / length, 0.5 / length, 1 / length}), 1.0);
    // The brows are painted darker than the skin: left out as dark.
    EXPECT_EQ(fit.dark[51 * kKnownWidth + 43], 1);
}

TEST(FaceLight, UnshadedDividesByTheShadingHeldAboveItsFloor) {
    EXPECT_DOUBLE_EQ(Unshaded(0.3, 0.6, 0.1), 0.5);
    EXPECT_DOUBLE_EQ(Unshaded(0.03, 0.01, 0.1), 0.3);
    EXPECT_DOUBLE_EQ(Unshaded(0.03, -0.2, 0.1), 0.3);
}

TEST(FaceLight, RejectsMismatchedSizesAndTooFewPixels) {
    const std::vector<SurfaceNormal> normals(3);
    const std::vector<double> luminance(3, 0.5);
    EXPECT_THROW(FitLight(normals, std::vector<double>(2), std::vector<std::uint8_t>(3, 1)),
                 std::invalid_argument);
    EXPECT_THROW(FitLight(normals, luminance, std::vector<std::uint8_t>(3, 1)),
                 std::invalid_argument);
    EXPECT_THROW(FaceLight({1, 2, 3}), std::invalid_argument);
}

}  // namespace
