#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What lib3mf, a reader the slicers share, finds in a 3MF package: the one
// mesh object's vertices, triangles and the sRGB colours of every triangle
// corner, the object's default colour and the model's unit. Raises
// std::runtime_error with lib3mf's reason when it cannot read the package.
struct ThreeMfContent {
    bool millimetres = false;
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::array<std::uint32_t, 3>> triangles;
    std::vector<std::array<std::uint32_t, 3>> cornerColours;  // 0xRRGGBBAA
    std::uint32_t defaultColour = 0;                          // 0xRRGGBBAA
    std::uint32_t warnings = 0;
};

ThreeMfContent ReadThreeMf(std::vector<std::uint8_t> package);
