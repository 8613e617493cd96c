#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/export_progress.h"
#include "export/relief_solid.h"
#include "export/solid_painting.h"

// 3MF package of the solid (unit millimetre): the three parts of the core
// package in a plain ZIP archive dated now. Every coordinate is written so
// that it reads back as the same float. The colours form one colour group,
// one colour per surface vertex (ReliefSolid::ColourOf) and a light grey for
// readers that need a default; every triangle corner names its surface
// vertex's colour. The meter hears of the triangles written. Throws
// std::bad_alloc when memory runs out and std::runtime_error when the
// archive cannot be put together.
std::vector<std::uint8_t> EncodeThreeMf(const ReliefSolid& solid, ProgressMeter& meter);
inline std::vector<std::uint8_t> EncodeThreeMf(const ReliefSolid& solid) {
    ProgressMeter quiet;
    return EncodeThreeMf(solid, quiet);
}

// The package's model part alone (3D/3dmodel.model), before compression.
std::string ThreeMfModelXml(const ReliefSolid& solid, ProgressMeter& meter);
inline std::string ThreeMfModelXml(const ReliefSolid& solid) {
    ProgressMeter quiet;
    return ThreeMfModelXml(solid, quiet);
}

// The same package with the shape alone: no colours, no materials, so that a
// reader gives the object its own (one filament's) material.
std::vector<std::uint8_t> EncodeColourlessThreeMf(const ReliefSolid& solid, ProgressMeter& meter);
inline std::vector<std::uint8_t> EncodeColourlessThreeMf(const ReliefSolid& solid) {
    ProgressMeter quiet;
    return EncodeColourlessThreeMf(solid, quiet);
}
std::string ColourlessThreeMfModelXml(const ReliefSolid& solid, ProgressMeter& meter);
inline std::string ColourlessThreeMfModelXml(const ReliefSolid& solid) {
    ProgressMeter quiet;
    return ColourlessThreeMfModelXml(solid, quiet);
}

// The same package painted with filaments: the filaments as core base
// materials (named "フィラメント k", the filament's colour as display colour),
// every triangle naming its filament's base and carrying the filament's
// painting code (paint/filament_code.h) as slic3rpe:mmu_segmentation and as
// paint_color; no colour group. The object's own material is the walls' filament.
std::vector<std::uint8_t> EncodeThreeMf(const ReliefSolid& solid, const SolidPainting& painting,
                                        ProgressMeter& meter);
inline std::vector<std::uint8_t> EncodeThreeMf(const ReliefSolid& solid,
                                               const SolidPainting& painting) {
    ProgressMeter quiet;
    return EncodeThreeMf(solid, painting, quiet);
}
std::string ThreeMfModelXml(const ReliefSolid& solid, const SolidPainting& painting,
                            ProgressMeter& meter);
inline std::string ThreeMfModelXml(const ReliefSolid& solid, const SolidPainting& painting) {
    ProgressMeter quiet;
    return ThreeMfModelXml(solid, painting, quiet);
}
