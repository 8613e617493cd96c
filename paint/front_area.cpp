/*
 * Halves the absolute cross product of two edges in x and y, so the winding order does not matter.
 */
#include "paint/front_area.h"

#include <cmath>

double FrontArea(std::span<const Vec3> positions, const Triangle& t) {
    const Vec3& a = positions[t.a];
    const Vec3& b = positions[t.b];
    const Vec3& c = positions[t.c];
    return std::fabs(static_cast<double>(b.x - a.x) * (c.y - a.y) -
                     static_cast<double>(b.y - a.y) * (c.x - a.x)) /
           2.0;
}
