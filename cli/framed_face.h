#pragma once

#include "photo/face_from_photo.h"
#include "photo/photo_decoder.h"
#include "photo/rgb_image.h"

// A face bitmap made from a photograph as `prepare` and `shape` make it.
struct FramedFace {
    RgbImage pixels;
    // False when no face was found and the centred frame was used; true
    // when the request gave its own crop.
    bool faceFound = true;
};

// The request's crop, or else the frame fitted to the largest face (the
// centred frame when there is none), averaged to the request's size. The
// photograph is decoded once for both the detector and the averaging,
// unless the frame needs more of its pixels than the detector's decoding
// holds. Raises PhotoError.
FramedFace MakeFramedFace(const PhotoDecoder& decoder, const FaceRequest& request);
