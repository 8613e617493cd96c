#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "mesh/mesh_types.h"

// Every island of one filament (triangles joined by shared edges) whose area
// seen from the front (in the x-y plane) is below `minArea` takes the filament
// it shares the most edges with, smallest islands first, until none is left
// that has a neighbour of another filament. `filaments` holds one filament
// index per triangle and is changed in place; minArea 0 or less changes
// nothing. The area is in the positions' unit squared.
void MergeSmallIslands(std::span<const Vec3> positions, std::span<const Triangle> triangles,
                       double minArea, std::vector<std::uint8_t>& filaments);
