/*
 * Pixels live in one fixed array, indexed y * width_ + x; Line draws through SetPixel and so
 * shares its clipping and change count, while Clear writes the array directly.
 */
#include "views/view_surface.h"

#include <cstdlib>

ViewSurface::ViewSurface(int width, int height, int clearRight, int clearBottom,
                         ColorRef clearColor)
    : width_(width),
      height_(height),
      clearRight_(clearRight),
      clearBottom_(clearBottom),
      clearColor_(clearColor) {
    // Fills the whole array, so pixels outside the clear range start in this colour too.
    pixels_.fill(clearColor);
}

void ViewSurface::SetPixel(int x, int y, ColorRef color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y * width_ + x)] = color;
    // Dropped pixels don't count; repainting the same colour does.
    ++generation_;
}

ColorRef ViewSurface::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kInvalidColor;
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

void ViewSurface::Line(int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0);
    const int sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0);
    const int sy = y0 < y1 ? 1 : -1;
    // dy is negative, so err weighs both axes: (0,0) to (3,1) starts at 2 and paints (0,0), (1,0),
    // (2,1).
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        SetPixel(x0, y0, kBlack);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void ViewSurface::Clear() {
    for (int y = 0; y <= clearBottom_ && y < height_; ++y)
        for (int x = 0; x <= clearRight_ && x < width_; ++x)
            pixels_[static_cast<std::size_t>(y * width_ + x)] = clearColor_;
    // One step per clear, however many pixels.
    ++generation_;
}
