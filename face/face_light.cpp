/*
 * Estimates how a face is lit and divides that light out of its brightness. NormalsOf turns a
 * depth grid into surface normals and LinearLuminance turns the picture into linear light, both
 * row by row from the top, so one index means the same pixel in each. FitLight solves for the
 * coefficients that best explain the luminance from the normals and marks the pixels that don't
 * fit. The resulting FaceLight predicts the shading of a normal, and Unshaded divides a value by
 * such a shading.
 */
#include "face/face_light.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <Eigen/Dense>

namespace {

// Luminance weights of sRGB's primaries.
constexpr double kRed = 0.2126, kGreen = 0.7152, kBlue = 0.0722;

// The normal distribution's deviation over its median absolute deviation.
constexpr double kDeviationPerMad = 1.4826;

// Undoes sRGB's encoding, since shading scales light itself and not the encoded byte: 128 decodes
// to about 0.216, not 0.5.
double Decoded(std::uint8_t encoded) {
    const double c = encoded / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

// Takes a copy because nth_element reorders it. An even count gives the upper of the two middle
// values: 1, 2, 3, 4 gives 3. The values must hold no NaN, which has no place in the ordering.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Slopes are taken per pixel step, so the depth must be in pixels too for the normals to be true.
// Points without depth keep a NaN normal.
std::vector<SurfaceNormal> NormalsOf(std::span<const double> depth, int width, int height) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    std::vector<SurfaceNormal> normals(depth.size(), SurfaceNormal{kNaN, kNaN, kNaN});
    const auto at = [&](int column, int row) {
        if (column < 0 || row < 0 || column >= width || row >= height) return kNaN;
        return depth[static_cast<std::size_t>(row) * width + column];
    };
    // The slope through a point from its two neighbours, or one of them.
    const auto slope = [](double before, double here, double after) {
        // Depths 2, 3, 6 give (6 - 2) / 2 = 2; with the 6 missing, the one-sided 3 - 2 = 1 still
        // gives the mesh's edge a slope.
        if (!std::isnan(before) && !std::isnan(after)) return (after - before) / 2;
        if (!std::isnan(after)) return after - here;
        if (!std::isnan(before)) return here - before;
        return kNaN;
    };
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const double here = at(column, row);
            if (std::isnan(here)) continue;
            const double alongRow = slope(at(column - 1, row), here, at(column + 1, row));
            const double down = slope(at(column, row - 1), here, at(column, row + 1));
            if (std::isnan(alongRow) || std::isnan(down)) continue;
            // y is up while rows go down: the surface rises upwards by -down.
            const double length = std::sqrt(1 + alongRow * alongRow + down * down);
            // Where depth grows by 1 per row downwards and is level across, this gives (0, 0.71,
            // 0.71): the surface faces up and towards the viewer.
            normals[static_cast<std::size_t>(row) * width + column] = {-alongRow / length,
                                                                       down / length, 1 / length};
        }
    return normals;
}

std::vector<double> LinearLuminance(const FacePicture& picture) {
    std::vector<double> light(static_cast<std::size_t>(picture.width) * picture.height);
    for (std::size_t i = 0; i < light.size(); ++i) {
        const std::uint8_t* rgb = &picture.rgb[3 * i];
        light[i] = kRed * Decoded(rgb[0]) + kGreen * Decoded(rgb[1]) + kBlue * Decoded(rgb[2]);
    }
    return light;
}

// Four coefficients are the constant and the three linear terms, nine add the second order;
// Direction relies on the first four being there.
FaceLight::FaceLight(std::vector<double> coefficients) : coefficients_(std::move(coefficients)) {
    if (coefficients_.size() != 4 && coefficients_.size() != 9)
        throw std::invalid_argument("a face light has 4 or 9 coefficients");
}

// The order is shared by FitLight, Shading and Direction. The terms carry no normalising factors,
// as the fitted coefficients absorb them.
LightBasisValues LightBasis(const SurfaceNormal& n, LightTerms terms) {
    LightBasisValues basis{1, n.x, n.y, n.z};
    if (terms == LightTerms::SecondOrder) {
        basis[4] = n.x * n.y;
        basis[5] = n.x * n.z;
        basis[6] = n.y * n.z;
        basis[7] = n.x * n.x - n.y * n.y;
        basis[8] = 3 * n.z * n.z - 1;
    }
    return basis;
}

// The sum isn't clamped, so it can fall below 0 for normals turned away from the light; Unshaded's
// floor catches that.
double FaceLight::Shading(const SurfaceNormal& n) const {
    const LightBasisValues basis = LightBasis(n, Terms());
    double sum = 0;
    for (std::size_t k = 0; k < coefficients_.size(); ++k) sum += coefficients_[k] * basis[k];
    return sum;
}

// Uses the linear terms alone. With no linear part it points at the viewer, avoiding 0 / 0.
SurfaceNormal FaceLight::Direction() const {
    const double x = coefficients_[1], y = coefficients_[2], z = coefficients_[3];
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length == 0) return {0, 0, 1};
    return {x / length, y / length, z / length};
}

// Least squares repeated in rounds, each leaving out the pixels that the round before found too
// far off, so that shadows and highlights don't pull the light.
LightFit FitLight(std::span<const SurfaceNormal> normals, std::span<const double> luminance,
                  std::span<const std::uint8_t> use, const LightFitOptions& options) {
    if (normals.size() != luminance.size() || use.size() != luminance.size())
        throw std::invalid_argument("the light's normals, luminance and mask differ in size");
    // The enum's value serves as the number of coefficients.
    const int terms = static_cast<int>(options.terms);
    std::vector<std::size_t> usable;
    for (std::size_t i = 0; i < use.size(); ++i)
        if (use[i] != 0 && Defined(normals[i]) && std::isfinite(luminance[i])) usable.push_back(i);
    if (usable.size() < static_cast<std::size_t>(terms))
        throw std::invalid_argument("too few pixels to fit a light to");

    Eigen::MatrixXd basis(static_cast<Eigen::Index>(usable.size()), terms);
    Eigen::VectorXd values(static_cast<Eigen::Index>(usable.size()));
    for (std::size_t k = 0; k < usable.size(); ++k) {
        const LightBasisValues y = LightBasis(normals[usable[k]], options.terms);
        for (int t = 0; t < terms; ++t) basis(static_cast<Eigen::Index>(k), t) = y[t];
        values(static_cast<Eigen::Index>(k)) = luminance[usable[k]];
    }

    std::vector<std::uint8_t> kept(usable.size(), 1);
    Eigen::VectorXd coefficients = Eigen::VectorXd::Zero(terms);
    Eigen::VectorXd residuals;
    double deviation = 0;
    // At least one round runs, since the marking below reads its residuals.
    for (int round = 0; round < std::max(options.rounds, 1); ++round) {
        Eigen::MatrixXd normal = Eigen::MatrixXd::Zero(terms, terms);
        Eigen::VectorXd right = Eigen::VectorXd::Zero(terms);
        for (std::size_t k = 0; k < usable.size(); ++k) {
            if (kept[k] == 0) continue;
            const auto row = basis.row(static_cast<Eigen::Index>(k));
            normal.noalias() += row.transpose() * row;
            right.noalias() += row.transpose() * values(static_cast<Eigen::Index>(k));
        }
        coefficients = normal.ldlt().solve(right);
        // Taken over all usable pixels, so one dropped earlier can return when the new fit suits
        // it.
        residuals = values - basis * coefficients;
        std::vector<double> sizes;
        for (std::size_t k = 0; k < usable.size(); ++k)
            if (kept[k] != 0) sizes.push_back(std::abs(residuals(static_cast<Eigen::Index>(k))));
        // A median size of 0.02 gives a deviation of about 0.03, barely moved by a few extreme
        // pixels.
        deviation = kDeviationPerMad * Median(std::move(sizes));
        std::size_t count = 0;
        for (std::size_t k = 0; k < usable.size(); ++k) {
            // The comparison includes equality, so a perfect fit with deviation 0 keeps its exact
            // pixels.
            kept[k] = std::abs(residuals(static_cast<Eigen::Index>(k))) <=
                      options.outlierDeviations * deviation;
            count += kept[k];
        }
        // Fewer pixels than unknowns can't settle another solve; this round's coefficients stand.
        if (count < static_cast<std::size_t>(terms)) break;
    }

    LightFit fit{FaceLight(std::vector<double>(coefficients.begin(), coefficients.end())),
                 std::vector<std::uint8_t>(use.size(), 0), std::vector<std::uint8_t>(use.size(), 0),
                 deviation};
    // Goes back from the usable pixels to the picture's indices; a negative residual means darker
    // than the light predicts.
    for (std::size_t k = 0; k < usable.size(); ++k) {
        const double r = residuals(static_cast<Eigen::Index>(k));
        if (std::abs(r) <= options.outlierDeviations * deviation) continue;
        (r < 0 ? fit.dark : fit.bright)[usable[k]] = 1;
    }
    return fit;
}

// With a floor of 0.1, a value of 0.3 under shading 0.05 gives 3, not 6; a floor above 0 also
// rules out division by 0.
double Unshaded(double value, double shading, double floor) {
    return value / std::max(shading, floor);
}
