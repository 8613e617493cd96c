/*
 * Finds which of the sixteen equal stretches between neighbouring control points a value falls in
 * and mixes the two ends channel by channel.
 */
#include "render/viridis.h"

#include <cmath>
#include <iterator>

namespace {

// The map at t = 0, 1/16, ..., 1 (its published 256-entry table sampled),
// linearly interpolated in between.
constexpr Rgb8 kControlPoints[] = {
    {68, 1, 84},    {72, 24, 106},  {71, 45, 123},  {66, 64, 134},  {59, 82, 139},  {51, 99, 141},
    {44, 114, 142}, {38, 130, 142}, {33, 145, 140}, {31, 159, 136}, {39, 173, 129}, {61, 188, 116},
    {92, 200, 99},  {129, 211, 77}, {170, 220, 50}, {213, 226, 26}, {253, 231, 37},
};
constexpr int kSegments = static_cast<int>(std::size(kControlPoints)) - 1;

std::uint8_t Mix(std::uint8_t from, std::uint8_t to, double f) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * f));
}

}  // namespace

Rgb8 Viridis(double t) {
    // The negated test also catches NaN, which must not reach the cast below.
    if (!(t > 0.0)) return kControlPoints[0];
    if (t >= 1.0) return kControlPoints[kSegments];
    // For t = 0.53125 the position is 8.5: segment 8, f 0.5, so red goes halfway from 33 to 31 and
    // gives 32.
    const double position = t * kSegments;
    const int segment = static_cast<int>(position);
    const double f = position - segment;
    const Rgb8& a = kControlPoints[segment];
    const Rgb8& b = kControlPoints[segment + 1];
    return {Mix(a.r, b.r, f), Mix(a.g, b.g, f), Mix(a.b, b.b, f)};
}
