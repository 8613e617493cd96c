#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "photo/rgb_image.h"

// A face bitmap file: 24 bits per pixel, bottom row first, the plain 54-byte
// header, the way "画像を開く(&O)" reads it.

std::vector<std::uint8_t> EncodeFaceBitmap(const RgbImage& face);

// Writes the file atomically: the path holds the old file or the whole new
// one. Raises FileError.
void WriteFaceBitmap(const std::string& path, const RgbImage& face);
