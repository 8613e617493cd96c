#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "face/network_file.h"

// The face-mesh network (face/data/face_mesh.onnx): 468 points of a face,
// in the layout of the mean face, found on a face crop.
inline constexpr int kFaceMeshPointCount = 468;
inline constexpr int kFaceMeshInputSize = 192;

// x right, y down, in the input's pixels with its top-left corner at (0, 0),
// so that pixel (i, j) spans i..i+1 and j..j+1 (its centre at +0.5); z a
// relative depth on the same scale, smaller nearer the camera, about 0 at the
// face's middle.
struct MeshPoint3 {
    double x, y, z;
};

struct FaceMeshOutput {
    std::array<MeshPoint3, kFaceMeshPointCount> points;
    // The probability (0..1) that the crop holds a face.
    double presence;
};

// Loads the network once (a few ms); Run is not to be called from two threads
// at once.
class FaceMeshNetwork {
public:
    // Throws NetworkFileError for a missing or damaged file.
    explicit FaceMeshNetwork(const std::string& path);
    ~FaceMeshNetwork();
    FaceMeshNetwork(const FaceMeshNetwork&) = delete;
    FaceMeshNetwork& operator=(const FaceMeshNetwork&) = delete;

    // The mesh on a face crop of 192 x 192 RGB pixels, rows top first: about
    // 1.5 times the face's box, eyes level.
    FaceMeshOutput Run(const std::uint8_t* rgb);

private:
    struct Net;
    std::unique_ptr<Net> net_;
};

// $VORNEL_FACE_MESH_MODEL when set, else face_mesh.onnx beside the program,
// else the source tree's copy (see NetworkFilePath).
std::string FaceMeshModelPath();
