#pragma once

// Sizes, rectangles and points in a picture's pixels.

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// Columns x .. x + width - 1, rows y .. y + height - 1.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// A position between pixels: pixel (c, r) covers [c, c + 1) x [r, r + 1).
struct PicturePoint {
    double x = 0;
    double y = 0;
};
