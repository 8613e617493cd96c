#pragma once

#include <stop_token>
#include <vector>

#include "export/export_job.h"
#include "export/export_progress.h"
#include "platform/file_set.h"

// Every file of a job in memory: one, or for OBJ the model, its material
// library (path with .mtl) and its texture (path with .png). The surface is
// cut as job.options.cellMm asks (export/export_plan.h). The meter hears of
// every step in proportion to its work.
//
// Throws ExportRefused when the relief cannot be exported in that format or
// the export is beyond its limits (ExportProblem::TooFine, told in full;
// checked before anything is built), ExportCancelled when the meter's stop
// is requested, and std::invalid_argument for a size CheckExportSize refuses
// or surfaceOnly with a format that cannot hold it or painting
// (options.paint) with a format other than 3MF.
std::vector<FileContent> EncodeExport(const ExportJob& job, ProgressMeter& meter);
std::vector<FileContent> EncodeExport(const ExportJob& job, const ExportProgress& progress = {},
                                      std::stop_token cancel = {});

// The one way an export is made, for the window, its script and the command
// line: encodes the job and writes all of its files (ExportFiles) or none
// (old files stay as they were), telling the progress how far it has come
// (from 0 to 1: encoding, then writing). A stop requested through `cancel`
// before the files are renamed into place writes nothing and throws
// ExportCancelled; once the renames begin the export completes (or rolls
// back on a failure) whatever is requested.
// Throws ExportRefused as EncodeExport (nothing written), EncoderFailed when
// an encoder fails for its own reasons (nothing written), std::bad_alloc, and
// FileError when a file cannot be written.
void ExportRelief(const ExportJob& job, const ExportProgress& progress = {},
                  std::stop_token cancel = {});
