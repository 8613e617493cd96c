/*
 * Converts 8-bit sRGB colours to CIELAB and back, and compares colours there. The forward path
 * runs through linear light, XYZ divided by the white point and a cube-root curve; the return path
 * undoes those steps in reverse order and ends by clipping to 8 bits. The nearest-colour search
 * and the median work on values already converted, so callers convert once and reuse them.
 */
#include "paint/cielab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The D65 white in XYZ.
constexpr double kWhiteX = 0.95047;
constexpr double kWhiteY = 1.0;
constexpr double kWhiteZ = 1.08883;
// CIE's constants of the L* curve: (6/29)^3 and (29/3)^3.
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;
// The value of F at kEpsilon, the cube root of (6/29)^3, so InverseF changes branch at the point
// where F does.
constexpr double kDelta = 6.0 / 29.0;

double LinearOf(double srgb) {
    return srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
}

double SrgbOf(double linear) {
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

// Every 8-bit channel's linear light, worked out once.
const std::array<double, 256>& LinearTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = LinearOf(i / 255.0);
        return t;
    }();
    return table;
}

// Near black a straight line replaces the cube root. F(0) is 16/116, which makes L* = 116 * 16/116
// - 16 = 0 for black.
double F(double t) { return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0; }

double InverseF(double f) { return f > kDelta ? f * f * f : (116.0 * f - 16.0) / kKappa; }

std::uint8_t Channel(double linear) {
    // Clamped before the curve, so a linear value of 1.2 gives 255 and -0.1 gives 0. The cast
    // needs a value within 0 to 255, since converting an out-of-range double is undefined.
    const double value = std::round(SrgbOf(std::clamp(linear, 0.0, 1.0)) * 255.0);
    return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
}

}  // namespace

Lab LabOf(Rgb8 colour) {
    const std::array<double, 256>& linear = LinearTable();
    const double r = linear[colour.r];
    const double g = linear[colour.g];
    const double b = linear[colour.b];
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / kWhiteX;
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / kWhiteY;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / kWhiteZ;
    const double fx = F(x);
    const double fy = F(y);
    const double fz = F(z);
    return Lab{static_cast<float>(116.0 * fy - 16.0), static_cast<float>(500.0 * (fx - fy)),
               static_cast<float>(200.0 * (fy - fz))};
}

Rgb8 RgbOf(const Lab& colour) {
    const double fy = (colour.l + 16.0) / 116.0;
    const double fx = fy + colour.a / 500.0;
    const double fz = fy - colour.b / 200.0;
    const double x = InverseF(fx) * kWhiteX;
    const double y = InverseF(fy) * kWhiteY;
    const double z = InverseF(fz) * kWhiteZ;
    const double r = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    const double g = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    const double b = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    return Rgb8{Channel(r), Channel(g), Channel(b)};
}

std::size_t NearestColour(const Lab& colour, std::span<const Lab> colours) {
    std::size_t best = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t k = 0; k < colours.size(); ++k) {
        const float d = DeltaE76Squared(colour, colours[k]);
        // Strictly less, so a later colour at equal distance does not replace an earlier one.
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return best;
}

Lab MedianLab(std::span<const Lab> colours) {
    std::vector<float> l, a, b;
    l.reserve(colours.size());
    a.reserve(colours.size());
    b.reserve(colours.size());
    for (const Lab& c : colours) {
        l.push_back(c.l);
        a.push_back(c.a);
        b.push_back(c.b);
    }
    const auto median = [](std::vector<float>& values) {
        // For an even number of values this is the upper of the two middle ones: 1, 2, 3, 4 gives
        // index 2, so 3. An empty list would have no element to read here.
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    };
    return Lab{median(l), median(a), median(b)};
}
