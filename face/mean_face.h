#pragma once

#include <array>
#include <span>

#include "face/key_points.h"

// The mean human face mesh (face/data/, Apache-2.0, see NOTICE): 468 points
// in centimetres (x to the viewer's right, y up, z towards the viewer), 898
// triangles, and where the 68 landmarks lie on it seen from the front
// (face/face_mesh.h works with it and with a person's face alike).
namespace mean_face {

// Distance of the two eye centres of an average adult face, in cm.
inline constexpr double kEyeDistanceCm = 6.30;

struct MeshPoint {
    double x, y, z;
};
struct FrontalPoint {
    double x, y;
};

int VertexCount();
MeshPoint Vertex(int index);
int TriangleCount();
std::array<int, 3> Triangle(int index);
FrontalPoint Landmark(int index);

}  // namespace mean_face
