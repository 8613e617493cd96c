/*
 * Does one step of Loop subdivision in two parts: the constructor turns a triangle list into
 * tables, and Refined applies them to any positions of the same points. Edges are gathered in a
 * map first, because the old points' neighbours and the new points' numbers both come from it.
 * Refined points hold the old ones under their old indices, followed by one per edge in the order
 * of edges_, and the refined triangles rely on that numbering.
 */
#include "face/loop_subdivision.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>

namespace {

using Point = TriangleMesh::Point;

// Weights of Loop's scheme: an edge's new point takes 3/8 of each end and
// 1/8 of each opposite point; a border edge's, the midpoint; a border point
// keeps 3/4 of itself and 1/8 of each border neighbour.
constexpr double kEdgeEnd = 3.0 / 8.0;
constexpr double kEdgeOpposite = 1.0 / 8.0;
constexpr double kBorderSelf = 3.0 / 4.0;
constexpr double kBorderNeighbour = 1.0 / 8.0;

// What the constructor gathers about an edge: how many triangles share it, the corners facing it
// in the first two, and its new point's index, -1 until numbered.
struct Edge {
    int newPoint = -1;
    int faces = 0;
    int opposite[2] = {-1, -1};
};

// The same key for both directions of an edge, smaller index in the high half: (7, 3) and (3, 7)
// both give 3 << 32 | 7. The constructor unpacks the ends from it again.
std::uint64_t KeyOf(int a, int b) {
    const auto [low, high] = std::minmax(a, b);
    return (static_cast<std::uint64_t>(low) << 32) | static_cast<std::uint32_t>(high);
}

Point Mix(const Point& a, double wa, const Point& b, double wb) {
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb};
}

// Loop's weight of each of n neighbours of an inner point (Loop's own, from
// the limit surface's bend).
double NeighbourWeight(std::size_t n) {
    // With n = 6, c is 3/8 + 1/8 = 1/2 and each neighbour weighs (5/8 - 1/4) / 6 = 1/16, leaving
    // the point 5/8 of itself. n must not be 0; the constructor lets points without neighbours
    // stay.
    const double c = 3.0 / 8.0 + std::cos(2 * std::numbers::pi / static_cast<double>(n)) / 4;
    return (5.0 / 8.0 - c * c) / static_cast<double>(n);
}

}  // namespace

LoopStep::LoopStep(const std::vector<std::array<int, 3>>& triangles, int pointCount)
    : pointCount_(pointCount) {
    std::unordered_map<std::uint64_t, Edge> edges;
    edges.reserve(triangles.size() * 2);
    for (const auto& t : triangles)
        for (int k = 0; k < 3; ++k) {
            Edge& e = edges[KeyOf(t[k], t[(k + 1) % 3])];
            // A third triangle on an edge is still counted, but its corner is not kept; such an
            // edge is then neither a border nor smoothed, and its new point is the midpoint.
            if (e.faces < 2) e.opposite[e.faces] = t[(k + 2) % 3];
            ++e.faces;
        }

    // Each point's neighbours, and its neighbours along border edges.
    std::vector<std::vector<int>> neighbours(pointCount), borderNeighbours(pointCount);
    for (const auto& [key, e] : edges) {
        const int a = static_cast<int>(key >> 32), b = static_cast<int>(key & 0xffffffffu);
        neighbours[a].push_back(b);
        neighbours[b].push_back(a);
        if (e.faces == 1) {
            borderNeighbours[a].push_back(b);
            borderNeighbours[b].push_back(a);
        }
    }
    old_.resize(pointCount);
    for (int i = 0; i < pointCount; ++i) {
        OldPoint& p = old_[i];
        const std::vector<int>* mixed = nullptr;
        if (neighbours[i].empty() || borderNeighbours[i].size() > 2) {
            p.rule = Rule::Stays;
        } else if (borderNeighbours[i].size() == 2) {
            p.rule = Rule::AlongBorder;
            mixed = &borderNeighbours[i];
        } else if (!borderNeighbours[i].empty()) {
            p.rule = Rule::Stays;  // a border that ends here
        } else {
            p.rule = Rule::Inner;
            p.weight = NeighbourWeight(neighbours[i].size());
            mixed = &neighbours[i];
        }
        if (mixed == nullptr) continue;
        p.first = static_cast<int>(neighbours_.size());
        p.count = static_cast<int>(mixed->size());
        neighbours_.insert(neighbours_.end(), mixed->begin(), mixed->end());
    }
    // New points in the order of the triangles, so that a mesh always gives the same one.
    for (const auto& t : triangles)
        for (int k = 0; k < 3; ++k) {
            Edge& e = edges[KeyOf(t[k], t[(k + 1) % 3])];
            if (e.newPoint >= 0) continue;
            // Numbered before the push, so edge e's point is pointCount + e, the slot Refined
            // writes.
            e.newPoint = pointCount + static_cast<int>(edges_.size());
            NewPoint added{t[k], t[(k + 1) % 3], {-1, -1}};
            if (e.faces == 2) added = {t[k], t[(k + 1) % 3], {e.opposite[0], e.opposite[1]}};
            edges_.push_back(added);
        }

    triangles_.reserve(triangles.size() * 4);
    for (const auto& t : triangles) {
        const int ab = edges[KeyOf(t[0], t[1])].newPoint;
        const int bc = edges[KeyOf(t[1], t[2])].newPoint;
        const int ca = edges[KeyOf(t[2], t[0])].newPoint;
        // Each small triangle keeps the turn of the large one. For (0, 1, 2) with new points 3, 4,
        // 5 these are (0, 3, 5), (1, 4, 3), (2, 5, 4) and (3, 4, 5).
        triangles_.push_back({t[0], ab, ca});
        triangles_.push_back({t[1], bc, ab});
        triangles_.push_back({t[2], ca, bc});
        triangles_.push_back({ab, bc, ca});
    }
}

std::vector<Point> LoopStep::Refined(const std::vector<Point>& points) const {
    // Reads only the old positions and writes to a separate array, so no point is mixed from one
    // already moved. points needs at least pointCount_ entries.
    std::vector<Point> out(static_cast<std::size_t>(PointCount()));
    for (int i = 0; i < pointCount_; ++i) {
        const OldPoint& rule = old_[i];
        const Point& p = points[i];
        const int* around = neighbours_.data() + rule.first;
        switch (rule.rule) {
            case Rule::Stays: out[i] = p; break;
            case Rule::AlongBorder: {
                // A plain sum of both neighbours, not their mean: 3/4 + 2 * 1/8 makes 1.
                const Point ends = Mix(points[around[0]], 1, points[around[1]], 1);
                out[i] = Mix(p, kBorderSelf, ends, kBorderNeighbour);
                break;
            }
            case Rule::Inner: {
                Point sum{0, 0, 0};
                for (int j = 0; j < rule.count; ++j) sum = Mix(sum, 1, points[around[j]], 1);
                out[i] = Mix(p, 1 - rule.weight * rule.count, sum, rule.weight);
                break;
            }
        }
    }
    for (std::size_t e = 0; e < edges_.size(); ++e) {
        const NewPoint& n = edges_[e];
        const Point& a = points[n.a];
        const Point& b = points[n.b];
        Point& made = out[static_cast<std::size_t>(pointCount_) + e];
        if (n.opposite[0] >= 0) {
            const Point ends = Mix(a, kEdgeEnd, b, kEdgeEnd);
            const Point opposite =
                Mix(points[n.opposite[0]], kEdgeOpposite, points[n.opposite[1]], kEdgeOpposite);
            made = Mix(ends, 1, opposite, 1);
        } else {
            made = Mix(a, 0.5, b, 0.5);
        }
    }
    return out;
}

TriangleMesh LoopSubdivided(const TriangleMesh& mesh) {
    const LoopStep step(mesh.triangles, static_cast<int>(mesh.points.size()));
    return {step.Refined(mesh.points), step.Triangles()};
}
