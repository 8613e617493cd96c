#pragma once

#include "face/face_picture.h"
#include "face/key_points.h"
#include "face/person_reading.h"

// What the person's regions and own colours are made from, read from a
// picture and its face as the face's shape reads it: the face placed by the
// guide, the person's outline cut around it, the light fitted by the shape
// from its shading, the regions.
PersonReading ReadSamplePerson(const FacePicture& picture, const FaceGuide& guide);
