#pragma once

#include "photo/pixel_geometry.h"
#include "photo/rgb_image.h"

// A photograph as decoded: upright, in sRGB, opaque, possibly at a reduced
// scale of its full size.
struct Photo {
    RgbImage pixels;
    PixelSize size;  // the full size after orientation: what crops refer to
};

// The face bitmap's pixels: the crop (in the full size's pixels, inside it)
// averaged down, or up, to the given size.
RgbImage PrepareFace(const Photo& photo, const PixelRect& crop, PixelSize face);
