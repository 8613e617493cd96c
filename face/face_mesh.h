#pragma once

#include <array>
#include <span>
#include <vector>

#include "face/face_layout.h"
#include "face/key_points.h"
#include "face/mean_face.h"

// A face of the mean face's layout (its 468 points and 898 triangles) in the
// mean face's frame: centimetres, x to the viewer's right, y up, z towards
// the viewer. The mean face itself, or this person's face as the face-mesh
// network placed it, brought into that frame (face/person_mesh.h). The
// relief is warped, drawn and checked for folds from either alike.
class FaceMesh {
public:
    // The mean face.
    static const FaceMesh& Mean();

    // face_layout::kMeshPointCount points in the mean face's order.
    explicit FaceMesh(std::vector<mean_face::MeshPoint> points);

    int PointCount() const { return static_cast<int>(points_.size()); }
    const mean_face::MeshPoint& Point(int index) const { return points_[index]; }
    std::span<const mean_face::MeshPoint> Points() const { return points_; }
    double LowestZ() const { return lowestZ_; }

    // Where the six key points lie on the face seen from the front.
    mean_face::FrontalPoint KeyPosition(int index) const { return keys_[index]; }

private:
    std::vector<mean_face::MeshPoint> points_;
    double lowestZ_ = 0;
    std::array<mean_face::FrontalPoint, kKeyPointCount> keys_{};
};

// The six key points (in KeyPoint's order) among points of the mesh's
// layout, seen from the front in whatever frame they are given.
template <typename Point>
std::array<Point, kKeyPointCount> MeshKeyPoints(std::span<const Point> points) {
    const auto eye = [&](const int(&ring)[face_layout::kMeshEyePoints]) {
        Point centre = points[ring[0]];
        centre.x = 0;
        centre.y = 0;
        for (const int i : ring) {
            centre.x += points[i].x;
            centre.y += points[i].y;
        }
        centre.x /= face_layout::kMeshEyePoints;
        centre.y /= face_layout::kMeshEyePoints;
        return centre;
    };
    return {eye(face_layout::kMeshLeftEye),       eye(face_layout::kMeshRightEye),
            points[face_layout::kMeshNoseTip],    points[face_layout::kMeshMouthLeft],
            points[face_layout::kMeshMouthRight], points[face_layout::kMeshChin]};
}
