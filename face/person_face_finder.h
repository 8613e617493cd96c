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
