#pragma once

#include <vector>

class FaceMesh;
class FaceWarp;

// The warped face (the mean face or a person's, face/face_mesh.h) drawn on
// the picture's pixel grid (less the rim where it turns steeply away from
// the viewer), refined until its edges are about a point long: every pixel
// whose centre lies in a warped triangle gets unit x (z - base), z
// interpolated over the triangle (the front-most where triangles overlap);
// the others get NaN. Row-major, top row first.
std::vector<double> RasterizeFace(const FaceWarp& warp, const FaceMesh& face, int width, int height,
                                  double unit, double base);
