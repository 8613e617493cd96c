#pragma once

#include "photo/rgb_image.h"

// A region of a picture in pixel units, fractions allowed.
struct SourceRegion {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// Resamples the region to width x height: every result pixel is the mean of
// the source area it covers, each source pixel weighted by how much of it lies
// in that area. Shrinking thus averages areas (no aliasing); enlarging repeats
// pixels with blended edges. The region is clipped to the picture; the source
// must have pixels and width, height must be at least 1.
RgbImage AreaAverage(const RgbImage& source, const SourceRegion& region, int width, int height);
