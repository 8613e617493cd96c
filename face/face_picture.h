#pragma once

#include <cstdint>
#include <vector>

#include "model/relief_view.h"

// A picture's pixels for the face's analyses: R, G, B per pixel, rows top
// first, columns left first.
struct FacePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 3 x width x height

    const std::uint8_t* At(int column, int row) const {
        return &rgb[3 * (static_cast<std::size_t>(row) * width + column)];
    }
};

// The relief's own photograph (never grid lines; its colours when it has none).
FacePicture PictureOf(const ReliefView& relief);

// A yes or no for every pixel, rows top first.
struct PixelMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> inside;  // 1 inside, 0 outside

    bool At(int column, int row) const {
        return inside[static_cast<std::size_t>(row) * width + column] != 0;
    }
};
