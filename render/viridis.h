#pragma once

#include "mesh/mesh_types.h"

// The viridis colour map, perceptually even from dark blue-violet (0) to
// yellow (1); values outside 0..1 take the nearer end, NaN the low end.
Rgb8 Viridis(double t);
