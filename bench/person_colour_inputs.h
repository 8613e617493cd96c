#pragma once

#include <vector>

#include "face/face_light.h"
#include "face/face_picture.h"
#include "face/key_points.h"
#include "face/person_regions.h"

// What the person's regions and own colours are made from, read from a
// picture and its landmarks as the face's finding does it before the face
// mesh network: the mean face placed by the 68 landmarks (rasterised at true
// proportions) as the face mesh, the person's outline cut around it, the
// light fitted by the shape from its shading, and that light's dark pixels.
struct PersonColourInputs {
    RegionInputs regions;
    std::vector<SurfaceNormal> normals;
    FaceLight light;
};

PersonColourInputs ReadPersonColourInputs(const FacePicture& picture, const Landmarks& landmarks);
