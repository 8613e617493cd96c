#pragma once

#include <span>

#include "mesh/mesh_types.h"

// A triangle's area as seen from the front (its shadow on the x-y plane): the
// share of the picture it covers, whatever its slope.
double FrontArea(std::span<const Vec3> positions, const Triangle& t);
