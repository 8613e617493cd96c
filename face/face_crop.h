#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "face/face_picture.h"
#include "face/key_points.h"

// A square of the picture, turned so that the face's eyes lie level, as a
// network sees it: an input of `inputSide` x `inputSide` pixels. Places on
// the input are continuous, pixel i spanning i ... i + 1; places on the
// picture are BitmapPoints (a pixel's centre at whole numbers).
class FaceCrop {
public:
    // centre: the square's centre on the picture; side: its side in picture
    // pixels; turn: the angle (radians, towards y down) of its top edge.
    FaceCrop(BitmapPoint centre, double side, double turn, int inputSide);

    BitmapPoint ToPicture(double u, double v) const;
    std::array<double, 2> ToInput(BitmapPoint p) const;
    // Picture pixels per input pixel: what the input's lengths and depths
    // are multiplied by on the picture.
    double Scale() const { return side_ / inputSide_; }
    int InputSide() const { return inputSide_; }

    // The input's pixels: R, G, B, rows top first, each the picture sampled
    // bilinearly at the pixel's centre; beyond the picture its edge goes on.
    std::vector<std::uint8_t> Cut(const FacePicture& picture) const;

private:
    BitmapPoint centre_;
    double side_;
    double cos_, sin_;
    int inputSide_;
};

// The crop around a face's points on the picture, turned by the line from
// the left to the right eye: centred on the points' box in the turned frame,
// its side `scale` times the box's longer side.
FaceCrop CropAround(std::span<const BitmapPoint> face, BitmapPoint leftEye, BitmapPoint rightEye,
                    double scale, int inputSide);
