#pragma once

#include <optional>

#include "export/export_size.h"
#include "paint/paint_options.h"

// The finest cell an export cuts its surface into by default, in millimetres:
// what printers lay down as one line.
inline constexpr double kDefaultCellMm = 0.2;
// ExportOptions::cellMm for one cell per four points: the points' own mesh.
inline constexpr double kPointCells = 0.0;

// How a relief is exported, shared by the export dialog, vornel-cli and the
// window-script line.
struct ExportOptions {
    ExportSize size;
    bool surfaceOnly = false;  // OBJ and PLY: the relief surface without walls and back
    // The largest cell of the surface, in millimetres: each cell between four
    // points is cut into N x N, N = ceil(point spacing / cellMm) (export/export_plan.h).
    // kPointCells: N = 1.
    double cellMm = kDefaultCellMm;
    // 3MF: painted with filaments (export/solid_painting.h) instead of the
    // photograph's colours.
    std::optional<PaintOptions> paint;
    // 3MF: the shape alone, without colours (for one filament, or a reader
    // that should take the object's own material).
    bool colourless = false;
};
