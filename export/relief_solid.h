#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "export/export_size.h"
#include "mesh/mesh_types.h"
#include "mesh/relief_mesh.h"

// The relief as a printable solid in millimetres: the relief surface, a wall
// down each side and a flat back in z = 0. Closed: every edge is shared by
// exactly two triangles that run along it in opposite directions, and every
// triangle is counter-clockwise seen from outside. No triangle has zero area.
//
// With p = width / (W - 1), the point in column c and picture row r lies at
// x = c p, y = (H - 1 - r) p, z = base + (depth - lowest depth) * scale * p.
// A back corner has the x and y of the surface point above it, so both depend
// only on the point's column and row.
struct ReliefSolid {
    int columns = 0;
    int rows = 0;
    std::vector<Vec3> positions;
    // The model point each vertex stands for: itself on the surface, the
    // surface point above it on the back.
    std::vector<std::uint32_t> pixels;
    std::vector<Rgb8> photo;  // the photograph's colour of each model point
    std::vector<Triangle> triangles;
    // The first vertices and triangles are the relief surface alone: one
    // vertex per model point in the model's order, two triangles per cell.
    std::size_t surfaceVertices = 0;
    std::size_t surfaceTriangles = 0;

    Rgb8 ColourOf(std::size_t vertex) const { return photo[pixels[vertex]]; }
};

// Farther than any printer or program goes (a thousand kilometres); the 3MF
// library refuses more.
inline constexpr double kLargestCoordinateMm = 1.0e9;

// Builds the solid of a relief surface (mesh/relief_mesh.h) at a size that
// CheckExportSize accepts. Throws ExportRefused (export/export_refusal.h) for
// a mesh narrower or lower than 2 points, non-finite depths, or coordinates
// beyond kLargestCoordinateMm or too small for a float to tell apart.
// The mesh's arrays are taken over (pass it moved to save copying them).
ReliefSolid BuildReliefSolid(ReliefMesh mesh, const ExportSize& size);
