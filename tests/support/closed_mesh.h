#pragma once

// Checks of a triangle mesh made without the exporter's code: used by the
// tests and the export fuzz target.

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "mesh/mesh_types.h"

// What is wrong with the mesh as the surface of a solid, or empty: every
// corner finite, every triangle of non-zero area, and every edge used by
// exactly two triangles in opposite directions (closed and consistently
// oriented).
inline std::string ClosedMeshProblem(const std::vector<Vec3>& positions,
                                     const std::vector<Triangle>& triangles) {
    for (const Vec3& p : positions)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return "a corner is not finite";
    std::unordered_map<std::uint64_t, int> uses;
    auto key = [](std::uint32_t from, std::uint32_t to) { return std::uint64_t{from} << 32 | to; };
    for (const Triangle& t : triangles) {
        if (t.a >= positions.size() || t.b >= positions.size() || t.c >= positions.size())
            return "a corner index is out of range";
        const Vec3 &a = positions[t.a], &b = positions[t.b], &c = positions[t.c];
        // In double: a float difference could lose a thin wall's height.
        const double ux = double{b.x} - a.x, uy = double{b.y} - a.y, uz = double{b.z} - a.z;
        const double vx = double{c.x} - a.x, vy = double{c.y} - a.y, vz = double{c.z} - a.z;
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        if (nx == 0.0 && ny == 0.0 && nz == 0.0) return "a triangle has no area";
        ++uses[key(t.a, t.b)];
        ++uses[key(t.b, t.c)];
        ++uses[key(t.c, t.a)];
    }
    for (const auto& [edge, count] : uses) {
        if (count != 1) return "an edge is used twice in the same direction";
        const auto from = static_cast<std::uint32_t>(edge >> 32);
        const auto to = static_cast<std::uint32_t>(edge & 0xFFFFFFFFu);
        const auto reverse = uses.find(key(to, from));
        if (reverse == uses.end()) return "an edge has no triangle on its other side";
    }
    return {};
}

// The volume a closed mesh encloses, positive when its triangles are counter-
// clockwise seen from outside (divergence theorem: a tetrahedron from the
// origin to each triangle).
inline double EnclosedVolume(const std::vector<Vec3>& positions,
                             const std::vector<Triangle>& triangles) {
    double sixTimes = 0.0;
    for (const Triangle& t : triangles) {
        const Vec3 &a = positions[t.a], &b = positions[t.b], &c = positions[t.c];
        sixTimes += a.x * (static_cast<double>(b.y) * c.z - static_cast<double>(b.z) * c.y) +
                    a.y * (static_cast<double>(b.z) * c.x - static_cast<double>(b.x) * c.z) +
                    a.z * (static_cast<double>(b.x) * c.y - static_cast<double>(b.y) * c.x);
    }
    return sixTimes / 6.0;
}
