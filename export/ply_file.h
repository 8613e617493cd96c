#pragma once

#include <cstdint>
#include <vector>

#include "export/export_progress.h"
#include "export/relief_solid.h"

// Binary little-endian PLY of the solid, or of its relief surface alone:
// vertices with float x, y, z (millimetres) and the photograph's colour as
// uchar red, green, blue (ReliefSolid::ColourOf); faces as lists of three
// vertex indexes. The meter's current step is taken in two parts, the
// vertices and the faces (in proportion to their bytes), each heard of as
// written.
std::vector<std::uint8_t> EncodePly(const ReliefSolid& solid, bool surfaceOnly,
                                    ProgressMeter& meter);
inline std::vector<std::uint8_t> EncodePly(const ReliefSolid& solid, bool surfaceOnly) {
    ProgressMeter quiet;
    return EncodePly(solid, surfaceOnly, quiet);
}
