#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Pixels as red, green, blue bytes, rows top first, no padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 3 x width x height bytes

    RgbImage() = default;
    RgbImage(int w, int h)
        : width(w), height(h), rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3) {}

    std::uint8_t* Pixel(int x, int y) { return rgb.data() + Offset(x, y); }
    const std::uint8_t* Pixel(int x, int y) const { return rgb.data() + Offset(x, y); }

private:
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)) *
               3;
    }
};
