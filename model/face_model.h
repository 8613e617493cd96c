#pragma once

// Capacities and the index rule shared by every subsystem. Points are stored in
// bitmap file order: bottom picture row first, each row left to right.
namespace face_model {

inline constexpr int kMaxPoints = 22500;  // 150 x 150
inline constexpr int kMaxWidth = 130;
inline constexpr int kMaxHeight = 150;
inline constexpr int kMaxOutlineSamples = 10000;
inline constexpr int kGridSpacing = 10;

// Index of the pixel in column y, row z (z counted from the top).
constexpr int IndexOf(int y, int z, int width, int height) { return (height - 1 - z) * width + y; }
constexpr int ColumnOf(int index, int width) { return index % width; }
constexpr int RowOf(int index, int width, int height) { return height - 1 - index / width; }
// Pad bytes after each pixel row of a 24-bit bitmap.
constexpr int RowPadOf(unsigned width) { return static_cast<int>(width & 3u); }

}  // namespace face_model
