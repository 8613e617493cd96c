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
//
// The step is worked out once for a mesh's triangles (its edges, each
// point's neighbours) and then refines any placement of its points: a face
// warped anew is refined without finding its edges again.
class LoopStep {
public:
    LoopStep(const std::vector<std::array<int, 3>>& triangles, int pointCount);

    // The refined points of a placement of the mesh's points.
    std::vector<TriangleMesh::Point> Refined(const std::vector<TriangleMesh::Point>& points) const;
    // The refined triangles, over the refined points.
    const std::vector<std::array<int, 3>>& Triangles() const { return triangles_; }
    int PointCount() const { return pointCount_ + static_cast<int>(edges_.size()); }

private:
    enum class Rule : unsigned char { Stays, AlongBorder, Inner };
    struct OldPoint {
        Rule rule = Rule::Stays;
        int first = 0;  // its neighbours in neighbours_: first ... first + count - 1
        int count = 0;
        double weight = 0;  // each neighbour's, for an inner point
    };
    struct NewPoint {
        int a = 0, b = 0;            // the edge's ends
        int opposite[2] = {-1, -1};  // none on a border edge
    };

    int pointCount_ = 0;
    std::vector<OldPoint> old_;
    std::vector<int> neighbours_;
    std::vector<NewPoint> edges_;
    std::vector<std::array<int, 3>> triangles_;
};

// One step of Loop's subdivision of the mesh (see LoopStep).
TriangleMesh LoopSubdivided(const TriangleMesh& mesh);
