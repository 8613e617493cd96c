#include "export/relief_solid.h"

#include <cfloat>
#include <cmath>

#include "export/export_refusal.h"

namespace {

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

// The surface's points scaled in place into millimetres; its triangles and
// colours taken over as they are.
void AddSurface(ReliefMesh& mesh, const ExportSize& size, ReliefSolid& solid) {
    float lowest = 0.0f;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const float depth = mesh.positions[i].z;
        if (!std::isfinite(depth)) throw ExportRefused(ExportProblem::NotFinite);
        if (i == 0 || depth < lowest) lowest = depth;
    }
    const double pitch = size.widthMm / (mesh.columns - 1);
    const double rise = size.depthScale * pitch;
    // Below the smallest normal float, neighbouring columns or the walls'
    // top and bottom could fall together.
    if (!(pitch >= FLT_MIN) || !(size.baseMm >= FLT_MIN))
        throw ExportRefused(ExportProblem::OutOfRange);
    solid.positions = std::move(mesh.positions);
    for (Vec3& point : solid.positions)
        point = Vec3{Checked(point.x * pitch), Checked(point.y * pitch),
                     Checked(size.baseMm + (static_cast<double>(point.z) - lowest) * rise)};
    solid.surfaceVertices = solid.positions.size();
    solid.surfaceTriangles = mesh.triangles.size();
    const std::size_t boundary = 2 * static_cast<std::size_t>(mesh.columns + mesh.rows) - 4;
    solid.positions.reserve(solid.surfaceVertices + boundary);
    solid.pixels.resize(solid.surfaceVertices + boundary);
    for (std::size_t i = 0; i < solid.surfaceVertices; ++i)
        solid.pixels[i] = static_cast<std::uint32_t>(i);
    solid.photo = std::move(mesh.colours);
    solid.triangles = std::move(mesh.triangles);
    solid.triangles.reserve(SolidTriangleCount(mesh.columns, mesh.rows));
}

// A copy of every boundary point in z = 0, and two triangles per boundary
// edge joining it to the surface. The surface runs along each boundary edge
// u -> v, so the wall runs v -> u.
void AddWalls(const ReliefMesh& mesh, const Boundary& boundary, ReliefSolid& solid) {
    const auto first = static_cast<std::uint32_t>(solid.positions.size());
    const int count = boundary.Count();
    for (int k = 0; k < count; ++k) {
        int column = 0, row = 0;
        boundary.PointAt(k, column, row);
        const std::uint32_t top = mesh.VertexAt(column, row);
        solid.positions.push_back(Vec3{solid.positions[top].x, solid.positions[top].y, 0.0f});
        solid.pixels[first + static_cast<std::uint32_t>(k)] = top;
    }
    for (int k = 0; k < count; ++k) {
        const int next = (k + 1) % count;
        int column = 0, row = 0;
        boundary.PointAt(k, column, row);
        const std::uint32_t u = mesh.VertexAt(column, row);
        boundary.PointAt(next, column, row);
        const std::uint32_t v = mesh.VertexAt(column, row);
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

}  // namespace

ReliefSolid BuildReliefSolid(ReliefMesh mesh, const ExportSize& size) {
    if (mesh.columns < 2 || mesh.rows < 2) throw ExportRefused(ExportProblem::TooSmall);
    ReliefSolid solid;
    solid.columns = mesh.columns;
    solid.rows = mesh.rows;
    AddSurface(mesh, size, solid);
    const Boundary boundary(mesh.columns, mesh.rows);
    const auto backFirst = static_cast<std::uint32_t>(solid.positions.size());
    AddWalls(mesh, boundary, solid);
    AddBack(mesh.columns, mesh.rows, boundary, backFirst, solid);
    return solid;
}
