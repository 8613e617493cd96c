#pragma once

#include <cstdint>
#include <functional>

#include "support/test_window.h"

// A face model set directly on the window, as a load would leave it: W x H
// points in file order with column and row by the index rule, a depth from
// depthOf(index) and a colour that tells the points apart.
inline std::uint8_t RedOfIndex(int i) { return static_cast<std::uint8_t>(i % 251); }
inline std::uint8_t GreenOfIndex(int i) { return static_cast<std::uint8_t>(i / 251); }
inline constexpr std::uint8_t kModelBlue = 77;

inline ColorRef ColourOfIndex(int i) {
    return MakeColorRef(RedOfIndex(i), GreenOfIndex(i), kModelBlue);
}

inline void SetModel(
    CZelkDlg& dlg, int width, int height,
    const std::function<float(int)>& depthOf = [](int) { return 0.0f; }) {
    dlg.m_nImageWidth = width;
    dlg.m_nImageHeight = height;
    dlg.m_nShownWidth = width;
    dlg.m_nShownHeight = height;
    dlg.m_nPointCount = width * height;
    for (int i = 0; i < width * height; ++i) {
        dlg.m_points[i] = {depthOf(i), static_cast<float>(i % width),
                           static_cast<float>(height - 1 - i / width)};
        dlg.m_colors[i][0] = RedOfIndex(i);
        dlg.m_colors[i][1] = GreenOfIndex(i);
        dlg.m_colors[i][2] = kModelBlue;
    }
    dlg.m_bImageLoaded = 1;
}

// Index of the point in column y, row z counted from the top.
inline int IndexAt(const CZelkDlg& dlg, int y, int z) {
    return (dlg.m_nImageHeight - 1 - z) * dlg.m_nImageWidth + y;
}
