#include "cli/framed_face.h"

#include "face/face_framing.h"
#include "photo/face_geometry.h"

FramedFace MakeFramedFace(const PhotoDecoder& decoder, const FaceRequest& request) {
    if (request.crop) return {FaceFromPhoto(decoder, request), true};

    const Photo photo = decoder.Decode(face_framing::DetectionScale(decoder.Size()));
    const FaceFraming framing = FrameFace(photo);
    const PixelRect& crop = framing.frame;
    const PixelSize cropSize{crop.width, crop.height};
    const PixelSize face = request.size.value_or(face_geometry::FaceSizeFor(cropSize, false));
    // Averaging wants a few decoded pixels per bitmap pixel: a JPEG decoded
    // small for the detector is decoded again, larger, only when the head is
    // small in the picture.
    const double decodedScale = static_cast<double>(photo.pixels.width) / photo.size.width;
    if (decodedScale >= face_geometry::DecodeScaleFor(cropSize, face))
        return {PrepareFace(photo, crop, face), framing.faceFound};
    return {FaceFromPhoto(decoder, FaceRequest{crop, face}), framing.faceFound};
}
