#include "face/person_head.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "face/face_layout.h"
#include "face/face_warp.h"

namespace {

// The forehead's middle on the mean face, whose height hair and headwear
// approach but do not pass: softly limited above this share of it.
constexpr mean_face::FrontalPoint kForehead = {0.0, 6.0};
constexpr double kCapKnee = 0.8;

// Below the chin the head gives way to the body's own form within this drop
// (cm): neck, shoulders and clothes rounded across their own width, up to
// this share of the forehead's height where they are widest.
constexpr double kChinY = face_layout::kMeanChinCm;
constexpr double kNeckDropCm = 1.5;
constexpr double kBodyShare = 0.55;

// A point's distance to the outline is measured from the middle of the
// boundary between the points on either side of it.
constexpr double kHalfPoint = 0.5;

// 0 above the chin, 1 from kNeckDropCm below it, smooth between.
double BodyShare(double y) {
    const double t = std::clamp((kChinY - y) / kNeckDropCm, 0.0, 1.0);
    return (1 - std::cos(std::numbers::pi * t)) / 2;
}

// A rounded cross-section: 0 at the outline (depth 0), 1 at the deepest
// point (depth 1), level there; a parabola, as a taut membrane across a strip.
double Rounded(double depth) {
    const double x = std::clamp(depth, 0.0, 1.0);
    return x * (2 - x);
}

// The identity up to the knee, then rising ever more slowly towards cap.
double SoftlyBelow(double depth, double cap) {
    const double knee = kCapKnee * cap;
    if (depth <= knee || cap <= 0) return depth;
    const double room = cap - knee;
    return knee + room * std::tanh((depth - knee) / room);
}

}  // namespace

HeadOutline PersonOutlineField(const PixelMask& person) {
    const int width = person.width, height = person.height;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    cv::Mat inside(height, width, CV_8U);
    for (std::size_t i = 0; i < count; ++i) inside.data[i] = person.inside[i] ? 255 : 0;
    // The person's points' distance to the nearest background point. The
    // picture's edges are no outline: the person runs on beyond them.
    cv::Mat toOutside;
    cv::distanceTransform(inside, toOutside, cv::DIST_L2, cv::DIST_MASK_PRECISE);

    HeadOutline outline{width, height, std::vector<double>(count)};
    const auto* out = toOutside.ptr<float>();
    for (std::size_t i = 0; i < count; ++i)
        outline.inside[i] = inside.data[i] ? out[i] - kHalfPoint : -kHalfPoint;
    return outline;
}

void SettlePersonHead(std::vector<double>& grid, const std::vector<bool>& onFace, int width,
                      int height, const FaceWarp& warp) {
    // The forehead's height, or the face's highest point where the forehead
    // lies off the picture or off the face.
    double cap = 0;
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (onFace[i]) cap = std::max(cap, grid[i]);
    const BitmapPoint forehead = warp(kForehead);
    const int foreheadColumn = static_cast<int>(std::lround(forehead.x));
    const int foreheadRow = static_cast<int>(std::lround(forehead.y));
    if (foreheadColumn >= 0 && foreheadColumn < width && foreheadRow >= 0 && foreheadRow < height) {
        const std::size_t i = static_cast<std::size_t>(foreheadRow) * width + foreheadColumn;
        if (onFace[i]) cap = grid[i];
    }

    // How far each of the person's points lies inside the outline, and how
    // far the body's deepest point: the body's form is rounded across that.
    const std::size_t count = grid.size();
    cv::Mat inside(height, width, CV_8U);
    for (std::size_t i = 0; i < count; ++i) inside.data[i] = grid[i] > 0 ? 255 : 0;
    cv::Mat toOutside;
    cv::distanceTransform(inside, toOutside, cv::DIST_L2, cv::DIST_MASK_PRECISE);
    const auto* depthInside = toOutside.ptr<float>();
    std::vector<double> bodyShare(count, 0);
    double deepest = 0;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * width + column;
            if (onFace[i] || grid[i] <= 0) continue;
            bodyShare[i] =
                BodyShare(warp.Unsimilar({static_cast<double>(column), static_cast<double>(row)}).y);
            if (bodyShare[i] > 0) deepest = std::max<double>(deepest, depthInside[i]);
        }

    const double bodyHeight = kBodyShare * cap;
    for (std::size_t i = 0; i < count; ++i) {
        if (onFace[i] || grid[i] <= 0) continue;
        const double head = SoftlyBelow(grid[i], cap);
        const double body =
            deepest > 0 ? bodyHeight * Rounded((depthInside[i] - kHalfPoint) / deepest) : 0;
        grid[i] = head + bodyShare[i] * (body - head);
    }
}
