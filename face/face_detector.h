#pragma once

// Only for face/'s own sources: the header names dlib, which the face
// library links privately.
#include <vector>

#include <dlib/array2d.h>
#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/pixel.h>

#include "face/face_picture.h"

// dlib's frontal face detector, read back from its serialized form made at
// build time (dlib's own builder decompresses it for about 0.4 s; this takes
// a few milliseconds). It is read once for the program (on the first call,
// from whichever thread) and each user gets a copy: a detector is not to be
// run from two threads at once, and a copy costs little.
dlib::frontal_face_detector FrontalFaceDetector();

// A picture as the detector and the landmark predictor take it.
using DetectorPicture = dlib::array2d<dlib::rgb_pixel>;
DetectorPicture DetectorPictureOf(const FacePicture& face);

// The picture with its levels stretched for a second look when the detector
// finds no face on it: the luminance's 1st to 99th percentile spread over the
// whole range and its median raised to mid-grey, each channel alike. The
// detector reads gradients, which a dark picture (a dark skin, a dim or side
// light) leaves in too few levels.
FacePicture LevelledForDetection(const FacePicture& face);

// The largest (by area) of the faces the detector found; faces is not empty.
dlib::rectangle LargestDetection(const std::vector<dlib::rectangle>& faces);
