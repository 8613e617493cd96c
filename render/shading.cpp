#include "render/shading.h"

#include <algorithm>
#include <cmath>

namespace shading {
namespace {

Vec3d Normalised(const Vec3d& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

double Dot(const Vec3d& a, const Vec3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Directions toward the lights. The key light stands well off the line of
// sight, so a surface facing the viewer gets almost no highlight and shows
// its own colours evenly.
const Vec3d kKeyDirection = Normalised({-1.0, 1.0, 0.9});
const Vec3d kFillDirection = Normalised({0.8, -0.3, 1.0});
const Vec3d kHalfway = Normalised({kKeyDirection.x, kKeyDirection.y, kKeyDirection.z + 1.0});
constexpr double kWhite = 255.0;

// The highlight's power 32, by five squarings: a soft highlight.
constexpr int kHighlightSquarings = 5;
double Highlight(double x) {
    for (int i = 0; i < kHighlightSquarings; ++i) x *= x;
    return x;
}

}  // namespace

LitColour Shade(const Vec3d& normal, Rgb8 base) {
    const Vec3d n = normal.z < 0.0 ? Vec3d{-normal.x, -normal.y, -normal.z} : normal;
    const double light = kAmbient + kKeyStrength * std::max(0.0, Dot(n, kKeyDirection)) +
                         kFillStrength * std::max(0.0, Dot(n, kFillDirection));
    const double shine = kHighlightStrength * kWhite * Highlight(std::max(0.0, Dot(n, kHalfway)));
    auto channel = [&](std::uint8_t value) {
        return static_cast<float>(std::min(kWhite, value * light + shine));
    };
    return {channel(base.r), channel(base.g), channel(base.b)};
}

namespace {

Vec3 ToFloat(const Vec3d& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

}  // namespace

TurnedLights::TurnedLights(const ViewRotation& rotation)
    : toViewer_(ToFloat(rotation.Unapply({0.0, 0.0, 1.0}))),
      key_(ToFloat(rotation.Unapply(kKeyDirection))),
      fill_(ToFloat(rotation.Unapply(kFillDirection))),
      halfway_(ToFloat(rotation.Unapply(kHalfway))) {}

void TurnedLights::LightSlopes(std::span<const float> slopeColumn, std::span<const float> slopeRow,
                               std::span<float> factor, std::span<float> shine) const {
    constexpr float kAmbientF = static_cast<float>(kAmbient);
    constexpr float kKeyF = static_cast<float>(kKeyStrength);
    constexpr float kFillF = static_cast<float>(kFillStrength);
    constexpr float kShineF = static_cast<float>(kHighlightStrength * kWhite);
    // Beyond it (and for NaN) the slopes are no surface to light.
    constexpr float kLargestLengthSquared = 1e30f;
    // Copies the compiler can keep in registers across the loop.
    const Vec3 toViewer = toViewer_, key = key_, fill = fill_, halfway = halfway_;
    const auto dot = [](float x, float y, float z, const Vec3& v) {
        return x * v.x + y * v.y + z * v.z;
    };
    const std::size_t count = factor.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Every value is worked out and then chosen, never worked out on a
        // condition: that keeps the loop free of branches.
        const float lengthSquared =
            slopeColumn[i] * slopeColumn[i] + slopeRow[i] * slopeRow[i] + 1.0f;
        const bool usable = lengthSquared < kLargestLengthSquared;
        const float inverse = 1.0f / std::sqrt(lengthSquared);
        const float towardColumn = -slopeColumn[i] * inverse;
        const float towardRow = -slopeRow[i] * inverse;
        const float x = usable ? towardColumn : 0.0f;
        const float y = usable ? towardRow : 0.0f;
        const float z = usable ? inverse : 1.0f;
        // The side that faces away is lit as the side that faces the viewer.
        const float toward = dot(x, y, z, toViewer) < 0.0f ? -1.0f : 1.0f;
        const float keyLight = std::max(0.0f, toward * dot(x, y, z, key));
        const float fillLight = std::max(0.0f, toward * dot(x, y, z, fill));
        float highlight = std::max(0.0f, toward * dot(x, y, z, halfway));
        for (int k = 0; k < kHighlightSquarings; ++k) highlight *= highlight;
        factor[i] = kAmbientF + kKeyF * keyLight + kFillF * fillLight;
        shine[i] = kShineF * highlight;
    }
}

}  // namespace shading
