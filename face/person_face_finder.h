#pragma once

#include <optional>

#include "face/face_picture.h"
#include "face/key_points.h"
#include "face/person_mesh.h"

class FaceMeshNetwork;

// The network's own face presence below this: no face in its crop.
inline constexpr double kLeastFacePresence = 0.5;

// This person's face found on the picture by the face-mesh network: the
// network sees a crop about 1.5 times the face's size, turned so the eyes lie
// level, placed first by the mean face fitted to the 68 landmarks found, then
// once more by its own first mesh, so that the landmarks' placing does not
// steer the result. Nothing when the network finds no face there.
std::optional<PersonFace> FindPersonFace(FaceMeshNetwork& network, const FacePicture& picture,
                                         const Landmarks& landmarks);

// A face's box on the picture as a face detector gives it: pixels, x right,
// y down, from the brows to the chin and across the jaw.
struct FaceBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The same, the first crop placed by the mean face's landmarks stretched over
// the box (no landmark model needed); the network's own second round places
// the face as it does after the landmarks.
std::optional<PersonFace> FindPersonFace(FaceMeshNetwork& network, const FacePicture& picture,
                                         const FaceBox& box);
