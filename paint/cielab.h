#pragma once

#include <cstddef>
#include <span>

#include "mesh/mesh_types.h"

// A colour in CIELAB (D65 white, the sRGB primaries): L* from 0 (black) to
// 100 (white), a* green to red, b* blue to yellow.
struct Lab {
    float l = 0.0f;
    float a = 0.0f;
    float b = 0.0f;
};

// The 8-bit sRGB colour in CIELAB.
Lab LabOf(Rgb8 colour);

// The nearest 8-bit sRGB colour to a CIELAB colour (out-of-gamut channels clipped).
Rgb8 RgbOf(const Lab& colour);

// The square of the CIE76 colour difference ΔE*ab: the Euclidean distance in CIELAB.
inline float DeltaE76Squared(const Lab& p, const Lab& q) {
    const float dl = p.l - q.l;
    const float da = p.a - q.a;
    const float db = p.b - q.b;
    return dl * dl + da * da + db * db;
}

// The index of the colour nearest to `colour` by CIE76 (the first of equals);
// 0 when there are none.
std::size_t NearestColour(const Lab& colour, std::span<const Lab> colours);

// The median of each of L*, a*, b* on its own; colours is not empty.
Lab MedianLab(std::span<const Lab> colours);
