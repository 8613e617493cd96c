#pragma once

#include <cstdint>
#include <vector>

#include "export/relief_solid.h"

// Binary little-endian PLY of the solid, or of its relief surface alone:
// vertices with float x, y, z (millimetres) and the photograph's colour as
// uchar red, green, blue; faces as lists of three vertex indexes.
std::vector<std::uint8_t> EncodePly(const ReliefSolid& solid, bool surfaceOnly);
