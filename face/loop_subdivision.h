#pragma once

#include <array>
#include <vector>

// A triangle mesh of points in three coordinates, its triangles as indices
// into the points, all turned the same way.
struct TriangleMesh {
    struct Point {
        double x, y, z;
    };
    std::vector<Point> points;
    std::vector<std::array<int, 3>> triangles;
};

// One step of Loop's subdivision: every triangle split into four, the old
// points moved and the new ones placed by Loop's weights, so that repeated
// steps tend to a surface with a continuous bend. Along the mesh's borders
// the border curve is refined on its own (cubic B-spline), so borders stay
// where they were; a point on more than two border edges stays put.
TriangleMesh LoopSubdivided(const TriangleMesh& mesh);
