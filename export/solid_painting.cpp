#include "export/solid_painting.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "paint/surface_painting.h"

namespace {

// The share of painting that finding each triangle's nearest filament
// takes; merging the islands takes most of the rest (bench/README.md).
constexpr double kNearestShare = 0.2;

}  // namespace

SolidPainting PaintSolid(const ReliefSolid& solid, const ExportSize& size,
                         const PaintOptions& options, ProgressMeter& meter,
                         const OwnColours& own) {
    if (options.palette.Count() > kMostFilaments)
        throw std::invalid_argument("more filaments than the painting code holds");
    // The photograph's colours belong to the points; the surface may be finer.
    const int columns = solid.PointColumns();
    const int rows = solid.PointRows();
    const double pointSpacing = columns > 1 ? size.widthMm / (columns - 1) : 1.0;
    meter.Part(0.0, kNearestShare, solid.surfaceTriangles);
    const SurfaceToPaint surface{
        std::span<const Vec3>(solid.positions),
        std::span<const Triangle>(solid.triangles).first(solid.surfaceTriangles), pointSpacing, 1.0,
        [&meter](std::size_t painted) { meter.Done(painted); }};
    PaintedSurface painted = PaintSurface(surface, columns, rows, solid.photo, options, own);
    SolidPainting painting{std::move(painted.palette), std::move(painted.filaments)};
    const int count = painting.palette.Count();
    const int base = std::clamp(options.baseFilament, 1, std::max(count, 1));
    painting.base = static_cast<std::uint8_t>(base - 1);
    painting.filaments.resize(solid.triangles.size(), painting.base);
    return painting;
}
