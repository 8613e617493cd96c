#pragma once

#include <vector>

class FaceWarp;

// The warped mean face drawn on the picture's pixel grid (less the rim where
// it turns steeply away from the viewer): every pixel whose centre lies in a
// warped triangle gets unit x (z - base), z interpolated
// over the triangle (the front-most where triangles overlap); the others get
// NaN. Row-major, top row first.
std::vector<double> RasterizeFace(const FaceWarp& warp, int width, int height, double unit,
                                  double base);
