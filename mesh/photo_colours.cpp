/*
 * Picks the stored photo pixels when there is one for each point, else the model's colours; the
 * copying function builds on the borrowing one.
 */
#include "mesh/photo_colours.h"

std::vector<Rgb8> PhotoColours(const ReliefView& relief) {
    const std::span<const std::uint8_t[3]> rgb = PhotoPixels(relief);
    std::vector<Rgb8> colours(rgb.size());
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = Rgb8{rgb[i][0], rgb[i][1], rgb[i][2]};
    return colours;
}

std::span<const std::uint8_t[3]> PhotoPixels(const ReliefView& relief) {
    return relief.photo.size() == relief.points.size() ? relief.photo : relief.colors;
}
