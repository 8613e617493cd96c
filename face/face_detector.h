#pragma once

// Only for face/'s own sources: the header names dlib, which the face
// library links privately.
#include <dlib/image_processing/frontal_face_detector.h>

// dlib's frontal face detector. Building it from the data compiled into dlib
// takes about 0.3 s, so it is built once for the program (on the first call,
// from whichever thread) and each user gets a copy: a detector is not to be
// run from two threads at once, and a copy costs little.
dlib::frontal_face_detector FrontalFaceDetector();
