#pragma once

#include <optional>

#include "face/face_picture.h"

class FaceWarp;

// Where the person stands in a face bitmap (head, hair, headwear, neck, and
// the shoulders where they stand apart from the background), found without
// the person-segmentation network: a graph cut of the picture's colours
// seeded by the face the warp places. Certainly the person: the face inside
// the jaw line and the brows. Probably the person: a head-sized region around
// and above the face, and the neck below it. Everything else starts as
// probably the background; no edge of the picture is certain, since hair and
// headwear often reach it. Of what the cut calls the person, the one region
// holding the face is kept and its holes filled.
//
// Nothing when the person cannot be told from the background: the cut found
// no background, or took nearly the whole picture, or left the face alone.
std::optional<PixelMask> CutPersonOutline(const FacePicture& picture, const FaceWarp& warp);
