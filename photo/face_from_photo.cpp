/*
 * Settles the crop first, because the default face size and the decoding scale both depend on it,
 * then decodes at that scale and averages the crop.
 */
#include "photo/face_from_photo.h"

#include "photo/face_geometry.h"

RgbImage FaceFromPhoto(const PhotoDecoder& decoder, const FaceRequest& request) {
    const PixelRect crop = request.crop.value_or(face_geometry::CentredFrame(decoder.Size()));
    const PixelSize cropSize{crop.width, crop.height};
    const PixelSize face = request.size.value_or(face_geometry::FaceSizeFor(cropSize, false));
    const Photo photo = decoder.Decode(face_geometry::DecodeScaleFor(cropSize, face));
    return PrepareFace(photo, crop, face);
}
