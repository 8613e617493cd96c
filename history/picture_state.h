#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/relief_snapshot.h"

// What an image swap changes: the model's colours as they are (grid lines
// included or not), the photograph's own pixels, the source bitmap's path,
// name and header, the title and the grid state.
struct PictureState {
    std::vector<std::uint8_t> colors;  // R, G, B per point
    std::vector<std::uint8_t> photo;   // R, G, B per point
    std::string sourcePath;
    std::string imageName;
    std::array<std::uint8_t, 60> header{};
    std::string title;
    bool gridOff = false;
    std::array<bool, 2> gridButtons{};

    // Takes the picture fields out of a snapshot made for the purpose.
    static PictureState Of(ReliefSnapshot&& snapshot);
    // Swaps this state with the snapshot's: the snapshot takes this one and
    // this keeps the one the snapshot had.
    void ExchangeWith(ReliefSnapshot& snapshot);
    // Memory held, the object itself included.
    std::size_t Bytes() const;
};
