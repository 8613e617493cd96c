#include "face/person_regions.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>

#include <opencv2/imgproc.hpp>

namespace {

// Feature sizes as shares of the eye distance, which scales with the face.
// The brows: how far from the line through their points they reach.
constexpr double kBrowHalfWidth = 0.07;
// The nostrils: how far from the line through the nose's base points.
constexpr double kNostrilHalfWidth = 0.05;
// How far every feature is grown beyond its outline so that it is whole:
// about a point, at least a pixel.
constexpr double kFeatureGrowth = 0.03;
constexpr double kLeastGrowthPx = 1.0;
// The band where glasses frames lie: from this far above the brows' top to
// this far below the eyes' centres.
constexpr double kFrameBandAboveBrows = 0.1;
constexpr double kFrameBandBelowEyes = 0.5;
// A dark patch smaller than this (in squared eye distances) is a speck of
// noise in the light's fit, not a frame.
constexpr double kLeastFrameArea = 0.005;
// A frame's rim reaches across an eye: a dark patch narrower than this (in
// eye distances) is the shadow of an eye's socket or a lash line.
constexpr double kLeastFrameWidth = 0.5;
// A frame's dark pixel has its mirror image across the face this near (in
// eye distances): the landmarks and the picture are not quite symmetric.
constexpr double kFrameMirrorReach = 0.06;

// The landmark layout's parts.
constexpr int kJawFirst = 0, kJawLast = 16;
constexpr int kChin = 8;
constexpr int kRightBrowFirst = 17, kRightBrowLast = 21;
constexpr int kLeftBrowFirst = 22, kLeftBrowLast = 26;
constexpr int kNoseBaseFirst = 31, kNoseBaseLast = 35;
constexpr int kRightEyeFirst = 36, kRightEyeLast = 41;
constexpr int kLeftEyeFirst = 42, kLeftEyeLast = 47;
constexpr int kOuterLipsFirst = 48, kOuterLipsLast = 59;
constexpr int kMouthRightCorner = 54;
constexpr int kInnerLipsFirst = 60, kInnerLipsLast = 67;

std::vector<BitmapPoint> Run(const Landmarks& landmarks, int first, int last) {
    return {landmarks.begin() + first, landmarks.begin() + last + 1};
}

double SegmentDistance(BitmapPoint p, BitmapPoint a, BitmapPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    const double t =
        length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Labels the pixels whose centres lie inside the closed polygon through the
// points (closed) or within `reach` of its edges (or of the open line).
class RegionPainter {
public:
    RegionPainter(std::vector<PaintRegion>& labels, int width, int height)
        : labels_(labels), width_(width), height_(height) {}

    void Paint(std::span<const BitmapPoint> points, bool closed, double reach, PaintRegion region) {
        double left = points[0].x, right = left, top = points[0].y, bottom = top;
        for (const BitmapPoint& p : points) {
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
        const int firstColumn = std::max(0, static_cast<int>(std::floor(left - reach)));
        const int lastColumn = std::min(width_ - 1, static_cast<int>(std::ceil(right + reach)));
        const int firstRow = std::max(0, static_cast<int>(std::floor(top - reach)));
        const int lastRow = std::min(height_ - 1, static_cast<int>(std::ceil(bottom + reach)));
        const std::size_t edges = closed ? points.size() : points.size() - 1;
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const BitmapPoint p{static_cast<double>(column), static_cast<double>(row)};
                bool inside = false, near = false;
                for (std::size_t k = 0; k < edges; ++k) {
                    const BitmapPoint a = points[k], b = points[(k + 1) % points.size()];
                    near = near || (reach > 0 && SegmentDistance(p, a, b) <= reach);
                    if ((a.y > p.y) != (b.y > p.y) &&
                        p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
                        inside = !inside;
                }
                if ((closed && inside) || near)
                    labels_[static_cast<std::size_t>(row) * width_ + column] = region;
            }
    }

private:
    std::vector<PaintRegion>& labels_;
    int width_, height_;
};

// The lowest point of the jaw line straight below or above x; NaN beyond
// its ends.
double JawBottomAt(const Landmarks& landmarks, double x) {
    double bottom = std::nan("");
    for (int k = kJawFirst; k < kJawLast; ++k) {
        const BitmapPoint a = landmarks[k], b = landmarks[k + 1];
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        const double y =
            a.x == b.x ? std::max(a.y, b.y) : a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
        bottom = std::isnan(bottom) ? y : std::max(bottom, y);
    }
    return bottom;
}

BitmapPoint Centre(const Landmarks& landmarks, int first, int last) {
    BitmapPoint sum;
    for (int k = first; k <= last; ++k) sum.x += landmarks[k].x, sum.y += landmarks[k].y;
    const double count = last - first + 1;
    return {sum.x / count, sum.y / count};
}

// The dark pixels mirrored across the face (about the line half-way between
// the eyes' centres, perpendicular to the line through them), each within
// `reach` pixels of a dark pixel there: a pair of glasses is alike on both
// sides, a light from one side is not.
cv::Mat1b MirroredOnBothSides(const cv::Mat1b& dark, BitmapPoint rightEye, BitmapPoint leftEye,
                              int reach) {
    const double distance = std::hypot(leftEye.x - rightEye.x, leftEye.y - rightEye.y);
    const double ux = (leftEye.x - rightEye.x) / distance;
    const double uy = (leftEye.y - rightEye.y) / distance;
    const double midX = (leftEye.x + rightEye.x) / 2, midY = (leftEye.y + rightEye.y) / 2;
    cv::Mat1b near;
    cv::dilate(
        dark, near,
        cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * reach + 1, 2 * reach + 1)));
    cv::Mat1b both(dark.rows, dark.cols, std::uint8_t{0});
    for (int row = 0; row < dark.rows; ++row)
        for (int column = 0; column < dark.cols; ++column) {
            if (dark(row, column) == 0) continue;
            const double across = (column - midX) * ux + (row - midY) * uy;
            const int c = static_cast<int>(std::lround(column - 2 * across * ux));
            const int r = static_cast<int>(std::lround(row - 2 * across * uy));
            both(row, column) =
                c >= 0 && r >= 0 && c < dark.cols && r < dark.rows && near(r, c) != 0;
        }
    return both;
}

// The light fit's dark pixels on the skin in the band of the eyes, alike on
// both sides of the face, in patches larger than a speck, become eyes:
// glasses frames and lash lines.
void MarkFrames(std::vector<PaintRegion>& labels, const RegionInputs& in, double eyeDistance) {
    const Landmarks& lm = in.landmarks;
    double browTop = lm[kRightBrowFirst].y;
    for (int k = kRightBrowFirst; k <= kLeftBrowLast; ++k) browTop = std::min(browTop, lm[k].y);
    const double eyesY =
        (Centre(lm, kRightEyeFirst, kRightEyeLast).y + Centre(lm, kLeftEyeFirst, kLeftEyeLast).y) /
        2;
    const double top = browTop - kFrameBandAboveBrows * eyeDistance;
    const double bottom = eyesY + kFrameBandBelowEyes * eyeDistance;

    cv::Mat1b candidates(in.height, in.width, std::uint8_t{0});
    for (int row = 0; row < in.height; ++row) {
        if (row < top || row > bottom) continue;
        for (int column = 0; column < in.width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * in.width + column;
            candidates(row, column) = in.dark[i] != 0 && labels[i] == PaintRegion::Skin;
        }
    }
    const int reach = std::max(1, static_cast<int>(std::lround(kFrameMirrorReach * eyeDistance)));
    candidates = MirroredOnBothSides(candidates, Centre(lm, kRightEyeFirst, kRightEyeLast),
                                     Centre(lm, kLeftEyeFirst, kLeftEyeLast), reach);
    cv::Mat1i patch, stats;
    cv::Mat centroids;
    cv::connectedComponentsWithStats(candidates, patch, stats, centroids, 8, CV_32S);
    const double leastArea = kLeastFrameArea * eyeDistance * eyeDistance;
    const double leastWidth = kLeastFrameWidth * eyeDistance;
    for (int row = 0; row < in.height; ++row)
        for (int column = 0; column < in.width; ++column) {
            const int label = patch(row, column);
            if (label != 0 && stats(label, cv::CC_STAT_AREA) >= leastArea &&
                stats(label, cv::CC_STAT_WIDTH) >= leastWidth)
                labels[static_cast<std::size_t>(row) * in.width + column] = PaintRegion::Eyes;
        }
}

}  // namespace

std::vector<PaintRegion> PersonRegions(const RegionInputs& in, RegionUse use) {
    const std::size_t size = static_cast<std::size_t>(std::max(in.width, 0)) *
                             static_cast<std::size_t>(std::max(in.height, 0));
    if (in.width <= 0 || in.height <= 0 || in.face.size() != size ||
        (!in.person.empty() && in.person.size() != size) ||
        (!in.dark.empty() && in.dark.size() != size))
        throw std::invalid_argument("the regions' masks differ in size from the picture");

    const Landmarks& lm = in.landmarks;
    const BitmapPoint rightEye = Centre(lm, kRightEyeFirst, kRightEyeLast);
    const BitmapPoint leftEye = Centre(lm, kLeftEyeFirst, kLeftEyeLast);
    const double eyeDistance = std::hypot(leftEye.x - rightEye.x, leftEye.y - rightEye.y);
    const double growth = std::max(kLeastGrowthPx, kFeatureGrowth * eyeDistance);

    const double mouthY = (lm[kOuterLipsFirst].y + lm[kMouthRightCorner].y) / 2;
    // Off the face: the outline's parts, or nothing known.
    std::vector<PaintRegion> labels(size, PaintRegion::Unknown);
    std::vector<double> jawBottoms;
    if (!in.person.empty())
        for (int column = 0; column < in.width; ++column)
            jawBottoms.push_back(JawBottomAt(lm, column));
    if (!in.person.empty())
        for (int row = 0; row < in.height; ++row)
            for (int column = 0; column < in.width; ++column) {
                const std::size_t i = static_cast<std::size_t>(row) * in.width + column;
                if (in.person[i] == 0) {
                    labels[i] = PaintRegion::Background;
                    continue;
                }
                // Under the jaw the neck; beside it, below the mouth, the
                // shoulders.
                const double jawBottom = jawBottoms[static_cast<std::size_t>(column)];
                const bool belowFace =
                    row > lm[kChin].y || (std::isnan(jawBottom) ? row > mouthY : row > jawBottom);
                labels[i] = belowFace ? PaintRegion::Clothes : PaintRegion::Hair;
            }

    // The face: the mesh's cover and the jaw line closed over the brows.
    for (std::size_t i = 0; i < size; ++i)
        if (in.face[i] != 0) labels[i] = PaintRegion::Skin;
    std::vector<BitmapPoint> faceLine = Run(lm, kJawFirst, kJawLast);
    for (int k = kLeftBrowLast; k >= kRightBrowFirst; --k) faceLine.push_back(lm[k]);
    RegionPainter painter(labels, in.width, in.height);
    // For painting the face is grown as a feature is: the jaw line lies at
    // the face's very edge, the mesh's cover ends a little inside it.
    painter.Paint(faceLine, true, use == RegionUse::Painting ? growth : 0.0, PaintRegion::Skin);

    // Its features, later ones over earlier ones where their growths meet.
    painter.Paint(Run(lm, kNoseBaseFirst, kNoseBaseLast), false,
                  kNostrilHalfWidth * eyeDistance + growth, PaintRegion::FaceDetail);
    painter.Paint(Run(lm, kOuterLipsFirst, kOuterLipsLast), true, growth, PaintRegion::Lips);
    painter.Paint(Run(lm, kInnerLipsFirst, kInnerLipsLast), true, 0, PaintRegion::FaceDetail);
    // For painting the brows' band is not grown: beyond it lies the brow
    // ridge's shadow, skin to paint; the shape keeps it out of its shading.
    const double browReach =
        kBrowHalfWidth * eyeDistance + (use == RegionUse::Shape ? growth : 0.0);
    painter.Paint(Run(lm, kRightBrowFirst, kRightBrowLast), false, browReach, PaintRegion::Brows);
    painter.Paint(Run(lm, kLeftBrowFirst, kLeftBrowLast), false, browReach, PaintRegion::Brows);
    painter.Paint(Run(lm, kRightEyeFirst, kRightEyeLast), true, growth, PaintRegion::Eyes);
    painter.Paint(Run(lm, kLeftEyeFirst, kLeftEyeLast), true, growth, PaintRegion::Eyes);
    if (!in.dark.empty()) MarkFrames(labels, in, eyeDistance);
    return labels;
}
