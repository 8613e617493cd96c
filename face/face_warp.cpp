#include "face/face_warp.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>

#include <dlib/matrix.h>

namespace {

// The spline is smoothed by this share of its kernel's value at the points'
// spread: two points that nearly coincide pull against each other gently
// instead of tearing the surface, whatever the picture's size.
constexpr double kSmoothingShare = 1e-2;
// A system whose smallest singular value is below this share of its largest
// has no trustworthy solution (points on one line or on one place).
constexpr double kLeastSingularShare = 1e-12;

// The thin-plate kernel r^2 log r^2, 0 at r = 0.
double Kernel(double dx, double dy) {
    const double r2 = dx * dx + dy * dy;
    return r2 > 0 ? r2 * std::log(r2) : 0;
}

// Root mean square distance of the points from their centre.
double Spread(const std::vector<BitmapPoint>& points) {
    double cx = 0, cy = 0;
    for (const BitmapPoint& p : points) {
        cx += p.x;
        cy += p.y;
    }
    cx /= static_cast<double>(points.size());
    cy /= static_cast<double>(points.size());
    double sum = 0;
    for (const BitmapPoint& p : points) sum += (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy);
    return std::sqrt(sum / static_cast<double>(points.size()));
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
    const double spread = Spread(centres_);
    const double smoothing = kSmoothingShare * std::abs(Kernel(spread, 0));
    dlib::matrix<double> a = dlib::zeros_matrix<double>(size, size);
    dlib::matrix<double> b = dlib::zeros_matrix<double>(size, 2);
    for (std::size_t i = 0; i < n; ++i) {
        const long r = static_cast<long>(i);
        for (std::size_t j = 0; j < n; ++j)
            a(r, static_cast<long>(j)) =
                Kernel(centres_[i].x - centres_[j].x, centres_[i].y - centres_[j].y);
        a(r, r) += smoothing;
        const double row[3] = {1, centres_[i].x, centres_[i].y};
        for (std::size_t k = 0; k < 3; ++k) {
            a(r, static_cast<long>(n + k)) = row[k];
            a(static_cast<long>(n + k), r) = row[k];
        }
        b(r, 0) = to[i].x;
        b(r, 1) = to[i].y;
    }
    // Solved through the singular values, which also tell how well posed it is.
    dlib::matrix<double> u, w, v;
    dlib::svd3(a, u, w, v);
    const double largest = dlib::max(w), smallest = dlib::min(w);
    if (!std::isfinite(largest) || !(smallest > kLeastSingularShare * largest))
        throw std::invalid_argument("the points lie on one line or one place");
    const dlib::matrix<double> x = v * dlib::diagm(dlib::reciprocal(w)) * dlib::trans(u) * b;
    weights_.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        weights_[i] = {x(static_cast<long>(i), 0), x(static_cast<long>(i), 1)};
    for (std::size_t k = 0; k < 3; ++k) {
        affine_[0][k] = x(static_cast<long>(n + k), 0);
        affine_[1][k] = x(static_cast<long>(n + k), 1);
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
