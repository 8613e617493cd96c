#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What lib3mf, a reader the slicers share, finds in a 3MF package: the one
// mesh object's vertices, triangles and the sRGB colours of every triangle
// corner, the object's default colour and the model's unit; for a painted
// relief its base materials and the one each triangle names. Raises
// std::runtime_error with lib3mf's reason when it cannot read the package.
struct ThreeMfContent {
    bool millimetres = false;
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::array<std::uint32_t, 3>> triangles;
    std::vector<std::array<std::uint32_t, 3>> cornerColours;  // 0xRRGGBBAA
    std::uint32_t defaultColour = 0;                          // 0xRRGGBBAA
    std::uint32_t warnings = 0;
    // The first base material group: names and display colours (0xRRGGBBAA),
    // and each triangle's material in it (kNoBase where it names none).
    std::vector<std::string> baseNames;
    std::vector<std::uint32_t> baseColours;
    std::vector<std::uint32_t> triangleBases;
    static constexpr std::uint32_t kNoBase = 0xFFFFFFFF;
};

ThreeMfContent ReadThreeMf(std::vector<std::uint8_t> package);
