/*
 * Unshares the corners of a mesh so that each triangle can carry one flat colour. The triangles
 * are walked in order, and each appends three corners to the parallel position, normal and colour
 * lists, then a triangle that points at them.
 */
#include "paint/painted_mesh.h"

ReliefMesh PaintedMesh(const ReliefMesh& mesh, const std::vector<std::uint8_t>& filaments,
                       const FilamentPalette& palette) {
    ReliefMesh painted;
    painted.columns = mesh.columns;
    painted.rows = mesh.rows;
    const std::size_t count = mesh.triangles.size();
    painted.positions.reserve(3 * count);
    painted.normals.reserve(3 * count);
    painted.colours.reserve(3 * count);
    painted.triangles.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Triangle& t = mesh.triangles[i];
        // A triangle without an entry falls back to filament 0, and an index past the palette to
        // the default colour.
        const std::size_t k = i < filaments.size() ? filaments[i] : 0;
        const Rgb8 colour = k < palette.colours.size() ? palette.colours[k] : Rgb8{};
        // Taken before the corners are appended: triangle 2 starts at 6 and uses corners 6, 7 and
        // 8.
        const auto first = static_cast<std::uint32_t>(painted.positions.size());
        for (const std::uint32_t v : {t.a, t.b, t.c}) {
            painted.positions.push_back(mesh.positions[v]);
            painted.normals.push_back(v < mesh.normals.size() ? mesh.normals[v] : Vec3{0, 0, 1});
            painted.colours.push_back(colour);
        }
        painted.triangles.push_back(Triangle{first, first + 1, first + 2});
    }
    return painted;
}
