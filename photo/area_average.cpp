/*
 * Resamples in two passes, one per axis. TapsFor turns each axis of the region into lists of
 * source pixels with their shares; AreaAverage applies the column lists to fill a float buffer,
 * then the row lists to that buffer. Rounding to bytes waits until the end, so the first pass adds
 * no rounding to whole levels.
 */
#include "photo/area_average.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// One source pixel's share in one result pixel.
struct Tap {
    int source;
    float weight;
};

// For every result pixel along one axis, the source pixels it covers and
// their shares (adding up to 1).
struct AxisTaps {
    std::vector<std::size_t> first;  // index of the first tap of result i; one past the end last
    std::vector<Tap> taps;
};

// Result i covers the stretch from start + i * step up to the next one's start. With 10 source
// pixels and 4 results, step is 2.5: result 1 covers 2.5 to 5 and takes pixel 2 with share 0.2 and
// pixels 3 and 4 with 0.4 each.
AxisTaps TapsFor(double start, double length, int results, int sourceSize) {
    start = std::clamp(start, 0.0, static_cast<double>(sourceSize));
    length = std::clamp(length, 0.0, sourceSize - start);
    const double step = length / results;
    AxisTaps axis;
    axis.first.reserve(static_cast<std::size_t>(results) + 1);
    for (int i = 0; i < results; ++i) {
        axis.first.push_back(axis.taps.size());
        const double from = start + i * step;
        const double to = start + (i + 1) * step;
        // When the region starts at the picture's far edge the floor is one past the last pixel,
        // hence the limit.
        const int lowest = std::min(static_cast<int>(std::floor(from)), sourceSize - 1);
        if (to - from <= 0) {
            // A region of no extent: the pixel at its place.
            axis.taps.push_back(Tap{lowest, 1.0f});
            continue;
        }
        // The end is exclusive: a stretch ending at exactly 5 stops at pixel 4.
        const int highest = std::clamp(static_cast<int>(std::ceil(to)) - 1, lowest, sourceSize - 1);
        for (int k = lowest; k <= highest; ++k) {
            const double covered = std::min<double>(to, k + 1) - std::max<double>(from, k);
            if (covered > 0) axis.taps.push_back(Tap{k, static_cast<float>(covered / step)});
        }
    }
    // Closes the last result's range, as readers take first[i + 1] for its end.
    axis.first.push_back(axis.taps.size());
    return axis;
}

}  // namespace

RgbImage AreaAverage(const RgbImage& source, const SourceRegion& region, int width, int height) {
    const AxisTaps columns = TapsFor(region.x, region.width, width, source.width);
    const AxisTaps rows = TapsFor(region.y, region.height, height, source.height);

    // Across first, only over the rows the region touches; then down.
    const int firstRow = rows.taps.front().source;
    // Taps are added in ascending source order, so the first and last one bound the rows needed.
    const int lastRow = rows.taps.back().source;
    const std::size_t rowFloats = static_cast<std::size_t>(width) * 3;
    std::vector<float> across(static_cast<std::size_t>(lastRow - firstRow + 1) * rowFloats);
    for (int r = firstRow; r <= lastRow; ++r) {
        float* out = &across[static_cast<std::size_t>(r - firstRow) * rowFloats];
        for (int i = 0; i < width; ++i) {
            float sum[3] = {0, 0, 0};
            for (std::size_t t = columns.first[i]; t < columns.first[i + 1]; ++t) {
                const std::uint8_t* pixel = source.Pixel(columns.taps[t].source, r);
                const float weight = columns.taps[t].weight;
                for (int c = 0; c < 3; ++c) sum[c] += weight * pixel[c];
            }
            for (int c = 0; c < 3; ++c) out[i * 3 + c] = sum[c];
        }
    }

    RgbImage result(width, height);
    std::vector<float> sum(rowFloats);
    for (int j = 0; j < height; ++j) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (std::size_t t = rows.first[j]; t < rows.first[j + 1]; ++t) {
            const float* in =
                &across[static_cast<std::size_t>(rows.taps[t].source - firstRow) * rowFloats];
            const float weight = rows.taps[t].weight;
            for (std::size_t k = 0; k < rowFloats; ++k) sum[k] += weight * in[k];
        }
        std::uint8_t* out = result.Pixel(0, j);
        // The float shares may add up to slightly more than 1, so the rounded sum is clamped
        // before it is narrowed.
        for (std::size_t k = 0; k < rowFloats; ++k)
            out[k] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[k]), 0L, 255L));
    }
    return result;
}
