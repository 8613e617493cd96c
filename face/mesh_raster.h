#pragma once

#include <limits>
#include <span>
#include <vector>

class FaceMesh;
class FaceWarp;

// A change of the face's depth read on the picture under one placing of the
// face and carried with the mesh: every refined point of the face rises by
// amount x the change where that placing puts it (bilinear between pixels,
// none where the grid holds NaN or beyond it). In the mesh's centimetres,
// rows top first. No point is raised past the ceiling (a mesh z) unless it
// stood above it already: it approaches it smoothly within `knee` below it.
struct CarriedDepth {
    const FaceWarp* placing = nullptr;
    std::span<const double> grid;
    int width = 0;
    int height = 0;
    double amount = 0;
    double ceiling = std::numeric_limits<double>::infinity();
    double knee = 1;
};

// The warped face (the mean face or a person's, face/face_mesh.h) drawn on
// the picture's pixel grid (less the rim where it turns steeply away from
// the viewer), refined until its edges are about a point long: every pixel
// whose centre lies in a warped triangle gets unit x (z - base), z
// interpolated over the triangle (the front-most where triangles overlap);
// the others get NaN. Row-major, top row first.
std::vector<double> RasterizeFace(const FaceWarp& warp, const FaceMesh& face, int width, int height,
                                  double unit, double base, const CarriedDepth* carried = nullptr);
