#include "export/relief_solid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <span>
#include <stdexcept>
#include <utility>

#include "export/export_refusal.h"
#include "mesh/smooth_surface.h"
#include "platform/memory_tuning.h"

namespace {

// The share of building a fine solid that sampling the smooth surface takes;
// assembling the solid (its memory first touched) takes the rest.
constexpr double kSamplingShare = 0.5;

// Vertex index of the back copy of each boundary point, walked counter-
// clockwise seen from +z: along the bottom row, up the right column, back
// along the top row, down the left column.
class Boundary {
public:
    Boundary(int columns, int rows) : columns_(columns), rows_(rows) {}

    int Count() const { return 2 * (columns_ + rows_) - 4; }
    // Surface point (column, row from the bottom) of the k-th boundary point.
    void PointAt(int k, int& column, int& row) const {
        const int w = columns_ - 1;
        const int h = rows_ - 1;
        if (k < w) {
            column = k, row = 0;
        } else if (k < w + h) {
            column = w, row = k - w;
        } else if (k < 2 * w + h) {
            column = w - (k - w - h), row = h;
        } else {
            column = 0, row = h - (k - 2 * w - h);
        }
    }
    // Position in the walk of a boundary point.
    int IndexOf(int column, int row) const {
        const int w = columns_ - 1;
        const int h = rows_ - 1;
        if (row == 0) return column;
        if (column == w) return w + row;
        if (row == h) return w + h + (w - column);
        return (2 * w + h + (h - row)) % Count();
    }

private:
    int columns_;
    int rows_;
};

float Checked(double value) {
    if (!(std::fabs(value) <= kLargestCoordinateMm)) throw ExportRefused(ExportProblem::OutOfRange);
    return static_cast<float>(value);
}

std::uint32_t VertexAt(const ReliefSolid& solid, int column, int row) {
    return static_cast<std::uint32_t>(row * solid.columns + column);
}

// The surface from its grid's depths (solid.columns x solid.rows, bottom row
// first), scaled into millimetres, and its two triangles per grid cell; row by
// row, each row's vertices and then the cells below them, so that the meter
// hears of every row (its part set by the caller).
void AddSurface(const std::vector<float>& depths, const ExportSize& size, ReliefSolid& solid,
                ProgressMeter& meter) {
    float lowest = 0.0f;
    for (std::size_t i = 0; i < depths.size(); ++i) {
        const float depth = depths[i];
        if (!std::isfinite(depth)) throw ExportRefused(ExportProblem::NotFinite);
        if (i == 0 || depth < lowest) lowest = depth;
    }
    const double pitch = size.widthMm / (solid.columns - 1);
    const double rise = size.depthScale * (size.widthMm / (solid.PointColumns() - 1));
    // Below the smallest normal float, neighbouring columns or the walls'
    // top and bottom could fall together.
    if (!(pitch >= FLT_MIN) || !(size.baseMm >= FLT_MIN))
        throw ExportRefused(ExportProblem::OutOfRange);
    solid.surfaceVertices = depths.size();
    const std::size_t boundary = 2 * static_cast<std::size_t>(solid.columns + solid.rows) - 4;
    // Reserved, not filled: the memory is first touched row by row, as the
    // meter hears of it.
    solid.positions.clear();
    solid.positions.reserve(solid.surfaceVertices + boundary);
    solid.pixels.clear();
    solid.pixels.reserve(solid.surfaceVertices + boundary);
    solid.triangles.reserve(SolidTriangleCount(solid.columns, solid.rows));
    PreferHugePages(solid.positions.data(), solid.positions.capacity() * sizeof(Vec3));
    PreferHugePages(solid.pixels.data(), solid.pixels.capacity() * sizeof(solid.pixels[0]));
    PreferHugePages(solid.triangles.data(), solid.triangles.capacity() * sizeof(Triangle));
    for (int row = 0; row < solid.rows; ++row) {
        for (int column = 0; column < solid.columns; ++column) {
            const std::uint32_t i = VertexAt(solid, column, row);
            solid.positions.push_back(
                Vec3{Checked(column * pitch), Checked(row * pitch),
                     Checked(size.baseMm + (static_cast<double>(depths[i]) - lowest) * rise)});
            solid.pixels.push_back(i);
        }
        for (int column = 0; row > 0 && column + 1 < solid.columns; ++column) {
            const std::uint32_t lowerLeft = VertexAt(solid, column, row - 1);
            const std::uint32_t lowerRight = VertexAt(solid, column + 1, row - 1);
            const std::uint32_t upperLeft = VertexAt(solid, column, row);
            const std::uint32_t upperRight = VertexAt(solid, column + 1, row);
            solid.triangles.push_back(Triangle{lowerLeft, lowerRight, upperRight});
            solid.triangles.push_back(Triangle{lowerLeft, upperRight, upperLeft});
        }
        meter.Done(static_cast<std::size_t>(row + 1));
    }
    solid.surfaceTriangles = solid.triangles.size();
}

// A copy of every boundary point in z = 0, and two triangles per boundary
// edge joining it to the surface. The surface runs along each boundary edge
// u -> v, so the wall runs v -> u.
void AddWalls(const Boundary& boundary, ReliefSolid& solid) {
    const auto first = static_cast<std::uint32_t>(solid.positions.size());
    const int count = boundary.Count();
    for (int k = 0; k < count; ++k) {
        int column = 0, row = 0;
        boundary.PointAt(k, column, row);
        const std::uint32_t top = VertexAt(solid, column, row);
        solid.positions.push_back(Vec3{solid.positions[top].x, solid.positions[top].y, 0.0f});
        solid.pixels.push_back(top);
    }
    for (int k = 0; k < count; ++k) {
        const int next = (k + 1) % count;
        int column = 0, row = 0;
        boundary.PointAt(k, column, row);
        const std::uint32_t u = VertexAt(solid, column, row);
        boundary.PointAt(next, column, row);
        const std::uint32_t v = VertexAt(solid, column, row);
        const std::uint32_t uBack = first + static_cast<std::uint32_t>(k);
        const std::uint32_t vBack = first + static_cast<std::uint32_t>(next);
        // Each starts at a corner of its vertical edge: normals computed from the
        // first corner then keep a low wall's height beside a far higher one.
        solid.triangles.push_back(Triangle{u, uBack, v});
        solid.triangles.push_back(Triangle{v, uBack, vBack});
    }
}

// The back polygon from its boundary points alone. A fan from a corner would
// give zero-area triangles along the sides through it, so: a fan from the
// second bottom point over the left column, a zigzag between the bottom and
// top rows, and a fan from the last but one top point over the right column.
// Every triangle has its corners on two different sides. Built counter-
// clockwise seen from +z, then turned to face -z.
void AddBack(int columns, int rows, const Boundary& boundary, std::uint32_t first,
             ReliefSolid& solid) {
    const int w = columns - 1;
    const int h = rows - 1;
    auto at = [&](int column, int row) {
        return first + static_cast<std::uint32_t>(boundary.IndexOf(column, row));
    };
    auto facingDown = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        solid.triangles.push_back(Triangle{a, c, b});
    };
    for (int j = 0; j < h; ++j) facingDown(at(1, 0), at(0, j + 1), at(0, j));
    for (int i = 1; i < w; ++i) {
        facingDown(at(i, 0), at(i + 1, 0), at(i - 1, h));
        facingDown(at(i + 1, 0), at(i, h), at(i - 1, h));
    }
    for (int j = 0; j < h; ++j) facingDown(at(w - 1, h), at(w, j), at(w, j + 1));
}

// The solid of a grid of surface depths (bottom row first), in the arrays
// of `solid` where it brings some: a copy less keeps an export's peak low.
// The meter hears of the surface's rows.
ReliefSolid Build(int columns, int rows, int split, const std::vector<float>& depths,
                  std::vector<Rgb8> photo, const ExportSize& size, ProgressMeter& meter,
                  ReliefSolid solid = {}) {
    solid.columns = columns;
    solid.rows = rows;
    solid.split = split;
    const std::size_t points = static_cast<std::size_t>(solid.PointColumns()) *
                               static_cast<std::size_t>(solid.PointRows());
    solid.photo = std::move(photo);
    solid.photo.resize(points);
    AddSurface(depths, size, solid, meter);
    const Boundary boundary(columns, rows);
    const auto backFirst = static_cast<std::uint32_t>(solid.positions.size());
    AddWalls(boundary, solid);
    AddBack(columns, rows, boundary, backFirst, solid);
    return solid;
}

}  // namespace

Rgb8 ReliefSolid::ColourOf(std::size_t vertex) const {
    const std::uint32_t surface = pixels[vertex];
    if (split == 1) return photo[surface];
    const int column = static_cast<int>(surface % static_cast<std::uint32_t>(columns));
    const int row = static_cast<int>(surface / static_cast<std::uint32_t>(columns));
    const int pointColumns = PointColumns();
    const int left = std::min(column / split, pointColumns - 2);
    const int bottom = std::min(row / split, PointRows() - 2);
    // Integer weights out of split^2, so that a colour at a point is its own.
    const int across = column - left * split;
    const int up = row - bottom * split;
    const int weights[4] = {(split - across) * (split - up), across * (split - up),
                            (split - across) * up, across * up};
    const std::size_t corners[4] = {static_cast<std::size_t>(bottom) * pointColumns + left,
                                    static_cast<std::size_t>(bottom) * pointColumns + left + 1,
                                    static_cast<std::size_t>(bottom + 1) * pointColumns + left,
                                    static_cast<std::size_t>(bottom + 1) * pointColumns + left + 1};
    const int whole = split * split;
    int sums[3] = {whole / 2, whole / 2, whole / 2};
    for (int k = 0; k < 4; ++k) {
        const Rgb8& c = photo[corners[k]];
        sums[0] += weights[k] * c.r;
        sums[1] += weights[k] * c.g;
        sums[2] += weights[k] * c.b;
    }
    return Rgb8{static_cast<std::uint8_t>(sums[0] / whole),
                static_cast<std::uint8_t>(sums[1] / whole),
                static_cast<std::uint8_t>(sums[2] / whole)};
}

ReliefSolid BuildReliefSolid(ReliefMesh mesh, const ExportSize& size) {
    if (mesh.columns < 2 || mesh.rows < 2) throw ExportRefused(ExportProblem::TooSmall);
    std::vector<float> depths(mesh.positions.size());
    for (std::size_t i = 0; i < depths.size(); ++i) depths[i] = mesh.positions[i].z;
    ReliefSolid arrays;
    arrays.positions = std::move(mesh.positions);
    arrays.triangles = std::move(mesh.triangles);
    arrays.triangles.clear();
    mesh.normals = {};
    ProgressMeter quiet;
    return Build(mesh.columns, mesh.rows, 1, depths, std::move(mesh.colours), size, quiet,
                 std::move(arrays));
}

ReliefSolid BuildFineSolid(const ReliefView& relief, std::vector<Rgb8> photo,
                           const ExportSize& size, int split, ProgressMeter& meter) {
    const int columns = relief.width;
    const int rows = relief.height;
    if (columns < 2 || rows < 2 || relief.points.size() != static_cast<std::size_t>(columns) * rows)
        throw ExportRefused(ExportProblem::TooSmall);
    for (const FacePoint& point : relief.points)
        if (!std::isfinite(point.x)) throw ExportRefused(ExportProblem::NotFinite);
    if (split < 1) throw std::invalid_argument("a cell is cut into at least one");
    const SmoothSurface surface = SmoothSurfaceOf(relief);
    const int fineColumns = surface.RefinedColumns(split);
    const int fineRows = surface.RefinedRows(split);
    std::vector<float> depths(static_cast<std::size_t>(fineColumns) * fineRows);
    // A band of cells at a time (the surface interpolates each band's edges
    // once), so that the meter hears of every band.
    meter.Part(0.0, kSamplingShare, static_cast<std::size_t>(fineRows));
    for (int row = 0; row < fineRows; row += split) {
        const int count = std::min(split, fineRows - row);
        surface.RefineRows(
            split, row, count,
            std::span<float>(depths).subspan(static_cast<std::size_t>(row) * fineColumns,
                                             static_cast<std::size_t>(count) * fineColumns));
        meter.Done(static_cast<std::size_t>(row + count));
    }
    meter.Part(kSamplingShare, 1.0, static_cast<std::size_t>(fineRows));
    return Build(fineColumns, fineRows, split, depths, std::move(photo), size, meter);
}
