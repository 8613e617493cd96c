#pragma once

#include <future>
#include <string>
#include <vector>

#include "export/export_format.h"
#include "export/export_options.h"
#include "mesh/mesh_types.h"
#include "model/face_point.h"
#include "model/relief_view.h"
#include "paint/paint_region.h"

// Everything an export needs, as values of its own: the window may change or
// close the document while the export runs on another thread.
struct ExportJob {
    int width = 0;                  // W, columns
    int height = 0;                 // H, rows
    std::vector<FacePoint> points;  // W x H, in the model's order
    // The photograph's colour of every point (mesh/photo_colours.h); empty
    // for the height map, which has no colours.
    std::vector<Rgb8> photo;
    // The person's own colours and the region of every point, in the model's
    // order, for a painting from own colours; empty when there are none
    // (the photograph's colours paint then).
    std::vector<Rgb8> own;
    std::vector<PaintRegion> regions;
    // Or the same still being read on another thread when the job starts:
    // the painting waits for them, the solid is built meanwhile. Empty
    // colours paint from the photograph, as above.
    struct OwnColourPoints {
        std::vector<Rgb8> own;
        std::vector<PaintRegion> regions;
    };
    std::shared_future<OwnColourPoints> ownLater;
    ExportFormat format = ExportFormat::Stl;
    ExportOptions options;
    std::string path;  // the file the user chose (for OBJ, the .obj)

    // A look at the job's own points, valid while the job is.
    ReliefView Relief() const;
};

// The job of exporting the relief as it is now.
ExportJob ExportJobOf(const ReliefView& relief, ExportFormat format, const ExportOptions& options,
                      std::string path);
