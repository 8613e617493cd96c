#include "export/solid_painting.h"

#include <algorithm>
#include <span>

#include "paint/surface_painting.h"

SolidPainting PaintSolid(const ReliefSolid& solid, const ExportSize& size,
                         const PaintOptions& options) {
    const double pitch = solid.columns > 1 ? size.widthMm / (solid.columns - 1) : 1.0;
    const SurfaceToPaint surface{
        std::span<const Vec3>(solid.positions),
        std::span<const Triangle>(solid.triangles).first(solid.surfaceTriangles), pitch, 1.0};
    PaintedSurface painted = PaintSurface(surface, solid.columns, solid.rows, solid.photo, options);
    SolidPainting painting{std::move(painted.palette), std::move(painted.filaments)};
    const int count = painting.palette.Count();
    const int base = std::clamp(options.baseFilament, 1, std::max(count, 1));
    painting.base = static_cast<std::uint8_t>(base - 1);
    painting.filaments.resize(solid.triangles.size(), painting.base);
    return painting;
}
