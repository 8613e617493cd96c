// The face relief is a smooth surface, not the mean mesh's facets: within the
// inner face the sharpest bends (99th percentile of the 5-point Laplacian) are
// at most 15 times the typical one, and the shape still follows the faceted
// surface of the face it is made from (correlation above 0.9). Around the face: no slope
// break where it meets the head, and a soft outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "face/face_depths.h"
#include "face/face_warp.h"
#include "face/landmark_finder.h"
#include "face/mean_face.h"
#include "glue/face_shape_step.h"
#include "tests/face/face_sample.h"

namespace {

constexpr double kMostLaplacianRatio = 15;
constexpr double kLeastCorrelation = 0.9;
// The inner face is measured this many points in from its edge.
constexpr int kInnerMargin = 2;

constexpr int kJawFirst = 0, kJawLast = 16, kBrowFirst = 17, kBrowLast = 26;
constexpr int kInnerMouthCorners[] = {60, 64};

// Row-major grid (top row first) of model-order depths.
std::vector<double> Grid(const std::vector<float>& depths, int width, int height) {
    std::vector<double> grid(depths.size());
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            grid[static_cast<std::size_t>(row) * width + column] =
                depths[face_model::IndexOf(column, row, width, height)];
    return grid;
}

bool InsidePolygon(const std::vector<BitmapPoint>& polygon, double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const BitmapPoint& a = polygon[i];
        const BitmapPoint& b = polygon[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// The points inside the jaw line and below the brows, kInnerMargin points in
// from that edge.
std::vector<bool> InnerFace(const Landmarks& landmarks, int width, int height) {
    std::vector<BitmapPoint> outline;
    for (int i = kJawFirst; i <= kJawLast; ++i) outline.push_back(landmarks[i]);
    for (int i = kBrowLast; i >= kBrowFirst; --i) outline.push_back(landmarks[i]);
    std::vector<bool> inside(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            inside[static_cast<std::size_t>(row) * width + column] =
                InsidePolygon(outline, column, row);
    std::vector<bool> inner(inside.size(), false);
    for (int row = kInnerMargin; row < height - kInnerMargin; ++row)
        for (int column = kInnerMargin; column < width - kInnerMargin; ++column) {
            bool all = true;
            for (int dy = -kInnerMargin; dy <= kInnerMargin && all; ++dy)
                for (int dx = -kInnerMargin; dx <= kInnerMargin && all; ++dx)
                    all = inside[static_cast<std::size_t>(row + dy) * width + column + dx];
            inner[static_cast<std::size_t>(row) * width + column] = all;
        }
    return inner;
}

double Percentile(std::vector<double> values, double share) {
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(share * (values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// 99th percentile of |5-point Laplacian| over its median, within the region.
double LaplacianRatio(const std::vector<double>& grid, int width, const std::vector<bool>& region) {
    std::vector<double> bends;
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (region[i])
            bends.push_back(std::abs(grid[i - 1] + grid[i + 1] + grid[i - width] + grid[i + width] -
                                     4 * grid[i]));
    return Percentile(bends, 0.99) / Percentile(bends, 0.5);
}

double Correlation(const std::vector<double>& a, const std::vector<double>& b,
                   const std::vector<bool>& region) {
    double n = 0, sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!region[i]) continue;
        n += 1;
        sa += a[i];
        sb += b[i];
        saa += a[i] * a[i];
        sbb += b[i] * b[i];
        sab += a[i] * b[i];
    }
    return (n * sab - sa * sb) / std::sqrt((n * saa - sa * sa) * (n * sbb - sb * sb));
}

// The guide's mesh z, flat over each warped triangle (front-most where they
// overlap): the faceted surface the smooth one replaces. The mean face is
// placed by the landmarks when the guide has them, a person's face by its
// key points.
std::vector<double> FacetedFace(const FaceGuide& guide, int width, int height) {
    std::vector<mean_face::FrontalPoint> from;
    std::vector<BitmapPoint> to;
    if (guide.landmarks && !guide.mesh) {
        for (int i = 0; i < kLandmarkCount; ++i) {
            if (i == kInnerMouthCorners[0] || i == kInnerMouthCorners[1]) continue;
            from.push_back(mean_face::Landmark(i));
            to.push_back((*guide.landmarks)[i]);
        }
    } else {
        for (int i = 0; i < kKeyPointCount; ++i) {
            from.push_back(guide.Face().KeyPosition(i));
            to.push_back(guide.keys[i]);
        }
    }
    const FaceWarp warp(from, to);
    std::vector<double> grid(static_cast<std::size_t>(width) * height,
                             -std::numeric_limits<double>::infinity());
    for (int t = 0; t < mean_face::TriangleCount(); ++t) {
        const std::array<int, 3> v = mean_face::Triangle(t);
        BitmapPoint p[3];
        double z[3];
        for (int k = 0; k < 3; ++k) {
            const mean_face::MeshPoint& m = guide.Face().Point(v[k]);
            p[k] = warp({m.x, m.y});
            z[k] = m.z;
        }
        const double area =
            (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        if (area == 0) continue;
        const int left =
            std::max(0, static_cast<int>(std::ceil(std::min({p[0].x, p[1].x, p[2].x}))));
        const int right = std::min(width - 1, static_cast<int>(std::max({p[0].x, p[1].x, p[2].x})));
        const int top =
            std::max(0, static_cast<int>(std::ceil(std::min({p[0].y, p[1].y, p[2].y}))));
        const int bottom =
            std::min(height - 1, static_cast<int>(std::max({p[0].y, p[1].y, p[2].y})));
        for (int row = top; row <= bottom; ++row)
            for (int column = left; column <= right; ++column) {
                double w[3];
                for (int k = 0; k < 3; ++k) {
                    const BitmapPoint& b = p[(k + 1) % 3];
                    const BitmapPoint& c = p[(k + 2) % 3];
                    w[k] = ((b.x - column) * (c.y - row) - (c.x - column) * (b.y - row)) / area;
                }
                if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
                double& cell = grid[static_cast<std::size_t>(row) * width + column];
                cell = std::max(cell, w[0] * z[0] + w[1] * z[1] + w[2] * z[2]);
            }
    }
    return grid;
}

class SmoothFace : public testing::TestWithParam<const char*> {};

TEST_P(SmoothFace, InnerFaceHasNoFacetsAndKeepsItsMesh) {
    if (!LandmarkModelPresent()) GTEST_SKIP() << "no landmark model installed";
    FaceSample sample(GetParam());
    const ReliefView relief = sample.Relief();
    const int width = relief.width, height = relief.height;
    LandmarkFinder finder(LandmarkModelPath());
    const std::optional<FoundFace> found = finder.Find(relief);
    ASSERT_TRUE(found.has_value());
    const FaceGuide guide = found->Guide();
    EXPECT_TRUE(guide.mesh) << "the person's own face";
    const std::vector<double> grid =
        Grid(FaceDepths(width, height, guide, kDefaultDepthRatio), width, height);
    const std::vector<bool> inner = InnerFace(found->landmarks, width, height);
    const double ratio = LaplacianRatio(grid, width, inner);
    const double correlation = Correlation(grid, FacetedFace(guide, width, height), inner);
    std::printf("%s: Laplacian ratio %.1f, correlation %.3f\n", GetParam(), ratio, correlation);
    EXPECT_LE(ratio, kMostLaplacianRatio);
    EXPECT_GT(correlation, kLeastCorrelation);

    // The forms the photograph's shading tells add no facets either, at the
    // default settings within the person's outline.
    const FaceShapeSettings settings;
    const PhotoGuide photo = ReadPhoto(PictureOf(relief), guide, settings.outline, settings.detail);
    const std::vector<double> shaded =
        Grid(FaceDepths(width, height, guide, settings.depthRatio, photo), width, height);
    const double shadedRatio = LaplacianRatio(shaded, width, inner);
    std::printf("%s: with the shading's forms, Laplacian ratio %.1f\n", GetParam(), shadedRatio);
    EXPECT_LE(shadedRatio, kMostLaplacianRatio);
}

INSTANTIATE_TEST_SUITE_P(Samples, SmoothFace,
                         testing::Values("face-130x150.bmp", "face-101x117.bmp"));

}  // namespace
