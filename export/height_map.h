#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/export_options.h"
#include "export/export_progress.h"
#include "model/relief_view.h"

// The relief as a 16-bit grey picture, row 0 at the top: 0 at the lowest
// depth, 65535 at the highest, linear and rounded to nearest between them;
// all 0 for a flat relief.
struct HeightMap {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> grey;
    float lowest = 0.0f;
    float highest = 0.0f;
    // The pixels' physical size, pixels per metre; 0 when it is not known.
    std::uint32_t pixelsPerMetre = 0;
};

// The keys of the text chunks that keep the depth range.
inline constexpr char kDepthMinKey[] = "vornel:depth-min";
inline constexpr char kDepthMaxKey[] = "vornel:depth-max";

// One pixel per model point (W x H), without a physical size. Throws
// ExportRefused for a relief without points or with non-finite depths.
HeightMap BuildHeightMap(const ReliefView& relief);
// One pixel per vertex of the export's fine surface (export/export_plan.h:
// columns x rows, the smooth surface through the points), each as wide as
// the surface's cells at options.size's width; a relief narrower or lower
// than 2 points as the other. The meter hears of its rows. Throws as the other.
HeightMap BuildHeightMap(const ReliefView& relief, const ExportOptions& options,
                         ProgressMeter& meter);
// The shortest decimal text that reads back as the same float.
std::string FloatText(float value);
// PNG, with the depth range in two text chunks and, when known, the pixels'
// physical size in a pHYs chunk. The meter hears of the rows compressed.
std::vector<std::uint8_t> EncodeHeightMap(const HeightMap& map, ProgressMeter& meter);
inline std::vector<std::uint8_t> EncodeHeightMap(const HeightMap& map) {
    ProgressMeter quiet;
    return EncodeHeightMap(map, quiet);
}
