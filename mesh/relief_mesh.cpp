/*
 * Turns a relief's grid of depths into a triangle mesh with one vertex per point and a normal at
 * each. A full build sets all positions first, then the normals that read them, then the
 * triangles, and adds colours last. An update on a grid of the same size rewrites just the changed
 * depths and the normals near them, keeping triangles and colours; any other size rebuilds the
 * geometry without colours.
 */
#include "mesh/relief_mesh.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// Slope of the depth along one direction by central differences, one-sided
// at the border; 0 for a single point.
double Slope(double before, double here, double after, bool hasBefore, bool hasAfter) {
    // Depths 2 and 6 on either side give (6 - 2) / 2 = 2 per grid step, whatever the middle depth
    // is.
    if (hasBefore && hasAfter) return (after - before) / 2.0;
    if (hasAfter) return after - here;
    if (hasBefore) return here - before;
    return 0.0;
}

Vec3 UnitNormal(double slopeX, double slopeY) {
    // The surface z = d(x, y) has the normal (-dd/dx, -dd/dy, 1).
    const double nx = -slopeX;
    const double ny = -slopeY;
    const double length = std::sqrt(nx * nx + ny * ny + 1.0);
    // A neighbouring depth that is infinite or not a number makes the length so too; such a vertex
    // gets a normal straight along z.
    if (!std::isfinite(length)) return Vec3{0.0f, 0.0f, 1.0f};
    return Vec3{static_cast<float>(nx / length), static_cast<float>(ny / length),
                static_cast<float>(1.0 / length)};
}

bool ValidRelief(const ReliefView& relief) {
    return relief.width > 0 && relief.height > 0 &&
           relief.points.size() == static_cast<std::size_t>(relief.width) * relief.height;
}

// The normal of one vertex from the depths (positions' z) around it.
void SetNormal(ReliefMesh& mesh, int x, int y) {
    const int w = mesh.columns;
    const int h = mesh.rows;
    auto depth = [&](int column, int row) {
        return static_cast<double>(mesh.positions[static_cast<std::size_t>(row * w + column)].z);
    };
    const double d = depth(x, y);
    // A missing neighbour is passed as the vertex's own depth, so nothing outside the grid is
    // read; the flags decide whether it counts.
    const double slopeX =
        Slope(x > 0 ? depth(x - 1, y) : d, d, x + 1 < w ? depth(x + 1, y) : d, x > 0, x + 1 < w);
    const double slopeY =
        Slope(y > 0 ? depth(x, y - 1) : d, d, y + 1 < h ? depth(x, y + 1) : d, y > 0, y + 1 < h);
    mesh.normals[static_cast<std::size_t>(y * w + x)] = UnitNormal(slopeX, slopeY);
}

void BuildTriangles(ReliefMesh& mesh) {
    const int w = mesh.columns;
    const int h = mesh.rows;
    mesh.triangles.clear();
    if (w < 2 || h < 2) return;
    // Two triangles a cell: 130 x 150 points give 2 x 129 x 149 = 38442.
    mesh.triangles.reserve(static_cast<std::size_t>(2 * (w - 1) * (h - 1)));
    for (int y = 0; y + 1 < h; ++y) {
        for (int x = 0; x + 1 < w; ++x) {
            const std::uint32_t lowerLeft = mesh.VertexAt(x, y);
            const std::uint32_t lowerRight = mesh.VertexAt(x + 1, y);
            const std::uint32_t upperLeft = mesh.VertexAt(x, y + 1);
            const std::uint32_t upperRight = mesh.VertexAt(x + 1, y + 1);
            // Both triangles share the diagonal from lower left to upper right and turn
            // counter-clockwise seen from positive z, the side the normals point to.
            mesh.triangles.push_back(Triangle{lowerLeft, lowerRight, upperRight});
            mesh.triangles.push_back(Triangle{lowerLeft, upperRight, upperLeft});
        }
    }
}

// Positions, normals and triangles of the whole relief; no colours.
void BuildGeometry(ReliefMesh& mesh, const ReliefView& relief) {
    mesh = ReliefMesh{};
    if (!ValidRelief(relief)) return;
    const int w = relief.width;
    const int h = relief.height;
    mesh.columns = w;
    mesh.rows = h;
    mesh.positions.resize(relief.points.size());
    mesh.normals.resize(relief.points.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * w + x);
            // A point's x holds its depth, which becomes z here; x and y come from the grid
            // position.
            mesh.positions[i] =
                Vec3{static_cast<float>(x), static_cast<float>(y), relief.points[i].x};
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetNormal(mesh, x, y);
    BuildTriangles(mesh);
}

// Bitwise, so that a depth that is not a number equals itself.
bool SameDepth(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace

ReliefMesh BuildReliefMesh(const ReliefView& relief, const std::vector<Rgb8>& colours) {
    ReliefMesh mesh;
    BuildGeometry(mesh, relief);
    mesh.colours.assign(mesh.positions.size(), Rgb8{});
    // Surplus colours are ignored, and vertices without one stay black.
    std::copy_n(colours.begin(), std::min(colours.size(), mesh.colours.size()),
                mesh.colours.begin());
    return mesh;
}

bool UpdateReliefMesh(ReliefMesh& mesh, const ReliefView& relief) {
    const bool sameSize = ValidRelief(relief) && mesh.columns == relief.width &&
                          mesh.rows == relief.height &&
                          mesh.positions.size() == relief.points.size();
    if (!sameSize) {
        const bool wasEmpty = mesh.positions.empty();
        BuildGeometry(mesh, relief);
        // An empty mesh that stays empty is the one rebuild that reports no change.
        return !(wasEmpty && mesh.positions.empty());
    }
    // Per row, the columns whose depth changed: first and last, none when first > last.
    const int w = mesh.columns;
    const int h = mesh.rows;
    // The values w and -1 mark a row without changes and let min and max merge it with its
    // neighbours unharmed.
    std::vector<int> first(static_cast<std::size_t>(h), w);
    std::vector<int> last(static_cast<std::size_t>(h), -1);
    bool changed = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * w + x);
            const float depth = relief.points[i].x;
            if (SameDepth(mesh.positions[i].z, depth)) continue;
            mesh.positions[i].z = depth;
            first[static_cast<std::size_t>(y)] = std::min(first[static_cast<std::size_t>(y)], x);
            last[static_cast<std::size_t>(y)] = x;
            changed = true;
        }
    if (!changed) return false;
    // A normal depends on the depths beside, above and below its point.
    for (int y = 0; y < h; ++y) {
        int from = w;
        int to = -1;
        for (int row = std::max(0, y - 1); row <= std::min(h - 1, y + 1); ++row) {
            from = std::min(from, first[static_cast<std::size_t>(row)]);
            to = std::max(to, last[static_cast<std::size_t>(row)]);
        }
        // One changed depth at column 5, row 7 renews columns 4 to 6 of rows 6 to 8. With no
        // change nearby and w = 130, the loop would start at 129 and end at 0, so it does not run.
        for (int x = std::max(0, from - 1); x <= std::min(w - 1, to + 1); ++x)
            SetNormal(mesh, x, y);
    }
    return true;
}
