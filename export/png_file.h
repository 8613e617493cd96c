#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// PNG pictures of the program's own making, encoded with libpng.
namespace png {

struct TextChunk {
    std::string key;  // 1 to 79 Latin-1 characters
    std::string value;
};

// Encodes an 8-bit RGB picture: rgb holds width x height pixels of three
// bytes, row 0 at the top. Throws std::invalid_argument for a size that does
// not match the pixels or is not positive.
std::vector<std::uint8_t> EncodeRgb8(int width, int height, std::span<const std::uint8_t> rgb);

// Told how many rows are compressed so far; may throw to give up.
using RowsDone = std::function<void(int rows)>;

// Encodes a 16-bit greyscale picture (row 0 at the top) with text chunks
// and, unless pixelsPerMetre is 0, the pixels' physical size (pHYs, the
// same across and down, unit metre). rowsDone hears of every row.
std::vector<std::uint8_t> EncodeGrey16(int width, int height, std::span<const std::uint16_t> grey,
                                       std::span<const TextChunk> texts = {},
                                       std::uint32_t pixelsPerMetre = 0,
                                       const RowsDone& rowsDone = {});

// Writes the bytes so that they appear at the path whole or not at all; an
// old file there stays untouched on failure. Raises FileError.
void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace png
