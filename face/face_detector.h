#pragma once

// Only for face/'s own sources: the header names dlib, which the face
// library links privately.
#include <dlib/image_processing/frontal_face_detector.h>

// dlib's frontal face detector, read back from its serialized form made at
// build time (dlib's own builder decompresses it for about 0.4 s; this takes
// a few milliseconds). It is read once for the program (on the first call,
// from whichever thread) and each user gets a copy: a detector is not to be
// run from two threads at once, and a copy costs little.
dlib::frontal_face_detector FrontalFaceDetector();
