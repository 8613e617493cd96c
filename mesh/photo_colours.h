#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "mesh/mesh_types.h"
#include "model/relief_view.h"

// The photograph's own colour of every point, in the model's order, as the
// window read it when the photograph was opened or swapped in: never the grid
// lines the model's colours carry, and never what the file holds now. Where
// the relief has no such pixels, the model's colours stand in.
std::vector<Rgb8> PhotoColours(const ReliefView& relief);

// The same colours where the relief keeps them, not copied: valid while the
// relief's view is.
std::span<const std::uint8_t[3]> PhotoPixels(const ReliefView& relief);
