#include "photo/face_preparation.h"

#include "photo/area_average.h"

RgbImage PrepareFace(const Photo& photo, const PixelRect& crop, PixelSize face) {
    // The decoded pixels may be fewer than the full size's: scale the crop.
    const double scaleX = static_cast<double>(photo.pixels.width) / photo.size.width;
    const double scaleY = static_cast<double>(photo.pixels.height) / photo.size.height;
    const SourceRegion region{crop.x * scaleX, crop.y * scaleY, crop.width * scaleX,
                              crop.height * scaleY};
    return AreaAverage(photo.pixels, region, face.width, face.height);
}
