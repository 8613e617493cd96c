/*
 * Recovers depth by alternating two steps: a light is fitted to the normals of the current depth,
 * then a sparse linear system gives the departure from the reference under that light.
 * SolveShadingDepth first settles which pixels are usable skin, and each round hands the light and
 * a mask of equations to SolveDeparture. That function works on face pixels only, numbered by
 * FaceIndex, and gathers its rows in NormalEquations. Its result is added to the reference, not to
 * the previous depth, so a later round replaces the earlier departure.
 */
#include "face/shading_depth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The unknowns: one departure per face pixel; -1 off the face.
struct FaceIndex {
    int width = 0, height = 0;
    std::vector<int> unknown;
    // The inverse of unknown: unknown[pixel[k]] == k.
    std::vector<std::size_t> pixel;

    // The bounds are tested on column and row because a flat index would wrap: at width 10, column
    // -1 of row 2 is index 19, the end of row 1.
    int At(int column, int row) const {
        if (column < 0 || row < 0 || column >= width || row >= height) return -1;
        return unknown[static_cast<std::size_t>(row) * width + column];
    }
};

FaceIndex IndexFace(const std::vector<double>& reference, int width, int height) {
    FaceIndex index{width, height, std::vector<int>(reference.size(), -1), {}};
    for (std::size_t i = 0; i < reference.size(); ++i)
        if (!std::isnan(reference[i])) {
            index.unknown[i] = static_cast<int>(index.pixel.size());
            index.pixel.push_back(i);
        }
    return index;
}

// An empty mask marks nothing; any other must be as long as the grid.
bool Marked(const std::vector<std::uint8_t>& mask, std::size_t i) {
    return !mask.empty() && mask[i] != 0;
}

// The least-squares rows, gathered straight into the normal equations.
class NormalEquations {
public:
    explicit NormalEquations(int unknowns) : right_(Eigen::VectorXd::Zero(unknowns)) {}

    // weight x (sum of coefficient x unknown - value)^2
    void Add(std::initializer_list<std::pair<int, double>> terms, double value, double weight) {
        // Every index must be a real unknown, never -1. Terms (3, 0.5) and (4, -0.5) with value 2
        // and weight 1 add 1 and -1 to the right side, 0.25 to both diagonal entries and -0.25 to
        // the two between them.
        for (const auto& [a, ca] : terms) {
            right_(a) += weight * ca * value;
            for (const auto& [b, cb] : terms) triplets_.emplace_back(a, b, weight * ca * cb);
        }
    }

    Eigen::VectorXd Solve(int unknowns) {
        Eigen::SparseMatrix<double> matrix(unknowns, unknowns);
        // Triplets for the same entry are summed here, which is what adds the rows together.
        matrix.setFromTriplets(triplets_.begin(), triplets_.end());
        Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> solver(matrix);
        // A failed factorisation gives a zero departure, so the depth falls back to the reference.
        if (solver.info() != Eigen::Success) return Eigen::VectorXd::Zero(unknowns);
        return solver.solve(right_);
    }

private:
    std::vector<Eigen::Triplet<double>> triplets_;
    Eigen::VectorXd right_;
};

// One solve of the departure under a light, the normals' lengths (and the
// second-order terms) taken from the current depth.
std::vector<double> SolveDeparture(const ShadingInputs& in, const FaceIndex& index,
                                   const std::vector<double>& brightness,
                                   const std::vector<double>& depth, const FaceLight& light,
                                   const std::vector<std::uint8_t>& equations,
                                   const ShadingOptions& options) {
    const int unknowns = static_cast<int>(index.pixel.size());
    NormalEquations system(unknowns);
    const std::vector<SurfaceNormal> normals = NormalsOf(depth, in.width, in.height);
    const std::span<const double> c = light.Coefficients();
    for (int k = 0; k < unknowns; ++k) {
        const std::size_t i = index.pixel[static_cast<std::size_t>(k)];
        const int column = static_cast<int>(i % in.width), row = static_cast<int>(i / in.width);
        const int left = index.At(column - 1, row), right = index.At(column + 1, row);
        const int up = index.At(column, row - 1), down = index.At(column, row + 1);
        // The differences below read all four neighbours, in the grid and in the reference, where
        // a pixel off the face is NaN.
        const bool inside = left >= 0 && right >= 0 && up >= 0 && down >= 0;

        if (inside) {
            // A flat or evenly sloping departure costs nothing here; only the holds and the image
            // equations restrain it.
            system.Add({{left, 1}, {right, 1}, {up, 1}, {down, 1}, {k, -4}}, 0, options.smoothness);
        }
        const bool painted = Marked(in.painted, i) || !Marked(in.skin, i);
        // Each unknown gets a hold, so even one without an image equation is tied to 0.
        system.Add({{k, 1}}, 0,
                   !inside
                       ? options.borderHold
                       : (painted || equations[i] == 0 ? options.paintedHold : options.skinHold));
        if (!inside || equations[i] == 0) continue;

        // The image equation, c0 + (c1 nx + c2 ny + c3 nz) + second order =
        // brightness with n = (-p, q, 1) / length, times the length.
        const SurfaceNormal& n = normals[i];
        // Taken from the current depth and fixed during the solve, while p and q below are the
        // reference's slopes, since the unknown is only the departure from it.
        const double length = 1 / n.z;
        double secondOrder = 0;
        if (light.Terms() == LightTerms::SecondOrder) {
            const LightBasisValues y = LightBasis(n, LightTerms::SecondOrder);
            // The first four values are the constant and linear terms, already in the equation;
            // the rest become a known number at the current normal.
            for (std::size_t t = 4; t < y.size(); ++t) secondOrder += c[t] * y[t];
        }
        const std::size_t across = static_cast<std::size_t>(in.width);
        const double p = (in.reference[i + 1] - in.reference[i - 1]) / 2;
        const double q = (in.reference[i + across] - in.reference[i - across]) / 2;
        // On a flat reference (length 1, p = q = 0) with c0 = 0.2, c1 = 0.5, c2 = 0, c3 = 0.8 and
        // brightness 0.9, the value is -0.1, which asks for d_right - d_left = 0.4.
        const double value =
            length * (brightness[i] - c[0] - secondOrder) - c[3] + c[1] * p - c[2] * q;
        // -c1 (d_right - d_left) / 2 + c2 (d_down - d_up) / 2 = value
        system.Add({{left, c[1] / 2}, {right, -c[1] / 2}, {up, -c[2] / 2}, {down, c[2] / 2}}, value,
                   1.0);
    }
    const Eigen::VectorXd solved = system.Solve(unknowns);
    std::vector<double> departure(in.reference.size(), kNaN);
    for (int k = 0; k < unknowns; ++k)
        departure[index.pixel[static_cast<std::size_t>(k)]] = solved(k);
    return departure;
}

}  // namespace

ShadingRelief SolveShadingDepth(const ShadingInputs& in, const ShadingOptions& options) {
    // Cast before multiplying, so the product is not formed in int. A negative side gives a
    // meaningless size, but the sides are tested first.
    const std::size_t size = static_cast<std::size_t>(in.width) * in.height;
    if (in.width <= 0 || in.height <= 0 || in.reference.size() != size ||
        in.luminance.size() != size || in.skin.size() != size ||
        (!in.painted.empty() && in.painted.size() != size))
        throw std::invalid_argument("the shading's grids differ in size");

    const FaceIndex index = IndexFace(in.reference, in.width, in.height);
    std::vector<std::uint8_t> skin(size, 0);
    std::vector<double> skinValues;
    for (std::size_t i = 0; i < size; ++i) {
        // A luminance that is not finite must stay out: one such value would spread through the
        // whole solve.
        skin[i] = in.skin[i] != 0 && !Marked(in.painted, i) && !std::isnan(in.reference[i]) &&
                  std::isfinite(in.luminance[i]);
        if (skin[i] != 0) skinValues.push_back(in.luminance[i]);
    }
    ShadingRelief relief;
    relief.departure.assign(size, kNaN);
    // From here the result is valid for the early return: no departure, every pixel unexplained.
    for (const std::size_t i : index.pixel) relief.departure[i] = 0;
    relief.unexplained.assign(size, 1);
    relief.skinMedian = Median(skinValues);
    if (skinValues.size() < 16 || relief.skinMedian <= 0) return relief;

    std::vector<double> brightness(size);
    for (std::size_t i = 0; i < size; ++i) brightness[i] = in.luminance[i] / relief.skinMedian;

    std::vector<double> depth = in.reference;
    // Zero rounds still enter once, to fit the light and mark the pixels.
    for (int round = 0; round < std::max(options.rounds, 1); ++round) {
        const std::vector<SurfaceNormal> normals = NormalsOf(depth, in.width, in.height);
        const LightFit fit = FitLight(normals, brightness, skin, {.terms = options.terms});
        relief.light = fit.light;
        const SurfaceNormal toLight = fit.light.Direction();
        std::vector<std::uint8_t> equations(size, 0);
        for (std::size_t i = 0; i < size; ++i) {
            const SurfaceNormal& n = normals[i];
            // The light's outliers are left out only where no shape could
            // explain them: far darker (paint) or lighter (gloss) than shaded.
            const double ratio = skin[i] != 0 ? brightness[i] / fit.light.Shading(n) : 1.0;
            // With a share of 0.7, a dark outlier at 0.6 of its shading is dropped and one at 0.8
            // keeps its equation; a bright one is dropped above about 1.43.
            const bool painted = (fit.dark[i] != 0 && ratio < options.paintedShare) ||
                                 (fit.bright[i] != 0 && ratio > 1 / options.paintedShare);
            equations[i] =
                skin[i] != 0 && !painted &&
                n.x * toLight.x + n.y * toLight.y + n.z * toLight.z > options.facingFloor;
            relief.unexplained[i] = equations[i] == 0;
        }
        if (options.rounds == 0) break;
        relief.departure =
            SolveDeparture(in, index, brightness, depth, fit.light, equations, options);
        for (const std::size_t i : index.pixel) depth[i] = in.reference[i] + relief.departure[i];
    }
    // The light and the unexplained marks come from the shape before the last solve; they are not
    // renewed for the final depth.
    return relief;
}
