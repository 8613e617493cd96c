#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "mesh/mesh_types.h"
#include "paint/paint_region.h"

// Every island of one filament (triangles joined by shared edges) whose area
// seen from the front (in the x-y plane) is below `minArea` takes the filament
// it shares the most edges with, smallest islands first, until none is left
// that has a neighbour of another filament. `filaments` holds one filament
// index per triangle and is changed in place; minArea 0 or less changes
// nothing. The area is in the positions' unit squared.
//
// With each triangle's region, a feature (a run of triangles of one region
// that IsFeature, joined by shared edges: a brow, an eye, the lips) is never
// taken away whole: for each filament of its own (any but the one most of
// the triangles around it have), the island of that filament with the
// largest area within the feature is never merged; smaller islands within it
// still are. Regions of another count than the triangles' are not looked at.
void MergeSmallIslands(std::span<const Vec3> positions, std::span<const Triangle> triangles,
                       double minArea, std::vector<std::uint8_t>& filaments,
                       std::span<const PaintRegion> regions = {});
