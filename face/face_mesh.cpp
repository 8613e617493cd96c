/*
 * Holds a face as its mesh points plus values worked out once at construction, so that later
 * queries only look them up.
 */
#include "face/face_mesh.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

std::vector<mean_face::MeshPoint> MeanPoints() {
    std::vector<mean_face::MeshPoint> points(mean_face::VertexCount());
    for (int i = 0; i < mean_face::VertexCount(); ++i) points[i] = mean_face::Vertex(i);
    return points;
}

}  // namespace

const FaceMesh& FaceMesh::Mean() {
    // Built on the first call only, then shared by reference.
    static const FaceMesh mean(MeanPoints());
    return mean;
}

FaceMesh::FaceMesh(std::vector<mean_face::MeshPoint> points) : points_(std::move(points)) {
    // Comes first because the steps below dereference a minimum and read points at fixed indices.
    if (static_cast<int>(points_.size()) != face_layout::kMeshPointCount)
        throw std::invalid_argument("a face mesh has 468 points");
    lowestZ_ = std::ranges::min_element(points_, {}, &mean_face::MeshPoint::z)->z;
    std::vector<mean_face::FrontalPoint> frontal(points_.size());
    std::ranges::transform(points_, frontal.begin(), [](const mean_face::MeshPoint& p) {
        return mean_face::FrontalPoint{p.x, p.y};
    });
    keys_ = MeshKeyPoints<mean_face::FrontalPoint>(frontal);
}
