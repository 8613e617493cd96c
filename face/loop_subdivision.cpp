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

struct Edge {
    int newPoint = -1;
    int faces = 0;
    int opposite[2] = {-1, -1};
};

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
    const double c = 3.0 / 8.0 + std::cos(2 * std::numbers::pi / static_cast<double>(n)) / 4;
    return (5.0 / 8.0 - c * c) / static_cast<double>(n);
}

}  // namespace

TriangleMesh LoopSubdivided(const TriangleMesh& mesh) {
    const int oldCount = static_cast<int>(mesh.points.size());
    std::unordered_map<std::uint64_t, Edge> edges;
    edges.reserve(mesh.triangles.size() * 2);
    for (const auto& t : mesh.triangles)
        for (int k = 0; k < 3; ++k) {
            Edge& e = edges[KeyOf(t[k], t[(k + 1) % 3])];
            if (e.faces < 2) e.opposite[e.faces] = t[(k + 2) % 3];
            ++e.faces;
        }

    // Each point's neighbours, and its neighbours along border edges.
    std::vector<std::vector<int>> neighbours(oldCount), borderNeighbours(oldCount);
    for (const auto& [key, e] : edges) {
        const int a = static_cast<int>(key >> 32), b = static_cast<int>(key & 0xffffffffu);
        neighbours[a].push_back(b);
        neighbours[b].push_back(a);
        if (e.faces == 1) {
            borderNeighbours[a].push_back(b);
            borderNeighbours[b].push_back(a);
        }
    }

    TriangleMesh out;
    out.points.resize(oldCount);
    for (int i = 0; i < oldCount; ++i) {
        const Point& p = mesh.points[i];
        if (neighbours[i].empty() || borderNeighbours[i].size() > 2) {
            out.points[i] = p;
        } else if (borderNeighbours[i].size() == 2) {
            const Point ends =
                Mix(mesh.points[borderNeighbours[i][0]], 1, mesh.points[borderNeighbours[i][1]], 1);
            out.points[i] = Mix(p, kBorderSelf, ends, kBorderNeighbour);
        } else if (!borderNeighbours[i].empty()) {
            out.points[i] = p;  // a border that ends here
        } else {
            const double w = NeighbourWeight(neighbours[i].size());
            Point sum{0, 0, 0};
            for (const int j : neighbours[i]) sum = Mix(sum, 1, mesh.points[j], 1);
            out.points[i] = Mix(p, 1 - w * static_cast<double>(neighbours[i].size()), sum, w);
        }
    }
    // New points in the order of the triangles, so that a mesh always gives the same one.
    for (const auto& t : mesh.triangles)
        for (int k = 0; k < 3; ++k) {
            Edge& e = edges[KeyOf(t[k], t[(k + 1) % 3])];
            if (e.newPoint >= 0) continue;
            const Point& a = mesh.points[t[k]];
            const Point& b = mesh.points[t[(k + 1) % 3]];
            e.newPoint = static_cast<int>(out.points.size());
            if (e.faces == 2) {
                const Point ends = Mix(a, kEdgeEnd, b, kEdgeEnd);
                const Point opposite = Mix(mesh.points[e.opposite[0]], kEdgeOpposite,
                                           mesh.points[e.opposite[1]], kEdgeOpposite);
                out.points.push_back(Mix(ends, 1, opposite, 1));
            } else {
                out.points.push_back(Mix(a, 0.5, b, 0.5));
            }
        }

    out.triangles.reserve(mesh.triangles.size() * 4);
    for (const auto& t : mesh.triangles) {
        const int ab = edges[KeyOf(t[0], t[1])].newPoint;
        const int bc = edges[KeyOf(t[1], t[2])].newPoint;
        const int ca = edges[KeyOf(t[2], t[0])].newPoint;
        out.triangles.push_back({t[0], ab, ca});
        out.triangles.push_back({t[1], bc, ab});
        out.triangles.push_back({t[2], ca, bc});
        out.triangles.push_back({ab, bc, ca});
    }
    return out;
}
