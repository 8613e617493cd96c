#pragma once

#include <optional>

#include "photo/photo_decoder.h"
#include "photo/rgb_image.h"

// What part of a photograph becomes the face bitmap and how large.
struct FaceRequest {
    // In the photograph's pixels after orientation; must fit inside it.
    // Default: the centred 13 : 15 frame as large as fits.
    std::optional<PixelRect> crop;
    // Must be a face size. Default: the largest with the crop's proportions
    // within 130 x 150, never larger than the crop.
    std::optional<PixelSize> size;
};

// The face bitmap's pixels, decoding no more of the photograph than the
// averaging needs. Raises PhotoError.
RgbImage FaceFromPhoto(const PhotoDecoder& decoder, const FaceRequest& request);
