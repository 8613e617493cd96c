/*
 * Builds a small bitmap file in memory, a 54-byte header and then padded pixel rows, as a starting
 * image for the fuzz targets.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace fuzz {

// A plain 24-bit bitmap of the given size with a colour ramp.
inline std::vector<std::uint8_t> SeedBitmap(int width, int height) {
    // Brings each row to a multiple of four bytes, as the format requires: width 13 gives 39 + 1 =
    // 40, width 21 gives 63 + 1 = 64.
    const int pad = width & 3;
    const std::size_t size = 54 + static_cast<std::size_t>(height) * (3 * width + pad);
    std::vector<std::uint8_t> out(size, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<std::uint32_t>(size));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    out[26] = 1;
    out[28] = 24;
    std::size_t at = 54;
    for (int k = 0; k < height; ++k) {
        for (int c = 0; c < width; ++c) {
            out[at++] = static_cast<std::uint8_t>(c * 9);
            out[at++] = static_cast<std::uint8_t>(k * 13);
            out[at++] = static_cast<std::uint8_t>(c + k);
        }
        // Skipped padding keeps the zeros the vector was filled with.
        at += static_cast<std::size_t>(pad);
    }
    return out;
}

}  // namespace fuzz
