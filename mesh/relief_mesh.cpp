#include "mesh/relief_mesh.h"

#include <cmath>

namespace {

// Slope of the depth along one direction by central differences, one-sided
// at the border; 0 for a single point.
double Slope(double before, double here, double after, bool hasBefore, bool hasAfter) {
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
    if (!std::isfinite(length)) return Vec3{0.0f, 0.0f, 1.0f};
    return Vec3{static_cast<float>(nx / length), static_cast<float>(ny / length),
                static_cast<float>(1.0 / length)};
}

}  // namespace

ReliefMesh BuildReliefMesh(const ReliefView& relief, const std::vector<Rgb8>& colours) {
    ReliefMesh mesh;
    const int w = relief.width;
    const int h = relief.height;
    if (w <= 0 || h <= 0 || relief.points.size() != static_cast<std::size_t>(w) * h) return mesh;
    mesh.columns = w;
    mesh.rows = h;
    const std::size_t count = relief.points.size();
    mesh.positions.resize(count);
    mesh.normals.resize(count);
    mesh.colours.assign(count, Rgb8{});
    auto depth = [&](int x, int y) {
        return static_cast<double>(relief.points[static_cast<std::size_t>(y * w + x)].x);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * w + x);
            mesh.positions[i] =
                Vec3{static_cast<float>(x), static_cast<float>(y), relief.points[i].x};
            const double d = depth(x, y);
            const double slopeX = Slope(x > 0 ? depth(x - 1, y) : d, d,
                                        x + 1 < w ? depth(x + 1, y) : d, x > 0, x + 1 < w);
            const double slopeY = Slope(y > 0 ? depth(x, y - 1) : d, d,
                                        y + 1 < h ? depth(x, y + 1) : d, y > 0, y + 1 < h);
            mesh.normals[i] = UnitNormal(slopeX, slopeY);
            if (i < colours.size()) mesh.colours[i] = colours[i];
        }
    }
    if (w < 2 || h < 2) return mesh;
    mesh.triangles.reserve(static_cast<std::size_t>(2 * (w - 1) * (h - 1)));
    for (int y = 0; y + 1 < h; ++y) {
        for (int x = 0; x + 1 < w; ++x) {
            const std::uint32_t lowerLeft = mesh.VertexAt(x, y);
            const std::uint32_t lowerRight = mesh.VertexAt(x + 1, y);
            const std::uint32_t upperLeft = mesh.VertexAt(x, y + 1);
            const std::uint32_t upperRight = mesh.VertexAt(x + 1, y + 1);
            mesh.triangles.push_back(Triangle{lowerLeft, lowerRight, upperRight});
            mesh.triangles.push_back(Triangle{lowerLeft, upperRight, upperLeft});
        }
    }
    return mesh;
}
