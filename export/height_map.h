#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/relief_view.h"

// The relief as a 16-bit grey picture of W x H pixels, row 0 at the top:
// 0 at the lowest depth, 65535 at the highest, linear and rounded to nearest
// between them; all 0 for a flat relief.
struct HeightMap {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> grey;
    float lowest = 0.0f;
    float highest = 0.0f;
};

// The keys of the text chunks that keep the depth range.
inline constexpr char kDepthMinKey[] = "vornel:depth-min";
inline constexpr char kDepthMaxKey[] = "vornel:depth-max";

// Throws ExportRefused for a relief without points or with non-finite depths.
HeightMap BuildHeightMap(const ReliefView& relief);
// The shortest decimal text that reads back as the same float.
std::string FloatText(float value);
// PNG, with the depth range in two text chunks.
std::vector<std::uint8_t> EncodeHeightMap(const HeightMap& map);
