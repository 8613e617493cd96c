#pragma once

#include <vector>

#include "mesh/mesh_types.h"
#include "model/relief_view.h"

// The relief as a surface: one vertex per point of the face model and two
// triangles per grid cell. Coordinates are in pixels, right-handed: x is the
// column (0 at the left), y the row counted from the bottom (H - 1 - row) and
// z the depth, so a raised region lies toward +z and the surface faces +z.
// Vertex i belongs to model point i (bottom row first), so vertex i lies at
// (i mod W, i div W, depth of point i).
struct ReliefMesh {
    int columns = 0;
    int rows = 0;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // unit, from the height field; +z where it is flat
    std::vector<Rgb8> colours;  // the photograph's own pixels
    std::vector<Triangle> triangles;

    std::uint32_t VertexAt(int column, int rowFromBottom) const {
        return static_cast<std::uint32_t>(rowFromBottom * columns + column);
    }
};

// Builds the surface from the model's depths and the given colours (one per
// point, e.g. PhotoColours). A relief narrower or lower than 2 points has
// vertices but no triangles. Depths are taken as they are; non-finite depths
// give non-finite positions, which callers that need a solid must refuse.
ReliefMesh BuildReliefMesh(const ReliefView& relief, const std::vector<Rgb8>& colours);

// Brings the surface's positions, normals and triangles up to the relief's
// depths, leaving its colours to the caller. A relief of the mesh's size
// keeps the triangles and has only the points whose depth changed, and the
// normals around them, worked out again: the result is exactly what
// BuildReliefMesh gives. Another size builds it anew (colours emptied).
// Returns whether any depth or the size changed.
bool UpdateReliefMesh(ReliefMesh& mesh, const ReliefView& relief);
