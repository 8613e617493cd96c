#pragma once

#include <vector>

#include "mesh/mesh_types.h"
#include "model/relief_view.h"

// The photograph's own colour of every point, in the model's order, read from
// the bitmap the relief's colours come from: never the grid lines the model's
// colours carry. When that file can no longer be read as the same picture,
// the model's colours stand in. Never throws.
std::vector<Rgb8> PhotoColours(const ReliefView& relief);
