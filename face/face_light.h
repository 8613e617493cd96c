#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "face/face_picture.h"

// A unit normal of the face's surface: x to the picture's right, y up, z
// towards the viewer. An undefined normal has NaN components.
struct SurfaceNormal {
    double x = 0;
    double y = 0;
    double z = 1;
};

inline bool Defined(const SurfaceNormal& n) { return !std::isnan(n.x + n.y + n.z); }

// The middle of the values (of an even count, the upper of the two); 0 for none.
double Median(std::vector<double> values);

// The normals of a depth grid (row-major, top row first, nearer higher, in
// the grid's own pixel units so that its slopes are the surface's): central
// differences, one-sided beside an undefined (NaN) neighbour; NaN where the
// depth is undefined or has no defined neighbour across or along.
std::vector<SurfaceNormal> NormalsOf(std::span<const double> depth, int width, int height);

// The picture's luminance in linear light (sRGB decoded), 0 ... 1 per pixel,
// rows top first: a matte surface's brightness is proportional to it.
std::vector<double> LinearLuminance(const FacePicture& picture);

// How many spherical-harmonic terms the light has: the constant and the three
// of first order (an ambient light plus one direction), or those and the five
// of second order as well.
enum class LightTerms { FirstOrder = 4, SecondOrder = 9 };

// The light on the face, times the skin's albedo: the brightness of a matte
// surface point of normal n is Shading(n) = c . Y(n), with Y = (1, x, y, z)
// and, at second order, (xy, xz, yz, x^2 - y^2, 3z^2 - 1) as well.
class FaceLight {
public:
    FaceLight() = default;
    // 4 or 9 coefficients; any other count throws std::invalid_argument.
    explicit FaceLight(std::vector<double> coefficients);

    double Shading(const SurfaceNormal& n) const;
    // The first-order terms' direction (unit), where the light comes from.
    SurfaceNormal Direction() const;
    std::span<const double> Coefficients() const { return coefficients_; }
    LightTerms Terms() const {
        return coefficients_.size() == 9 ? LightTerms::SecondOrder : LightTerms::FirstOrder;
    }

private:
    std::vector<double> coefficients_ = {1, 0, 0, 0};
};

// The basis Y(n) of a light of the given terms: its first 4 or 9 values
// (the rest zero; a fixed array, as it is asked for at every pixel).
using LightBasisValues = std::array<double, static_cast<std::size_t>(LightTerms::SecondOrder)>;
LightBasisValues LightBasis(const SurfaceNormal& n, LightTerms terms);

struct LightFitOptions {
    LightTerms terms = LightTerms::FirstOrder;
    // A pixel further than this many robust deviations from the fit (painted
    // features, cast shadows, highlights, hair) no longer counts.
    double outlierDeviations = 2.5;
    int rounds = 6;
};

// The light that best explains the luminance at the pixels to use, robustly:
// a least-squares fit, then again and again without the pixels it explains
// badly. `dark` marks the pixels left out as too dark for their normal (the
// surface's own colour is darker there: brows, lashes, lips, frames, hair);
// `bright` those too light. Pixels with an undefined normal or not to use are
// in neither. Throws std::invalid_argument when the sizes differ or fewer
// pixels than terms can be used.
struct LightFit {
    FaceLight light;
    std::vector<std::uint8_t> dark;
    std::vector<std::uint8_t> bright;
    // The robust deviation of the pixels kept from the fit.
    double deviation = 0;
};
LightFit FitLight(std::span<const SurfaceNormal> normals, std::span<const double> luminance,
                  std::span<const std::uint8_t> use, const LightFitOptions& options = {});

// A colour value with the light's shading taken out: value / shading, the
// shading held at least `floor` so that dark shading gives no glare.
double Unshaded(double value, double shading, double floor);
