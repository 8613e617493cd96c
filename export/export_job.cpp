/*
 * Turns a relief view into a job that owns its points, and lends those points out again as a view.
 */
#include "export/export_job.h"

#include <utility>

#include "mesh/photo_colours.h"

ReliefView ExportJob::Relief() const {
    ReliefView relief;
    relief.loaded = true;
    relief.width = width;
    relief.height = height;
    relief.points = points;
    return relief;
}

ExportJob ExportJobOf(const ReliefView& relief, ExportFormat format, const ExportOptions& options,
                      std::string path) {
    ExportJob job;
    job.width = relief.width;
    job.height = relief.height;
    job.points.assign(relief.points.begin(), relief.points.end());
    if (format != ExportFormat::HeightMap) job.photo = PhotoColours(relief);
    job.format = format;
    job.options = options;
    job.path = std::move(path);
    // own, regions and ownLater are still empty here; a painting from own colours needs them set
    // on the returned job.
    return job;
}
