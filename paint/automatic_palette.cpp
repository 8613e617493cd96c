/*
 * Clamps the requested count before clustering the photo's colours and ordering them by weight;
 * the available count applies the same clamp, so both functions answer for the same request.
 */
#include "paint/automatic_palette.h"

#include <algorithm>

#include "paint/colour_clustering.h"

FilamentPalette ChooseFilaments(std::span<const Rgb8> photo, int count) {
    const int wanted = std::clamp(count, kFewestFilaments, kMostFilaments);
    return PaletteByWeight(ClusterColours(photo, static_cast<std::size_t>(wanted)));
}

int AvailableFilaments(std::span<const Rgb8> photo, int count) {
    const int wanted = std::clamp(count, kFewestFilaments, kMostFilaments);
    return static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(wanted), DistinctColours(photo).size()));
}
