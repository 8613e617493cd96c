/*
 * Reads the mean face's vertices, triangles and landmarks from tables included inside the unnamed
 * namespace, which keeps them private to this source; the counts follow the table sizes, and
 * callers must keep indices in range.
 */
#include "face/mean_face.h"

#include <iterator>

namespace {

#include "face/data/mean_face_table.inc"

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

FrontalPoint Landmark(int index) {
    return {kMeanFaceLandmarks[index][0], kMeanFaceLandmarks[index][1]};
}

}  // namespace mean_face
