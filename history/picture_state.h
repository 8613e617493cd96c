#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CZelkDlg;

// What an image swap changes: the model's colours as they are (grid lines
// included or not), the source bitmap's path, name and header, and the title.
struct PictureState {
    std::vector<std::uint8_t> colors;  // R, G, B per point
    std::string sourcePath;
    std::string imageName;
    std::array<std::uint8_t, 60> header{};
    std::string title;

    static PictureState Of(const CZelkDlg& window);
    // Swaps this state with the window's: the window takes this one and this
    // keeps the one the window had. The views are left to the caller.
    void ExchangeWith(CZelkDlg& window);
    // Memory held, the object itself included.
    std::size_t Bytes() const;
};
