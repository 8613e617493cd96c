#pragma once

#include <cstdint>
#include <vector>

#include "export/relief_solid.h"

// 3MF package of the solid (unit millimetre) written with lib3mf, with the
// photograph's colour at every triangle corner. Throws std::runtime_error
// with the library's reason when it fails.
std::vector<std::uint8_t> EncodeThreeMf(const ReliefSolid& solid);
