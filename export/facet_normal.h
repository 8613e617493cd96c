#pragma once

#include <cmath>

#include "mesh/mesh_types.h"

// Unit normal of the triangle a, b, c (counter-clockwise seen from where it
// points), computed in double from the stored float corners; (0, 0, 0) for a
// triangle without area.
inline Vec3 FacetNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
    const double ux = static_cast<double>(b.x) - a.x;
    const double uy = static_cast<double>(b.y) - a.y;
    const double uz = static_cast<double>(b.z) - a.z;
    const double vx = static_cast<double>(c.x) - a.x;
    const double vy = static_cast<double>(c.y) - a.y;
    const double vz = static_cast<double>(c.z) - a.z;
    const double nx = uy * vz - uz * vy;
    const double ny = uz * vx - ux * vz;
    const double nz = ux * vy - uy * vx;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!(length > 0.0) || !std::isfinite(length)) return Vec3{};
    return Vec3{static_cast<float>(nx / length), static_cast<float>(ny / length),
                static_cast<float>(nz / length)};
}
