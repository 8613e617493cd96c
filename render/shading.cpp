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

// x to the 32nd power: a soft highlight, by five squarings.
double Highlight(double x) {
    for (int i = 0; i < 5; ++i) x *= x;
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

}  // namespace shading
