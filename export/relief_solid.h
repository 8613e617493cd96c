#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "export/export_progress.h"
#include "export/export_size.h"
#include "mesh/mesh_types.h"
#include "mesh/relief_mesh.h"
#include "model/relief_view.h"

// The relief as a printable solid in millimetres: the relief surface, a wall
// down each side and a flat back in z = 0. Closed: every edge is shared by
// exactly two triangles that run along it in opposite directions, and every
// triangle is counter-clockwise seen from outside. No triangle has zero area.
//
// The surface is a grid of columns x rows vertices: the model's points with
// each cell between four of them cut into split x split. With p = width /
// (columns - 1), the surface vertex in grid column c and row r (counted from
// the bottom) lies at x = c p, y = r p, z = base + (depth - lowest depth) *
// scale * P, P the point spacing (split p). A back corner has the x and y of
// the surface vertex above it, so both depend only on the grid column and row.
struct ReliefSolid {
    int columns = 0;
    int rows = 0;
    int split = 1;  // 1: one surface vertex per model point
    std::vector<Vec3> positions;
    // The surface vertex each vertex stands for: itself on the surface, the
    // one above it on the back. With split 1, the model point.
    std::vector<std::uint32_t> pixels;
    std::vector<Rgb8> photo;  // the photograph's colour of each model point
    std::vector<Triangle> triangles;
    // The first vertices and triangles are the relief surface alone: one
    // vertex per grid point, row after row from the bottom, two triangles per
    // grid cell.
    std::size_t surfaceVertices = 0;
    std::size_t surfaceTriangles = 0;

    int PointColumns() const { return (columns - 1) / split + 1; }
    int PointRows() const { return (rows - 1) / split + 1; }
    // The colour at a vertex: bilinear between the photograph's colours of the
    // four model points around its surface vertex, rounded to nearest.
    Rgb8 ColourOf(std::size_t vertex) const;
};

// Farther than any printer or program goes (a thousand kilometres); the 3MF
// library refuses more.
inline constexpr double kLargestCoordinateMm = 1.0e9;

// Builds the solid of a relief surface (mesh/relief_mesh.h), one vertex per
// point, at a size that CheckExportSize accepts. Throws ExportRefused
// (export/export_refusal.h) for a mesh narrower or lower than 2 points,
// non-finite depths, or coordinates beyond kLargestCoordinateMm or too small
// for a float to tell apart. The mesh's arrays are taken over (pass it moved
// to save copying them).
ReliefSolid BuildReliefSolid(ReliefMesh mesh, const ExportSize& size);

// The same with each cell between four points cut into split x split: the
// surface is the smooth surface through the points (mesh/smooth_surface.h),
// which passes through each of them. photo: one colour per model point.
// split 1 gives the solid of BuildReliefSolid. The meter's current step is
// taken in two parts, each heard of row by row: the surface sampled (a band
// of split rows at a time), then the solid assembled; it may cancel
// (ExportCancelled).
ReliefSolid BuildFineSolid(const ReliefView& relief, std::vector<Rgb8> photo,
                           const ExportSize& size, int split, ProgressMeter& meter);
