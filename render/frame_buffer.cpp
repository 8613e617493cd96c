#include "render/frame_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr Rgb8 kBackgroundTop{70, 72, 78};
constexpr Rgb8 kBackgroundBottom{34, 35, 39};
constexpr std::int64_t kHalfPixel = FrameBuffer::kSubpixels / 2;

// Twice the signed area of (a, b, p) in 1/256 square pixels: positive when p
// lies to the inner side of the edge a -> b of a positive triangle.
std::int64_t Edge(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                  std::int64_t px, std::int64_t py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Of the two triangles sharing an edge (run in opposite directions), only
// one owns the pixel centres exactly on it.
bool OwnsEdge(std::int64_t dx, std::int64_t dy) { return dy > 0 || (dy == 0 && dx < 0); }

constexpr std::int32_t kGuardSubpixels =
    static_cast<std::int32_t>(FrameBuffer::kGuardBand) * FrameBuffer::kSubpixels;

// Corners far beyond the picture or with values that are not numbers are
// never drawn: such a triangle could overflow the edge tests.
bool Drawable(const ScreenVertex& v) {
    return v.x > -kGuardSubpixels && v.x < kGuardSubpixels && v.y > -kGuardSubpixels &&
           v.y < kGuardSubpixels && std::isfinite(v.near) && std::isfinite(v.column) &&
           std::isfinite(v.row) && std::isfinite(v.r) && std::isfinite(v.g) && std::isfinite(v.b);
}

// A value that varies linearly over the triangle: its value at the first
// corner and its change per pixel.
struct Plane {
    float atA;
    float perX;
    float perY;
    float low;
    float high;
};

}  // namespace

Rgb8 FrameBuffer::Background(int row, int height) {
    const double f = height > 1 ? static_cast<double>(row) / (height - 1) : 0.0;
    auto mix = [f](std::uint8_t top, std::uint8_t bottom) {
        return static_cast<std::uint8_t>(std::lround(top + (bottom - top) * f));
    };
    return {mix(kBackgroundTop.r, kBackgroundBottom.r), mix(kBackgroundTop.g, kBackgroundBottom.g),
            mix(kBackgroundTop.b, kBackgroundBottom.b)};
}

void FrameBuffer::Resize(int width, int height) {
    if (width < 1 || height < 1) width = height = 0;
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    pixels_.assign(3 * count, 0);
    depths_.assign(count, kNothing);
    places_.assign(count, SurfacePlace{});
}

void FrameBuffer::Clear() {
    std::fill(depths_.begin(), depths_.end(), kNothing);
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(width_);
    for (int y = 0; y < height_; ++y) {
        // One pixel, then the row doubled onto itself.
        std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * rowBytes;
        const Rgb8 colour = Background(y, height_);
        row[0] = colour.r;
        row[1] = colour.g;
        row[2] = colour.b;
        for (std::size_t done = 3; done < rowBytes; done *= 2)
            std::memcpy(row + done, row, std::min(done, rowBytes - done));
    }
}

void FrameBuffer::DrawTriangle(const ScreenVertex& a, const ScreenVertex& first,
                               const ScreenVertex& second) {
    if (width_ == 0 || !Drawable(a) || !Drawable(first) || !Drawable(second)) return;
    const std::int64_t ax = a.x, ay = a.y;
    std::int64_t area = Edge(ax, ay, first.x, first.y, second.x, second.y);
    if (area == 0) return;
    // Either way round: b, c in the order that makes the area positive.
    const ScreenVertex& b = area > 0 ? first : second;
    const ScreenVertex& c = area > 0 ? second : first;
    area = area > 0 ? area : -area;
    const std::int64_t bx = b.x, by = b.y, cx = c.x, cy = c.y;

    // The pixels whose centres may lie inside, within the picture.
    const auto lowest = [](std::int64_t p, std::int64_t q, std::int64_t r) {
        return std::min(p, std::min(q, r));
    };
    const auto highest = [](std::int64_t p, std::int64_t q, std::int64_t r) {
        return std::max(p, std::max(q, r));
    };
    const std::int64_t left = std::max<std::int64_t>(0, lowest(ax, bx, cx) >> kSubpixelBits);
    const std::int64_t right =
        std::min<std::int64_t>(width_ - 1, highest(ax, bx, cx) >> kSubpixelBits);
    const std::int64_t top = std::max<std::int64_t>(0, lowest(ay, by, cy) >> kSubpixelBits);
    const std::int64_t bottom =
        std::min<std::int64_t>(height_ - 1, highest(ay, by, cy) >> kSubpixelBits);
    if (left > right || top > bottom) return;

    // The planes of nearness, place and colour, per pixel, measured from corner a.
    const double toPixels = static_cast<double>(kSubpixels) / static_cast<double>(area);
    const auto plane = [&](float va, float vb, float vc) {
        const double db = vb - va;
        const double dc = vc - va;
        return Plane{va, static_cast<float>((db * (cy - ay) - dc * (by - ay)) * toPixels),
                     static_cast<float>((dc * (bx - ax) - db * (cx - ax)) * toPixels),
                     std::min(va, std::min(vb, vc)), std::max(va, std::max(vb, vc))};
    };
    constexpr int kPlanes = 6;
    const Plane planes[kPlanes] = {
        plane(a.near, b.near, c.near), plane(a.column, b.column, c.column),
        plane(a.row, b.row, c.row),    plane(a.r, b.r, c.r),
        plane(a.g, b.g, c.g),          plane(a.b, b.b, c.b)};
    for (const Plane& p : planes)
        if (!std::isfinite(p.perX) || !std::isfinite(p.perY)) return;

    // Edge values at the first pixel centre, less one where the edge is not owned.
    const std::int64_t startX = (left << kSubpixelBits) + kHalfPixel;
    const std::int64_t startY = (top << kSubpixelBits) + kHalfPixel;
    std::int64_t rowEdge[3] = {
        Edge(bx, by, cx, cy, startX, startY) - (OwnsEdge(cx - bx, cy - by) ? 0 : 1),
        Edge(cx, cy, ax, ay, startX, startY) - (OwnsEdge(ax - cx, ay - cy) ? 0 : 1),
        Edge(ax, ay, bx, by, startX, startY) - (OwnsEdge(bx - ax, by - ay) ? 0 : 1),
    };
    const std::int64_t stepX[3] = {-(cy - by) * kSubpixels, -(ay - cy) * kSubpixels,
                                   -(by - ay) * kSubpixels};
    const std::int64_t stepY[3] = {(cx - bx) * kSubpixels, (ax - cx) * kSubpixels,
                                   (bx - ax) * kSubpixels};
    const float originX = static_cast<float>(ax) / kSubpixels;
    const float originY = static_cast<float>(ay) / kSubpixels;

    for (std::int64_t y = top; y <= bottom; ++y) {
        std::int64_t e0 = rowEdge[0], e1 = rowEdge[1], e2 = rowEdge[2];
        const float dy = static_cast<float>(y) + 0.5f - originY;
        float rowValue[kPlanes];
        for (int k = 0; k < kPlanes; ++k) rowValue[k] = planes[k].atA + planes[k].perY * dy;
        const std::size_t rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        for (std::int64_t x = left; x <= right; ++x) {
            if ((e0 | e1 | e2) >= 0) {
                // Values are kept between the corners' own: rounding can
                // never carry them out of range.
                const float dx = static_cast<float>(x) + 0.5f - originX;
                const auto value = [&](const Plane& p, float atRow) {
                    return std::min(p.high, std::max(p.low, atRow + p.perX * dx));
                };
                const float near = value(planes[0], rowValue[0]);
                const std::size_t at = rowStart + static_cast<std::size_t>(x);
                if (near > depths_[at]) {
                    depths_[at] = near;
                    places_[at] =
                        SurfacePlace{value(planes[1], rowValue[1]), value(planes[2], rowValue[2])};
                    std::uint8_t* pixel = &pixels_[3 * at];
                    for (int k = 3; k < kPlanes; ++k)
                        pixel[k - 3] =
                            static_cast<std::uint8_t>(value(planes[k], rowValue[k]) + 0.5f);
                }
            }
            e0 += stepX[0];
            e1 += stepX[1];
            e2 += stepX[2];
        }
        for (int k = 0; k < 3; ++k) rowEdge[k] += stepY[k];
    }
}
