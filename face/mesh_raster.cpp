#include "face/mesh_raster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "face/face_mesh.h"
#include "face/face_warp.h"
#include "face/loop_subdivision.h"
#include "face/mean_face.h"

namespace {

// Pixel centres this close outside an edge still count as inside, so that
// neighbouring triangles leave no gaps between them.
constexpr double kEdgeTolerance = 1e-9;

// Where the face turns away from the viewer more steeply than this (depth
// change per unit of frontal distance), its rim is left to the head form: a
// relief cannot show a side seen edge-on without a cliff.
constexpr double kSteepestRimSlope = 1.2;

// The warped mesh is refined until its edges are about a point long, so that
// the relief shows the smooth surface it tends to, not the mean face's facets.
constexpr double kLongestEdgePx = 1.0;
constexpr std::size_t kMostSubdivisions = 4;

double SlopeOf(const std::array<int, 3>& t) {
    const mean_face::MeshPoint a = mean_face::Vertex(t[0]);
    const mean_face::MeshPoint b = mean_face::Vertex(t[1]);
    const mean_face::MeshPoint c = mean_face::Vertex(t[2]);
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    return nz == 0 ? std::numeric_limits<double>::infinity() : std::hypot(nx, ny) / std::abs(nz);
}

// The mesh's triangles less its steep rim: steep triangles on the border are
// peeled off, then those that became border, until the border is gentle.
// Found once on the mean face: every face of its layout shares its rim, so
// that the subdivision's steps are worked out once for all.
std::vector<bool> KeptTriangles() {
    const int count = mean_face::TriangleCount();
    std::map<std::pair<int, int>, std::vector<int>> edges;
    for (int t = 0; t < count; ++t) {
        const std::array<int, 3> v = mean_face::Triangle(t);
        for (int k = 0; k < 3; ++k) edges[std::minmax(v[k], v[(k + 1) % 3])].push_back(t);
    }
    std::vector<bool> kept(count, true);
    const auto onBorder = [&](int t) {
        const std::array<int, 3> v = mean_face::Triangle(t);
        for (int k = 0; k < 3; ++k) {
            int alive = 0;
            for (const int u : edges[std::minmax(v[k], v[(k + 1) % 3])]) alive += kept[u] ? 1 : 0;
            if (alive == 1) return true;
        }
        return false;
    };
    for (bool peeled = true; peeled;) {
        peeled = false;
        for (int t = 0; t < count; ++t) {
            if (kept[t] && SlopeOf(mean_face::Triangle(t)) > kSteepestRimSlope && onBorder(t)) {
                kept[t] = false;
                peeled = true;
            }
        }
    }
    return kept;
}

struct Corner {
    double x, y, z;
};

void DrawTriangle(const Corner& a, const Corner& b, const Corner& c, int width, int height,
                  double unit, double base, std::vector<double>& grid) {
    const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (!std::isfinite(area) || area == 0 || !std::isfinite(a.x + b.x + c.x + a.y + b.y + c.y))
        return;
    // The bounds clamped to the picture before they become whole numbers: a
    // warp far off the picture gives no out-of-range conversion.
    const auto firstIn = [](double v, int size) {
        return static_cast<int>(std::ceil(std::clamp(v, -1.0, static_cast<double>(size))));
    };
    const auto lastIn = [](double v, int size) {
        return static_cast<int>(std::floor(std::clamp(v, -1.0, static_cast<double>(size))));
    };
    const int left = std::max(0, firstIn(std::min({a.x, b.x, c.x}), width));
    const int right = std::min(width - 1, lastIn(std::max({a.x, b.x, c.x}), width));
    const int top = std::max(0, firstIn(std::min({a.y, b.y, c.y}), height));
    const int bottom = std::min(height - 1, lastIn(std::max({a.y, b.y, c.y}), height));
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const double px = column, py = row;
            const double wa = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) / area;
            const double wb = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) / area;
            const double wc = 1 - wa - wb;
            if (wa < -kEdgeTolerance || wb < -kEdgeTolerance || wc < -kEdgeTolerance) continue;
            const double depth = unit * (wa * a.z + wb * b.z + wc * c.z - base);
            double& cell = grid[static_cast<std::size_t>(row) * width + column];
            if (std::isnan(cell) || depth > cell) cell = depth;
        }
    }
}

// The mean face's triangles less its steep rim.
const std::vector<std::array<int, 3>>& KeptFaceTriangles() {
    static const std::vector<std::array<int, 3>> triangles = [] {
        const std::vector<bool> kept = KeptTriangles();
        std::vector<std::array<int, 3>> list;
        for (int t = 0; t < mean_face::TriangleCount(); ++t)
            if (kept[t]) list.push_back(mean_face::Triangle(t));
        return list;
    }();
    return triangles;
}

// The subdivision's steps of those triangles, each worked out when first
// needed and kept: every warp of the face refines the same triangles.
const LoopStep& FaceStep(std::size_t index) {
    static std::mutex mutex;
    static std::vector<std::unique_ptr<LoopStep>> steps;
    const std::lock_guard lock(mutex);
    while (steps.size() <= index) {
        if (steps.empty()) {
            steps.push_back(
                std::make_unique<LoopStep>(KeptFaceTriangles(), mean_face::VertexCount()));
        } else {
            const LoopStep& last = *steps.back();
            steps.push_back(std::make_unique<LoopStep>(last.Triangles(), last.PointCount()));
        }
    }
    return *steps[index];
}

// The warped face's points: picture x and y, the mesh's z.
std::vector<TriangleMesh::Point> WarpedFacePoints(const FaceWarp& warp, const FaceMesh& face) {
    std::vector<TriangleMesh::Point> points(face.PointCount());
    for (int i = 0; i < face.PointCount(); ++i) {
        const mean_face::MeshPoint& v = face.Point(i);
        const BitmapPoint p = warp({v.x, v.y});
        points[i] = {p.x, p.y, v.z};
    }
    return points;
}

double MeanEdgeLength(const std::vector<TriangleMesh::Point>& points,
                      const std::vector<std::array<int, 3>>& triangles) {
    double sum = 0;
    for (const auto& t : triangles)
        for (int k = 0; k < 3; ++k) {
            const TriangleMesh::Point& a = points[t[k]];
            const TriangleMesh::Point& b = points[t[(k + 1) % 3]];
            const double dx = b.x - a.x, dy = b.y - a.y;
            sum += std::sqrt(dx * dx + dy * dy);  // no overflow to guard against here
        }
    return triangles.empty() ? 0 : sum / (3.0 * static_cast<double>(triangles.size()));
}

// The identity up to `knee` below the limit, then rising ever more slowly
// towards it, with no kink.
double Capped(double value, double limit, double knee) {
    const double start = limit - knee;
    return value <= start ? value : start + knee * (1 - std::exp(-(value - start) / knee));
}

// The carried change at a place on the picture, bilinear from the four
// pixels around it; an undefined or missing pixel counts as no change.
double Sampled(const CarriedDepth& carried, double x, double y) {
    if (!(x > -1 && y > -1 && x < carried.width && y < carried.height)) return 0;
    const int left = static_cast<int>(std::floor(x)), top = static_cast<int>(std::floor(y));
    const double fx = x - left, fy = y - top;
    double sum = 0;
    for (int dy = 0; dy <= 1; ++dy)
        for (int dx = 0; dx <= 1; ++dx) {
            const int column = left + dx, row = top + dy;
            if (column < 0 || row < 0 || column >= carried.width || row >= carried.height) continue;
            const double value =
                carried.grid[static_cast<std::size_t>(row) * carried.width + column];
            if (std::isnan(value)) continue;
            sum += (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy) * value;
        }
    return sum;
}

}  // namespace

std::vector<double> RasterizeFace(const FaceWarp& warp, const FaceMesh& face, int width, int height,
                                  double unit, double base, const CarriedDepth* carried) {
    std::vector<TriangleMesh::Point> points = WarpedFacePoints(warp, face);
    // Where the carried change's placing puts the same points, refined alike.
    const bool carries = carried != nullptr && carried->placing != nullptr && carried->amount != 0;
    std::vector<TriangleMesh::Point> placed;
    if (carries) placed = WarpedFacePoints(*carried->placing, face);
    const std::vector<std::array<int, 3>>* triangles = &KeptFaceTriangles();
    for (std::size_t step = 0;
         step < kMostSubdivisions && MeanEdgeLength(points, *triangles) > kLongestEdgePx; ++step) {
        const LoopStep& refine = FaceStep(step);
        points = refine.Refined(points);
        if (carries) placed = refine.Refined(placed);
        triangles = &refine.Triangles();
    }
    if (carries)
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double raised =
                points[i].z + carried->amount * Sampled(*carried, placed[i].x, placed[i].y);
            points[i].z = Capped(raised, std::max(points[i].z, carried->ceiling), carried->knee);
        }

    std::vector<double> grid(static_cast<std::size_t>(width) * height,
                             std::numeric_limits<double>::quiet_NaN());
    for (const auto& t : *triangles) {
        const auto corner = [&](int i) {
            const TriangleMesh::Point& p = points[i];
            return Corner{p.x, p.y, p.z};
        };
        DrawTriangle(corner(t[0]), corner(t[1]), corner(t[2]), width, height, unit, base, grid);
    }
    return grid;
}
