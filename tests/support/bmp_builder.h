#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Builds bitmap files for tests. By default a plain 24-bit bottom-up bitmap
// with a 54-byte header; fields can be changed to make broken ones.
struct BmpBuilder {
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bitsPerPixel = 24;
    std::uint32_t pixelOffset = 54;  // bytes 10-13
    std::uint32_t infoSize = 40;     // bytes 14-17
    // Colour of the pixel in column c, picture row r (0 = top), as {r, g, b}.
    std::function<std::vector<std::uint8_t>(int c, int r)> color = [](int c, int r) {
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(c * 7 + 1),
                                         static_cast<std::uint8_t>(r * 5 + 2),
                                         static_cast<std::uint8_t>((c + r) * 3 + 3)};
    };
    std::uint8_t padByte = 0;

    std::vector<std::uint8_t> Bytes() const {
        const int w = width < 0 ? -width : width;
        const int h = height < 0 ? -height : height;
        const int pad = w & 3;
        const std::size_t pixelBytes = static_cast<std::size_t>(h) * (3 * w + pad);
        std::vector<std::uint8_t> out(pixelOffset + pixelBytes, 0);
        auto put32 = [&](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        };
        auto put16 = [&](std::size_t at, std::uint16_t v) {
            out[at] = static_cast<std::uint8_t>(v);
            out[at + 1] = static_cast<std::uint8_t>(v >> 8);
        };
        out[0] = 'B';
        out[1] = 'M';
        put32(2, static_cast<std::uint32_t>(out.size()));
        put32(10, pixelOffset);
        put32(14, infoSize);
        put32(18, static_cast<std::uint32_t>(width));
        put32(22, static_cast<std::uint32_t>(height));
        put16(26, 1);
        put16(28, bitsPerPixel);
        put32(34, static_cast<std::uint32_t>(pixelBytes));
        std::size_t at = pixelOffset;
        for (int k = 0; k < h; ++k) {
            const int r = h - 1 - k;  // stored bottom row first
            for (int c = 0; c < w; ++c) {
                const std::vector<std::uint8_t> rgb = color(c, r);
                out[at++] = rgb[2];
                out[at++] = rgb[1];
                out[at++] = rgb[0];
            }
            for (int p = 0; p < pad; ++p) out[at++] = padByte;
        }
        return out;
    }
};
