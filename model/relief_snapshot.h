#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Everything one step of the user may change, copied out of the window logic:
// the depths, the colours and the photograph's pixels (three bytes a point,
// in the model's order), the source bitmap's name, path and header, the
// title and the grid state. The columns and rows of the points never change
// after opening, so they are not kept.
struct ReliefSnapshot {
    int width = 0;
    int height = 0;
    std::vector<float> depths;
    std::vector<std::uint8_t> colors;
    std::vector<std::uint8_t> photo;
    std::string imageName;
    std::string sourcePath;
    std::array<std::uint8_t, 60> header{};
    std::string title;
    bool gridOff = false;
    std::array<bool, 2> gridButtons{};  // remove-grid and attach-grid enabled

    friend bool operator==(const ReliefSnapshot&, const ReliefSnapshot&) = default;
};
