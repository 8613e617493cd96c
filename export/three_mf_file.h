#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/relief_solid.h"

// 3MF package of the solid (unit millimetre): the three parts of the core
// package in a plain ZIP archive dated now. Every coordinate is written so
// that it reads back as the same float. The photograph's colours form one
// colour group, one colour per model point and a light grey for readers that
// need a default; every triangle corner names its point's colour. Throws
// std::bad_alloc when memory runs out and std::runtime_error with the ZIP
// library's reason when the archive cannot be put together.
std::vector<std::uint8_t> EncodeThreeMf(const ReliefSolid& solid);

// The package's model part alone (3D/3dmodel.model), before compression.
std::string ThreeMfModelXml(const ReliefSolid& solid);
