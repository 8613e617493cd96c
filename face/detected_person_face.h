#pragma once

#include <optional>

#include "face/face_picture.h"
#include "face/person_face_finder.h"
#include "face/person_mesh.h"

// The largest face dlib's frontal detector sees on the picture, looked for
// again on the picture enlarged (the detector misses faces under about 80
// pixels) and then levelled (LevelledForDetection); nothing when it sees none.
std::optional<FaceBox> DetectFaceBox(const FacePicture& picture);

// This person's face found without the landmark model: the detector's box,
// then the face-mesh network (face/data/face_mesh.onnx, loaded once for the
// program and run by one caller at a time). Nothing when the detector or the
// network sees no face, or the network cannot be loaded.
std::optional<PersonFace> DetectPersonFace(const FacePicture& picture);

// Its second step alone: the face-mesh network on the detector's box.
std::optional<PersonFace> PersonFaceIn(const FacePicture& picture, const FaceBox& box);

// Loads that network and runs it once on a blank picture, which sets it up
// (tens of milliseconds, mostly on one core): called on a thread of its own,
// the network is ready by the time the face is detected. Once for the program.
void ReadyPersonFaceNetwork();
