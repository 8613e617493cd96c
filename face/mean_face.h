#pragma once

#include <array>
#include <span>

#include "face/key_points.h"

// The mean human face mesh (face/data/, Apache-2.0, see NOTICE): 468 points
// in centimetres (x to the viewer's right, y up, z towards the viewer), 898
// triangles, and where the 68 landmarks and the six key points lie on it seen
// from the front.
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
// The lowest and highest z of the mesh.
double LowestZ();
double HighestZ();

FrontalPoint Landmark(int index);
// Key points on the mesh, found from the landmarks as KeyPointsOf does.
FrontalPoint KeyPosition(int index);

}  // namespace mean_face
