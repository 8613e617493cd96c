#pragma once

#include <cstdint>

// One point of the face model; also the 12-byte record of a relief model file.
struct FacePoint {
    float x;  // depth
    float y;  // column, 0 = leftmost
    float z;  // row counted from the top, 0 = top row
};
static_assert(sizeof(FacePoint) == 12, "FacePoint must be three packed floats");
