#pragma once

#include <vector>

#include "face/face_picture.h"

// How much of the photograph's detail the face relief takes: 0 none, 1 all
// of the face's own forms its shading tells (face/person_reading.h) and,
// beyond the face (hair, clothes), its fine light and dark up to a twentieth
// of the relief's height: a texture, not a form.
inline constexpr double kMinDetail = 0.0;
inline constexpr double kMaxDetail = 1.0;
inline constexpr double kDefaultDetail = 1.0;
inline constexpr double kDetailShareOfHeight = 0.05;

// The photograph's fine light and dark as small relief, -1 ... 1 per pixel
// (rows top first), lighter higher: the luminance's band of about 2 to 4
// pixels (a difference of Gaussians), found after every pixel is held within
// its neighbours' range (so a single odd pixel makes neither a hole nor a
// peak while a line of them stays), and its extremes tamed smoothly against
// the picture's typical contrast. A flat picture gives 0 everywhere.
std::vector<double> PhotoDetail(const FacePicture& picture);
