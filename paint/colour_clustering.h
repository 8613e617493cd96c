#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "mesh/mesh_types.h"
#include "paint/cielab.h"
#include "paint/filament_palette.h"

// One distinct colour and how many points have it (or, for a cluster, how
// many points lie nearest to it).
struct WeightedColour {
    Rgb8 rgb;
    Lab lab;
    double weight = 0.0;
};

// The distinct colours of `colours`, each once with its number of points, in
// the order of their packed 0xRRGGBB value.
std::vector<WeightedColour> DistinctColours(std::span<const Rgb8> colours);

// `colours` grouped into at most `count` (1 or more) clusters: k-means in
// CIELAB over the colours, each point once (gathered into small boxes of
// like colours, weighed by their points), from k-means++ starts drawn by a
// fixed seed and kept when they fit best, so the same colours always give
// the same clusters. Each cluster is its centre rounded to 8 bits (two that
// round alike are one) and the points nearest to it. When there are no more
// distinct colours than `count`, those colours are the clusters.
std::vector<WeightedColour> ClusterColours(std::span<const Rgb8> colours, std::size_t count);

// The clusters' colours as a palette, the heaviest first (ties in their
// given order, so the order is fixed).
FilamentPalette PaletteByWeight(const std::vector<WeightedColour>& clusters);
