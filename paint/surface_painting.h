#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "mesh/mesh_types.h"
#include "paint/cielab.h"
#include "paint/filament_palette.h"
#include "paint/paint_options.h"
#include "paint/paint_region.h"

// The photograph's colours over the grid of points, each converted to CIELAB
// once: point (column c, row r counted from the bottom) is colours[r * columns + c],
// the model's order.
class LabGrid {
public:
    LabGrid(int columns, int rows, std::span<const Rgb8> colours);

    // The colour at a place between the points, bilinear from the four
    // around it; places outside the grid take the nearest border's colour.
    Lab At(double column, double rowFromBottom) const;

private:
    int columns_ = 0;
    int rows_ = 0;
    std::vector<Lab> lab_;
};

// A surface over the grid of points: positions whose x and y are the
// point's column and row from the bottom times `unitsPerPoint` (the solid's
// millimetres per point, or 1 for the pixel mesh), and `mmPerUnit` to tell
// island areas in square millimetres.
struct SurfaceToPaint {
    std::span<const Vec3> positions;
    std::span<const Triangle> triangles;
    double unitsPerPoint = 1.0;
    double mmPerUnit = 1.0;
    // When given, told how many triangles have their nearest filament, every
    // kTrianglesBetweenReports and at the last; it may throw to give up.
    std::function<void(std::size_t painted)> progress = {};
};
inline constexpr std::size_t kTrianglesBetweenReports = 4096;

// The surface painted: the palette used and each triangle's filament as an
// index into it (filament index + 1 in the printer's numbering).
struct PaintedSurface {
    FilamentPalette palette;
    std::vector<std::uint8_t> filaments;
};

// The person's own colours (the photograph's light taken out) and what each
// point shows, one of each per point in the model's order (as LabGrid's);
// empty, or of another count than the points, when the caller has none.
struct OwnColours {
    std::span<const Rgb8> colours;
    std::span<const PaintRegion> regions;
};

// The nearest filament (CIE76, ΔE*ab) to the points' colour at the centre of
// each triangle, bilinear from the points; then the islands below
// options.minIslandMm2 merged (paint/island_cleanup.h). The colours are the
// own colours when options.paintFrom is Own and `own` has them, else the
// photograph's `pointColours`. The palette is the options' own or, when they
// ask for an automatic one, chosen from those colours (the own colours by
// region, ChooseFilamentsByRegion; the photograph's by ChooseFilaments) and
// then ordered by painted area seen from the front, largest first. With the
// own colours' regions, the clean-up never takes a feature away whole. A
// palette that comes out empty (no points) paints nothing; one of one
// colour paints every triangle with it.
PaintedSurface PaintSurface(const SurfaceToPaint& surface, int columns, int rows,
                            std::span<const Rgb8> pointColours, const PaintOptions& options,
                            const OwnColours& own = {});

// The steps of PaintSurface, for callers that keep an automatic palette
// between paintings: the nearest filaments of the given palette to
// `pointColours` with the islands merged (each triangle in the region of
// the point nearest its centre, when `pointRegions` has one per point), and
// the palette renumbered by painted area.
PaintedSurface PaintWithPalette(const SurfaceToPaint& surface, int columns, int rows,
                                std::span<const Rgb8> pointColours, const FilamentPalette& palette,
                                double minIslandMm2,
                                std::span<const PaintRegion> pointRegions = {});
void OrderByPaintedArea(const SurfaceToPaint& surface, PaintedSurface& painted);

// The nearest filament of the palette to a colour, by CIE76.
std::uint8_t NearestFilament(const Lab& colour, std::span<const Lab> filaments);
