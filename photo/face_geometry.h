#pragma once

#include "photo/pixel_geometry.h"

// Where a face bitmap comes from in a photograph and how large it is.
namespace face_geometry {

// The face bitmap's proportions: the largest picture the model holds.
inline constexpr PixelSize kFaceRatio{13, 15};
// Decoding keeps at least this many photograph pixels per bitmap pixel, so
// the area averaging afterwards has whole areas to average.
inline constexpr double kDecodeOversampling = 2.0;

// The frame of the given proportions, as large as fits, centred.
PixelRect CentredFrame(PixelSize picture, PixelSize ratio = kFaceRatio);

// The largest size with the crop's proportions within 130 x 150. A crop
// smaller than that keeps its size unless enlarge.
PixelSize FaceSizeFor(PixelSize crop, bool enlarge);

// Whether a face bitmap may have this size: 1 .. 130 by 1 .. 150.
bool IsFaceSize(PixelSize size);

// Whether the crop has pixels and lies inside the picture.
bool CropFits(const PixelRect& crop, PixelSize picture);

// The smallest scale (decoded pixels per photograph pixel, at most 1) that
// still gives kDecodeOversampling pixels per bitmap pixel in both directions.
double DecodeScaleFor(PixelSize crop, PixelSize face);

}  // namespace face_geometry
