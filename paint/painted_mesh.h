#pragma once

#include <cstdint>
#include <vector>

#include "mesh/relief_mesh.h"
#include "paint/filament_palette.h"

// The relief surface as painted, for drawing: every triangle gets corners of
// its own in its filament's colour (so colours do not blend across a
// triangle), with the normals of the corners it came from. `filaments` holds
// an index into the palette per triangle of the mesh.
ReliefMesh PaintedMesh(const ReliefMesh& mesh, const std::vector<std::uint8_t>& filaments,
                       const FilamentPalette& palette);
