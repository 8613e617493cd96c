#include "export/height_map.h"

#include <charconv>
#include <cmath>

#include "export/depth_range.h"
#include "export/export_refusal.h"
#include "export/png_file.h"

namespace {

constexpr double kWhite = 65535.0;

}  // namespace

HeightMap BuildHeightMap(const ReliefView& relief) {
    if (relief.width <= 0 || relief.height <= 0 || relief.points.empty())
        throw ExportRefused(ExportProblem::Empty);
    const DepthRange range = DepthRangeOf(relief);
    if (!range.finite) throw ExportRefused(ExportProblem::NotFinite);
    HeightMap map;
    map.width = relief.width;
    map.height = relief.height;
    map.lowest = range.min;
    map.highest = range.max;
    map.grey.resize(relief.points.size());
    const double span = static_cast<double>(range.max) - range.min;
    if (span == 0.0) return map;
    std::size_t i = 0;
    for (int row = 0; row < relief.height; ++row) {
        for (int column = 0; column < relief.width; ++column) {
            const double share =
                (static_cast<double>(relief.DepthAt(column, row)) - range.min) / span;
            map.grey[i++] = static_cast<std::uint16_t>(std::floor(share * kWhite + 0.5));
        }
    }
    return map;
}

std::string FloatText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::vector<std::uint8_t> EncodeHeightMap(const HeightMap& map) {
    const png::TextChunk texts[] = {{kDepthMinKey, FloatText(map.lowest)},
                                    {kDepthMaxKey, FloatText(map.highest)}};
    return png::EncodeGrey16(map.width, map.height, map.grey, texts);
}
