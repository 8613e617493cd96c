#pragma once

#include <optional>
#include <string>
#include <vector>

#include "export/export_format.h"
#include "export/export_options.h"
#include "export/export_progress.h"
#include "mesh/mesh_types.h"
#include "model/relief_view.h"
#include "paint/paint_options.h"
#include "platform/file_set.h"

// Every file of an export in memory: one, or for OBJ the model, its material
// library (path with .mtl) and its texture (path with .png). photo: the
// photograph's colour of every model point (mesh/photo_colours.h). The
// surface is cut as options.cellMm asks (export/export_plan.h).
//
// Throws ExportRefused when the relief cannot be exported in that format or
// the export is beyond its limits (ExportProblem::TooFine, told in full;
// checked before anything is built), ExportCancelled when the progress says
// so, and std::invalid_argument for a size CheckExportSize refuses or
// surfaceOnly with a format that cannot hold it or painting (options.paint)
// with a format other than 3MF. The relief is only read:
// with a view that stays valid (its points not changed meanwhile) this may
// run on any thread.
std::vector<FileContent> EncodeExport(const ReliefView& relief, const std::vector<Rgb8>& photo,
                                      ExportFormat format, const ExportOptions& options,
                                      const std::string& path, const ExportProgress& progress = {});

// Encodes and writes the export with the photograph's own colours; all of
// its files (ExportFiles) appear or none (old files stay as they were).
// Throws ExportRefused and ExportCancelled as EncodeExport (nothing
// written), EncoderFailed when an encoder fails for its own reasons (nothing
// written), std::bad_alloc, and FileError when a file cannot be written.
void ExportRelief(const ReliefView& relief, ExportFormat format, const ExportOptions& options,
                  const std::string& path, const ExportProgress& progress = {});
