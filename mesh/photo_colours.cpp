#include "mesh/photo_colours.h"

namespace {

std::vector<Rgb8> ColoursOf(std::span<const std::uint8_t[3]> rgb) {
    std::vector<Rgb8> colours(rgb.size());
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = Rgb8{rgb[i][0], rgb[i][1], rgb[i][2]};
    return colours;
}

}  // namespace

std::vector<Rgb8> PhotoColours(const ReliefView& relief) {
    if (relief.photo.size() == relief.points.size()) return ColoursOf(relief.photo);
    return ColoursOf(relief.colors);
}
