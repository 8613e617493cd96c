#include "face/face_warp.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace {

// A slight smoothing of the spline that keeps its system solvable when two
// points nearly coincide; small beside the kernel's values at pixel distances.
constexpr double kRegularisation = 1e-3;

// The thin-plate kernel r^2 log r^2, 0 at r = 0.
double Kernel(double dx, double dy) {
    const double r2 = dx * dx + dy * dy;
    return r2 > 0 ? r2 * std::log(r2) : 0;
}

// Solves a x = b in place for two right-hand sides by Gaussian elimination
// with partial pivoting; a is n x n, row-major.
void Solve(std::vector<double>& a, std::vector<double>& bx, std::vector<double>& by,
           std::size_t n) {
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t row = col + 1; row < n; ++row)
            if (std::abs(a[row * n + col]) > std::abs(a[pivot * n + col])) pivot = row;
        if (a[pivot * n + col] == 0) throw std::invalid_argument("the points lie on one line");
        if (pivot != col) {
            for (std::size_t k = 0; k < n; ++k) std::swap(a[col * n + k], a[pivot * n + k]);
            std::swap(bx[col], bx[pivot]);
            std::swap(by[col], by[pivot]);
        }
        for (std::size_t row = col + 1; row < n; ++row) {
            const double f = a[row * n + col] / a[col * n + col];
            if (f == 0) continue;
            for (std::size_t k = col; k < n; ++k) a[row * n + k] -= f * a[col * n + k];
            bx[row] -= f * bx[col];
            by[row] -= f * by[col];
        }
    }
    for (std::size_t row = n; row-- > 0;) {
        for (std::size_t k = row + 1; k < n; ++k) {
            bx[row] -= a[row * n + k] * bx[k];
            by[row] -= a[row * n + k] * by[k];
        }
        bx[row] /= a[row * n + row];
        by[row] /= a[row * n + row];
    }
}

}  // namespace

FaceWarp::FaceWarp(std::span<const mean_face::FrontalPoint> from, std::span<const BitmapPoint> to) {
    const std::size_t n = from.size();
    if (n < 3 || to.size() != n) throw std::invalid_argument("three points or more are needed");

    // The similarity, as the complex factor a = s e^(i turn) fitting the
    // centred points (mesh y turned downwards) by least squares.
    double fx = 0, fy = 0, tx = 0, ty = 0;
    for (std::size_t i = 0; i < n; ++i) {
        fx += from[i].x;
        fy -= from[i].y;
        tx += to[i].x;
        ty += to[i].y;
    }
    fx /= static_cast<double>(n);
    fy /= static_cast<double>(n);
    tx /= static_cast<double>(n);
    ty /= static_cast<double>(n);
    double re = 0, im = 0, norm = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double ux = from[i].x - fx, uy = -from[i].y - fy;
        const double vx = to[i].x - tx, vy = to[i].y - ty;
        re += ux * vx + uy * vy;
        im += ux * vy - uy * vx;
        norm += ux * ux + uy * uy;
    }
    if (norm == 0) throw std::invalid_argument("the points coincide");
    cosTurn_ = re / norm;
    sinTurn_ = im / norm;
    scale_ = std::hypot(cosTurn_, sinTurn_);
    shift_ = {tx - (cosTurn_ * fx - sinTurn_ * fy), ty - (sinTurn_ * fx + cosTurn_ * fy)};

    // The spline from the similar points to the picture points.
    centres_.resize(n);
    for (std::size_t i = 0; i < n; ++i) centres_[i] = Similar(from[i]);
    const std::size_t size = n + 3;
    std::vector<double> a(size * size, 0.0), bx(size, 0.0), by(size, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j)
            a[i * size + j] = Kernel(centres_[i].x - centres_[j].x, centres_[i].y - centres_[j].y);
        a[i * size + i] += kRegularisation;
        const double row[3] = {1, centres_[i].x, centres_[i].y};
        for (std::size_t k = 0; k < 3; ++k) {
            a[i * size + n + k] = row[k];
            a[(n + k) * size + i] = row[k];
        }
        bx[i] = to[i].x;
        by[i] = to[i].y;
    }
    Solve(a, bx, by, size);
    weights_.resize(n);
    for (std::size_t i = 0; i < n; ++i) weights_[i] = {bx[i], by[i]};
    for (std::size_t k = 0; k < 3; ++k) {
        affine_[0][k] = bx[n + k];
        affine_[1][k] = by[n + k];
    }
}

BitmapPoint FaceWarp::Similar(mean_face::FrontalPoint p) const {
    const double x = p.x, y = -p.y;
    return {cosTurn_ * x - sinTurn_ * y + shift_.x, sinTurn_ * x + cosTurn_ * y + shift_.y};
}

mean_face::FrontalPoint FaceWarp::Unsimilar(BitmapPoint p) const {
    const double dx = p.x - shift_.x, dy = p.y - shift_.y;
    const double norm = scale_ * scale_;
    return {(cosTurn_ * dx + sinTurn_ * dy) / norm, -(-sinTurn_ * dx + cosTurn_ * dy) / norm};
}

BitmapPoint FaceWarp::operator()(mean_face::FrontalPoint p) const {
    const BitmapPoint q = Similar(p);
    BitmapPoint out{affine_[0][0] + affine_[0][1] * q.x + affine_[0][2] * q.y,
                    affine_[1][0] + affine_[1][1] * q.x + affine_[1][2] * q.y};
    for (std::size_t i = 0; i < centres_.size(); ++i) {
        const double k = Kernel(q.x - centres_[i].x, q.y - centres_[i].y);
        out.x += weights_[i].x * k;
        out.y += weights_[i].y * k;
    }
    return out;
}
