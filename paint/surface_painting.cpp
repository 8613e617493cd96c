/*
 * Gives every triangle of a surface a filament. PaintSurface picks the colours and the palette and
 * hands them to PaintWithPalette, which samples the colour grid at each triangle's centroid,
 * matches it to a filament and then merges small islands. For an automatic palette,
 * OrderByPaintedArea finally renumbers the filaments by the area they cover. Triangles and their
 * filaments stay parallel throughout, and filament indices are zero-based positions in the
 * palette.
 */
#include "paint/surface_painting.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

#include "paint/automatic_palette.h"
#include "paint/front_area.h"
#include "paint/island_cleanup.h"
#include "paint/region_filament.h"
#include "paint/region_palette.h"

namespace {

constexpr double kThird = 1.0 / 3.0;

// A grid without columns or rows counts as no points, which keeps negative sizes from wrapping to
// huge unsigned ones.
std::size_t PointCount(int columns, int rows) {
    return columns > 0 && rows > 0
               ? static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)
               : 0;
}

// The index of the point nearest to a place on the grid.
std::size_t NearestPoint(double column, double rowFromBottom, int columns, int rows) {
    // Needs at least one column and one row, or the clamp's bounds would cross; the caller looks
    // up regions only when their count matches a grid that has points.
    const auto c = static_cast<std::size_t>(std::clamp(std::lround(column), 0L, columns - 1L));
    const auto r = static_cast<std::size_t>(std::clamp(std::lround(rowFromBottom), 0L, rows - 1L));
    return r * static_cast<std::size_t>(columns) + c;
}

// The skin's colour, the median (each of L*, a*, b* on its own) of the skin
// points' colours, and its filament; none without skin points.
std::optional<SkinPaint> SkinOf(std::span<const Rgb8> colours, std::span<const PaintRegion> regions,
                                std::span<const Lab> filaments) {
    std::vector<Lab> skin;
    for (std::size_t i = 0; i < regions.size() && i < colours.size(); ++i)
        if (regions[i] == PaintRegion::Skin) skin.push_back(LabOf(colours[i]));
    if (skin.empty()) return std::nullopt;
    // A median lets a few stray points, such as a dark frame labelled as skin, barely shift the
    // colour.
    const Lab colour = MedianLab(skin);
    return SkinPaint{colour, SkinFilament(colour, filaments)};
}

}  // namespace

// Every filament index must lie within the palette, since it indexes the area table directly. The
// palette and the indices change together, so each triangle keeps its colour.
void OrderByPaintedArea(const SurfaceToPaint& surface, PaintedSurface& painted) {
    const std::size_t count = painted.palette.colours.size();
    std::vector<double> area(count, 0.0);
    for (std::size_t i = 0; i < painted.filaments.size(); ++i)
        area[painted.filaments[i]] += FrontArea(surface.positions, surface.triangles[i]);
    std::vector<std::uint8_t> order(count);
    std::iota(order.begin(), order.end(), std::uint8_t{0});
    // The stable sort keeps filaments of equal area in their former order, so the result is
    // repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint8_t p, std::uint8_t q) { return area[p] > area[q]; });
    std::vector<std::uint8_t> renumbered(count);
    FilamentPalette palette;
    for (std::size_t k = 0; k < count; ++k) {
        // The order lists old indices by new place, and this builds its inverse. Areas 2, 5 and 3
        // give the order 1, 2, 0, so old filament 0 becomes 2, old 1 becomes 0 and old 2 becomes
        // 1.
        renumbered[order[k]] = static_cast<std::uint8_t>(k);
        palette.colours.push_back(painted.palette.colours[order[k]]);
    }
    for (std::uint8_t& f : painted.filaments) f = renumbered[f];
    painted.palette = std::move(palette);
}

LabGrid::LabGrid(int columns, int rows, std::span<const Rgb8> colours)
    : columns_(columns), rows_(rows), lab_(colours.size()) {
    std::transform(colours.begin(), colours.end(), lab_.begin(), LabOf);
    // A colour count that does not fit the grid empties it, and At then returns a default colour
    // instead of reading out of bounds.
    if (lab_.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows))
        columns_ = rows_ = 0;
}

Lab LabGrid::At(double column, double rowFromBottom) const {
    if (columns_ <= 0 || rows_ <= 0) return Lab{};
    const double x = std::clamp(column, 0.0, static_cast<double>(columns_ - 1));
    const double y = std::clamp(rowFromBottom, 0.0, static_cast<double>(rows_ - 1));
    // The left column stops one short of the last, so that a right neighbour exists. With 5
    // columns, x = 4 gives left 3, right 4 and a full weight on the right; with a single column
    // both are 0.
    const int left = std::min(static_cast<int>(x), std::max(columns_ - 2, 0));
    const int bottom = std::min(static_cast<int>(y), std::max(rows_ - 2, 0));
    const int right = std::min(left + 1, columns_ - 1);
    const int top = std::min(bottom + 1, rows_ - 1);
    const auto u = static_cast<float>(x - left);
    const auto v = static_cast<float>(y - bottom);
    const auto at = [this](int c, int r) -> const Lab& {
        return lab_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) +
                    static_cast<std::size_t>(c)];
    };
    const Lab& p00 = at(left, bottom);
    const Lab& p10 = at(right, bottom);
    const Lab& p01 = at(left, top);
    const Lab& p11 = at(right, top);
    // The four weights sum to 1. For u = 0.25 and v = 0.5 they are 0.375, 0.125, 0.375 and 0.125.
    const float w00 = (1 - u) * (1 - v), w10 = u * (1 - v), w01 = (1 - u) * v, w11 = u * v;
    return Lab{w00 * p00.l + w10 * p10.l + w01 * p01.l + w11 * p11.l,
               w00 * p00.a + w10 * p10.a + w01 * p01.a + w11 * p11.a,
               w00 * p00.b + w10 * p10.b + w01 * p01.b + w11 * p11.b};
}

std::uint8_t NearestFilament(const Lab& colour, std::span<const Lab> filaments) {
    return static_cast<std::uint8_t>(NearestColour(colour, filaments));
}

PaintedSurface PaintWithPalette(const SurfaceToPaint& surface, int columns, int rows,
                                std::span<const Rgb8> pointColours, const FilamentPalette& palette,
                                double minIslandMm2, std::span<const PaintRegion> pointRegions) {
    PaintedSurface painted;
    painted.palette = palette;
    // Without a filament no index would be valid, so the triangle list stays empty too.
    if (painted.palette.colours.empty()) return painted;
    std::vector<Lab> filaments(painted.palette.colours.size());
    std::transform(painted.palette.colours.begin(), painted.palette.colours.end(),
                   filaments.begin(), LabOf);

    // Each point's colour is converted once; a triangle only blends four of them.
    const LabGrid grid(columns, rows, pointColours);
    const double pointsPerUnit = surface.unitsPerPoint > 0.0 ? 1.0 / surface.unitsPerPoint : 1.0;
    // Labels are used only when there is exactly one per grid point; otherwise every triangle
    // takes its nearest filament.
    const bool regions = pointRegions.size() == PointCount(columns, rows) && !pointRegions.empty();
    std::vector<PaintRegion> triangleRegions(regions ? surface.triangles.size() : 0);
    // Worked out once for the whole surface, so all skin triangles are held to the same filament.
    const std::optional<SkinPaint> skin =
        regions ? SkinOf(pointColours, pointRegions, filaments) : std::nullopt;
    painted.filaments.resize(surface.triangles.size());
    for (std::size_t i = 0; i < surface.triangles.size(); ++i) {
        if (surface.progress && i % kTrianglesBetweenReports == 0) surface.progress(i);
        const Triangle& t = surface.triangles[i];
        const Vec3& a = surface.positions[t.a];
        const Vec3& b = surface.positions[t.b];
        const Vec3& c = surface.positions[t.c];
        // The centroid is scaled from mesh units to grid columns: at 0.5 units per point, x = 6
        // falls on column 12.
        const double x = (static_cast<double>(a.x) + b.x + c.x) * kThird * pointsPerUnit;
        const double y = (static_cast<double>(a.y) + b.y + c.y) * kThird * pointsPerUnit;
        if (regions) {
            // Labels cannot be blended as colours can, so the region comes from the single nearest
            // point.
            triangleRegions[i] = pointRegions[NearestPoint(x, y, columns, rows)];
            painted.filaments[i] =
                RegionFilament(grid.At(x, y), triangleRegions[i], filaments, skin);
        } else {
            painted.filaments[i] = NearestFilament(grid.At(x, y), filaments);
        }
    }
    // The last report gives the full count, and comes before the islands are merged.
    if (surface.progress) surface.progress(surface.triangles.size());

    const double unitsPerMm = surface.mmPerUnit > 0.0 ? 1.0 / surface.mmPerUnit : 1.0;
    // An area scales with the square of the length: at 2 mm per unit, 1 mm² is 0.25 square units.
    // The regions are empty when there are no labels, and features are then not protected.
    MergeSmallIslands(surface.positions, surface.triangles, minIslandMm2 * unitsPerMm * unitsPerMm,
                      painted.filaments, triangleRegions);
    return painted;
}

PaintedSurface PaintSurface(const SurfaceToPaint& surface, int columns, int rows,
                            std::span<const Rgb8> pointColours, const PaintOptions& options,
                            const OwnColours& own) {
    const std::size_t points = PointCount(columns, rows);
    // Own colours must cover the whole grid; otherwise the point colours replace them all, never
    // just some.
    const bool byOwn = options.paintFrom == PaintSource::Own && !own.colours.empty() &&
                       own.colours.size() == points;
    const std::span<const Rgb8> colours = byOwn ? own.colours : pointColours;
    // The regions are used only together with the own colours, and are dropped when their count is
    // wrong.
    const std::span<const PaintRegion> regions =
        byOwn && own.regions.size() == points ? own.regions : std::span<const PaintRegion>();
    FilamentPalette palette = options.palette;
    if (options.Automatic())
        palette = byOwn ? ChooseFilamentsByRegion(colours, regions, options.filamentCount)
                        : ChooseFilaments(colours, options.filamentCount);
    PaintedSurface painted =
        PaintWithPalette(surface, columns, rows, colours, palette, options.minIslandMm2, regions);
    // This follows the merging, so that the areas are the final ones. A palette given by the user
    // keeps its order, and with it the numbers of its filaments.
    if (options.Automatic()) OrderByPaintedArea(surface, painted);
    return painted;
}
