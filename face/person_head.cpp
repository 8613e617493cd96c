#include "face/person_head.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "face/face_warp.h"
#include "face/membrane.h"

namespace {

// The membrane's bulge: a 5 cm gap between face and outline rises by 1.5 cm
// (in the relief's depth scale) in its middle beyond the straight line.
constexpr double kBulgeCm = 1.5;
constexpr double kBulgeSpanCm = 5.0;
// The band around the face that always falls softly to the background.
constexpr double kFallOffCm = 2.0;

// The forehead's middle on the mean face, whose height hair and headwear
// approach but do not pass: softly limited above this share of it.
constexpr mean_face::FrontalPoint kForehead = {0.0, 6.0};
constexpr double kCapKnee = 0.8;

// Below the chin the membrane sinks to this share of its height within this
// drop (cm); the face's lowest point lies at y = -9.4.
constexpr double kChinY = -9.4;
constexpr double kNeckDropCm = 3.0;
constexpr double kNeckShare = 0.55;

// 1 above the chin, kNeckShare from kNeckDropCm below it, smooth between.
double NeckShare(double y) {
    const double t = std::clamp((kChinY - y) / kNeckDropCm, 0.0, 1.0);
    const double smooth = (1 - std::cos(std::numbers::pi * t)) / 2;
    return 1 - (1 - kNeckShare) * smooth;
}

// The identity up to the knee, then rising ever more slowly towards cap.
double SoftlyBelow(double depth, double cap) {
    const double knee = kCapKnee * cap;
    if (depth <= knee || cap <= 0) return depth;
    const double room = cap - knee;
    return knee + room * std::tanh((depth - knee) / room);
}

}  // namespace

void FillPersonHead(std::vector<double>& grid, int width, int height, const FaceWarp& warp,
                    double unit, const PixelMask& person) {
    const double pxPerCm = warp.Scale();
    cv::Mat face(height, width, CV_8U);
    for (std::size_t i = 0; i < grid.size(); ++i) face.data[i] = !std::isnan(grid[i]);

    // The forehead's height, or the face's highest point where the forehead
    // lies off the picture.
    double cap = 0;
    for (const double depth : grid)
        if (!std::isnan(depth)) cap = std::max(cap, depth);
    const BitmapPoint forehead = warp(kForehead);
    const int foreheadColumn = static_cast<int>(std::lround(forehead.x));
    const int foreheadRow = static_cast<int>(std::lround(forehead.y));
    if (foreheadColumn >= 0 && foreheadColumn < width && foreheadRow >= 0 && foreheadRow < height) {
        const double depth = grid[static_cast<std::size_t>(foreheadRow) * width + foreheadColumn];
        if (!std::isnan(depth)) cap = depth;
    }

    // Free: the person's pixels and the band around the face, less the face.
    const int band = std::max(1, static_cast<int>(std::lround(kFallOffCm * pxPerCm)));
    cv::Mat near;
    cv::dilate(face, near,
               cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * band + 1, 2 * band + 1)));
    std::vector<std::uint8_t> free(grid.size(), 0);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (face.data[i]) continue;
        grid[i] = 0;
        free[i] = person.inside[i] || near.data[i];
    }

    const double push = 8 * kBulgeCm * unit / (kBulgeSpanCm * kBulgeSpanCm * pxPerCm * pxPerCm);
    RelaxMembrane(grid, free, width, height, push);

    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * width + column;
            if (!free[i]) continue;
            const double y =
                warp.Unsimilar({static_cast<double>(column), static_cast<double>(row)}).y;
            grid[i] = SoftlyBelow(grid[i], cap) * NeckShare(y);
        }
}
