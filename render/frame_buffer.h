#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "mesh/mesh_types.h"

// A corner of a triangle on the picture: its place in 1/16 pixels (x to the
// right, y down, pixel centres at half pixels), its nearness (larger is
// nearer), the place on the relief it shows (column, row from the bottom)
// and the colour there before it is lit.
struct ScreenVertex {
    std::int32_t x = 0;
    std::int32_t y = 0;
    float near = 0.0f;
    float column = 0.0f;
    float row = 0.0f;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

// The place on the relief that a pixel shows.
struct SurfacePlace {
    float column = 0.0f;
    float row = 0.0f;
};

// An RGB picture with a depth buffer, drawn in two passes: triangle by
// triangle, each pixel keeps the nearest place on the relief it shows and
// the colour there; then the covered pixels are lit, once each. The memory is kept while the
// size stays. Nothing is ever written outside the picture.
class FrameBuffer {
public:
    static constexpr int kSubpixelBits = 4;
    static constexpr int kSubpixels = 1 << kSubpixelBits;
    // A triangle with a corner farther than this many pixels from the
    // picture's origin, or with a value that is not a number, is skipped:
    // the edge tests stay far from overflowing.
    static constexpr double kGuardBand = 1 << 20;
    // The depth of a pixel that no triangle covers.
    static constexpr float kNothing = -std::numeric_limits<float>::infinity();

    // A side below 1 leaves an empty picture.
    void Resize(int width, int height);
    // The background and no depth anywhere.
    void Clear();
    // Takes the pixels whose centres lie inside the triangle, either way
    // round, where it is nearer than what is there: their nearness, place on
    // the relief and colour, interpolated from the corners. Pixel centres on
    // an edge shared by two triangles belong to exactly one of them.
    void DrawTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c);
    // Lights every pixel a triangle took, one row of pixels at a time:
    // light(places, factor, shine) is given the places on the relief that
    // the row's covered pixels show and fills in, for each, how it is lit:
    // each of its channels c becomes c * factor + shine, held within 0 to
    // 255 and rounded (values that are not numbers give black).
    template <typename Light>
    void LightCovered(Light light);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Width x height pixels of three bytes (red, green, blue), rows top first.
    std::span<const std::uint8_t> Pixels() const { return pixels_; }
    // One nearness per pixel, kNothing where no triangle was drawn.
    std::span<const float> Depths() const { return depths_; }

    // The background: a soft dark grey gradient, lighter at the top.
    static Rgb8 Background(int row, int height);

private:
    static std::uint8_t ChannelOf(float value) {
        // Also 0 for NaN: nothing that is not a number reaches the conversion.
        constexpr float kWhite = 255.0f;
        if (!(value > 0.0f)) return 0;
        return static_cast<std::uint8_t>((value < kWhite ? value : kWhite) + 0.5f);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::vector<float> depths_;
    std::vector<SurfacePlace> places_;
    // One row's covered pixels while it is lit: columns, places, light.
    std::vector<int> litColumns_;
    std::vector<SurfacePlace> litPlaces_;
    std::vector<float> litFactors_;
    std::vector<float> litShines_;
};

template <typename Light>
void FrameBuffer::LightCovered(Light light) {
    const std::size_t width = static_cast<std::size_t>(width_);
    litColumns_.resize(width);
    litPlaces_.resize(width);
    litFactors_.resize(width);
    litShines_.resize(width);
    for (std::size_t rowStart = 0; rowStart < depths_.size(); rowStart += width) {
        std::size_t count = 0;
        for (int x = 0; x < width_; ++x) {
            if (depths_[rowStart + static_cast<std::size_t>(x)] == kNothing) continue;
            litColumns_[count] = x;
            litPlaces_[count] = places_[rowStart + static_cast<std::size_t>(x)];
            ++count;
        }
        if (count == 0) continue;
        light(std::span<const SurfacePlace>(litPlaces_.data(), count),
              std::span<float>(litFactors_.data(), count),
              std::span<float>(litShines_.data(), count));
        for (std::size_t k = 0; k < count; ++k) {
            std::uint8_t* pixel =
                &pixels_[3 * (rowStart + static_cast<std::size_t>(litColumns_[k]))];
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = ChannelOf(pixel[channel] * litFactors_[k] + litShines_[k]);
        }
    }
}
