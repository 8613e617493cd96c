#pragma once

#include <cstdint>
#include <vector>

#include "export/export_progress.h"
#include "export/relief_solid.h"

// Binary STL of the solid: an 80-byte header, the facet count, then per facet
// its unit normal, three corners (little-endian floats, millimetres) and an
// attribute word of 0.
// The meter hears of the triangles written and may cancel.
std::vector<std::uint8_t> EncodeStl(const ReliefSolid& solid, ProgressMeter& meter);
inline std::vector<std::uint8_t> EncodeStl(const ReliefSolid& solid) {
    ProgressMeter quiet;
    return EncodeStl(solid, quiet);
}
