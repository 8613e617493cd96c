#pragma once

#include "photo/face_preparation.h"
#include "photo/pixel_geometry.h"

// Where the crop frame starts on a photograph: 13 : 15, fitted to the head of
// the largest frontal face, with room for the hair above and the chin and a
// little neck below.
namespace face_framing {

// A face as the detector boxes it, in a picture's pixels: its boxes are square.
struct FaceBox {
    double left = 0;
    double top = 0;
    double side = 0;
};

// The frame around a box, measured on dlib's boxes of frontal faces: the eye
// line lies 0.22 to 0.34 box sides below the box's top, the eye centres 0.38
// to 0.51 box sides apart (the box's size steps with the detector's scales),
// the chin about 1.05 below the top. A frame 1.4 box sides wide puts the eye
// centres 27 to 36 % of its width apart; the eye line at 43 % of its height
// (38 to 46 % with the box's spread) leaves about 0.40 box sides above the
// brows for the hair and puts the chin at about 90 %, a little neck below.
inline constexpr double kFrameSidesPerBox = 1.4;
inline constexpr double kEyesBelowBoxTop = 0.30;  // in box sides
inline constexpr double kEyeLineShare = 0.43;     // of the frame's height, from its top

// The detector sees a copy of the photograph at most this long on either side.
inline constexpr int kLongestDetectedSide = 800;

// The 13 : 15 frame around the face, centred across on it, moved inside the
// picture; shrunk (around the same eye line) only when the picture cannot
// hold it. The picture must have pixels.
PixelRect FrameAround(const FaceBox& face, PixelSize picture);

// The least decoding scale that still gives the detector's copy its full size.
double DetectionScale(PixelSize photo);

}  // namespace face_framing

struct FaceFraming {
    PixelRect frame;  // in the photograph's full-size pixels
    bool faceFound = false;
};

// The frame fitted to the largest frontal face on the photograph (decoded at
// any scale), else the centred 13 : 15 frame as large as fits.
FaceFraming FrameFace(const Photo& photo);
