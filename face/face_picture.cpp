/*
 * Copies a relief's pixels into a plain RGB picture, preferring its photo to its colours.
 */
#include "face/face_picture.h"

#include "model/face_model.h"

FacePicture PictureOf(const ReliefView& relief) {
    FacePicture picture{relief.width, relief.height, {}};
    picture.rgb.resize(3 * static_cast<std::size_t>(relief.width) * relief.height);
    const auto& pixels = relief.photo.empty() ? relief.colors : relief.photo;
    // Runs on through the loops, so their order sets the layout and each pixel must supply three
    // channels.
    std::size_t at = 0;
    for (int row = 0; row < relief.height; ++row)
        for (int column = 0; column < relief.width; ++column)
            for (const std::uint8_t channel :
                 pixels[face_model::IndexOf(column, row, relief.width, relief.height)])
                picture.rgb[at++] = channel;
    return picture;
}
