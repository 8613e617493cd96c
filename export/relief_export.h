#pragma once

#include <optional>
#include <string>
#include <vector>

#include "export/export_format.h"
#include "export/export_size.h"
#include "mesh/mesh_types.h"
#include "model/relief_view.h"
#include "paint/paint_options.h"
#include "platform/file_set.h"

struct ExportOptions {
    ExportSize size;
    bool surfaceOnly = false;  // OBJ and PLY: the relief surface without walls and back
    // 3MF: painted with filaments (export/solid_painting.h) instead of the
    // photograph's colours.
    std::optional<PaintOptions> paint;
};

// Every file of an export in memory: one, or for OBJ the model, its material
// library (path with .mtl) and its texture (path with .png). photo: the
// photograph's colour of every model point (mesh/photo_colours.h). Throws
// ExportRefused when the relief cannot be exported in that format, and
// std::invalid_argument for a size CheckExportSize refuses, surfaceOnly
// with a format that cannot hold it, or painting with a format other than 3MF.
std::vector<FileContent> EncodeExport(const ReliefView& relief, const std::vector<Rgb8>& photo,
                                      ExportFormat format, const ExportOptions& options,
                                      const std::string& path);

// Encodes and writes the export with the photograph's own colours; all of
// its files (ExportFiles) appear or none (old files stay as they were).
// Throws ExportRefused as EncodeExport, EncoderFailed when an encoder fails
// for its own reasons (nothing written), std::bad_alloc, and FileError when a
// file cannot be written.
void ExportRelief(const ReliefView& relief, ExportFormat format, const ExportOptions& options,
                  const std::string& path);
