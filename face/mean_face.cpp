#include "face/mean_face.h"

#include <algorithm>

namespace {

#include "face/data/mean_face_table.inc"

constexpr int kLeftEyeFirst = 36;
constexpr int kRightEyeFirst = 42;
constexpr int kPointsPerEye = 6;
constexpr int kKeyLandmarks[] = {-1, -1, 30, 48, 54, 8};  // eyes are means

mean_face::FrontalPoint EyeCentre(int first) {
    mean_face::FrontalPoint centre{0, 0};
    for (int i = first; i < first + kPointsPerEye; ++i) {
        centre.x += kMeanFaceLandmarks[i][0];
        centre.y += kMeanFaceLandmarks[i][1];
    }
    return {centre.x / kPointsPerEye, centre.y / kPointsPerEye};
}

}  // namespace

namespace mean_face {

int VertexCount() { return static_cast<int>(std::size(kMeanFaceVertices)); }

MeshPoint Vertex(int index) {
    const float* v = kMeanFaceVertices[index];
    return {v[0], v[1], v[2]};
}

int TriangleCount() { return static_cast<int>(std::size(kMeanFaceTriangles)); }

std::array<int, 3> Triangle(int index) {
    const unsigned short* t = kMeanFaceTriangles[index];
    return {t[0], t[1], t[2]};
}

double LowestZ() {
    double z = kMeanFaceVertices[0][2];
    for (const auto& v : kMeanFaceVertices) z = std::min<double>(z, v[2]);
    return z;
}

double HighestZ() {
    double z = kMeanFaceVertices[0][2];
    for (const auto& v : kMeanFaceVertices) z = std::max<double>(z, v[2]);
    return z;
}

FrontalPoint Landmark(int index) {
    return {kMeanFaceLandmarks[index][0], kMeanFaceLandmarks[index][1]};
}

FrontalPoint KeyPosition(int index) {
    if (index == static_cast<int>(KeyPoint::LeftEye)) return EyeCentre(kLeftEyeFirst);
    if (index == static_cast<int>(KeyPoint::RightEye)) return EyeCentre(kRightEyeFirst);
    return Landmark(kKeyLandmarks[index]);
}

}  // namespace mean_face
