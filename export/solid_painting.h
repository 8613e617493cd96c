#pragma once

#include <cstdint>
#include <vector>

#include "export/export_progress.h"
#include "export/export_size.h"
#include "export/relief_solid.h"
#include "paint/filament_palette.h"
#include "paint/paint_options.h"
#include "paint/surface_painting.h"

// The solid painted with filaments: the palette and every triangle's filament
// (an index into the palette; filament index + 1 in the printer's numbering).
// Every triangle of the relief surface, fine or not, is painted by the
// photograph's colour at its centre, bilinear from the points
// (paint/surface_painting.h), or by the person's own colours there when
// `own` has them and the options paint from them; the side walls, the back and the plate take the
// base filament.
struct SolidPainting {
    FilamentPalette palette;
    std::vector<std::uint8_t> filaments;
    std::uint8_t base = 0;  // the walls' filament, the object's own
};

// Paints a solid built at `size`. An automatic palette with fewer filaments
// than options.baseFilament gives the walls its last filament. Throws
// std::invalid_argument for a palette of more than kMostFilaments. The meter
// hears of the surface's triangles as each is given its nearest filament, in
// the first part of its current step (the palette's choice and the islands'
// merging, single calls, take the rest), and may cancel (ExportCancelled).
SolidPainting PaintSolid(const ReliefSolid& solid, const ExportSize& size,
                         const PaintOptions& options, ProgressMeter& meter,
                         const OwnColours& own = {});
inline SolidPainting PaintSolid(const ReliefSolid& solid, const ExportSize& size,
                                const PaintOptions& options, const OwnColours& own = {}) {
    ProgressMeter quiet;
    return PaintSolid(solid, size, options, quiet, own);
}
