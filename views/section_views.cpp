// Depth profiles of every fifth column and every fifth stored row.
#include <cstdint>
#include <limits>

#include "ui/zelk_dlg.h"

namespace {

constexpr int kSectionEvery = 5;      // every fifth column or stored row
constexpr int kSideSpacing = 10;      // side sections stand 10 pixels apart
constexpr int kTopSpacing = 5;        // top sections stand 5 pixels apart
constexpr int kSideRightLimit = 260;  // a side segment needs both ends left of this
constexpr int kTopUpperLimit = 0;     // a top segment needs both ends below this

using Coord = std::int64_t;

constexpr Coord kIntMin = std::numeric_limits<int>::min();
constexpr Coord kIntMax = std::numeric_limits<int>::max();

// Depths beyond this reach (only a model file can bring one) are drawn as if
// they were this deep: a segment with such an end turns to its other row more
// than a view's width outside the view, so the visible pixels are the same,
// and no segment runs for millions of pixels off the view.
constexpr float kSectionDepthReach = 1024.0f;

// A depth truncated toward zero; false for one that is not a number, whose
// segments are left out.
bool TruncatedDepth(float depth, Coord& out) {
    if (depth != depth) return false;
    if (depth > kSectionDepthReach) depth = kSectionDepthReach;
    if (depth < -kSectionDepthReach) depth = -kSectionDepthReach;
    out = static_cast<Coord>(depth);
    return true;
}

bool FitsInt(Coord value) { return value >= kIntMin && value <= kIntMax; }

}  // namespace

void CZelkDlg::DrawSideSections() {
    ClearSideSectionView();
    const int width = m_nImageWidth;
    const int height = m_nImageHeight;
    for (int k = 1; kSectionEvery * k < width; ++k) {
        const int column = kSectionEvery * k;
        const Coord base = kSideSpacing * k;
        for (int q = 0; q <= height - 2; ++q) {
            Coord a = 0;
            Coord b = 0;
            if (!TruncatedDepth(m_points[q * width + column].x, a) ||
                !TruncatedDepth(m_points[(q + 1) * width + column].x, b))
                continue;
            a += base;
            b += base;
            if (a < kSideRightLimit && b < kSideRightLimit && FitsInt(a) && FitsInt(b))
                m_sideSectionView.Line(static_cast<int>(a), height - q, static_cast<int>(b),
                                       height - q - 1);
        }
    }
}

void CZelkDlg::DrawTopSections() {
    ClearTopSectionView();
    const int width = m_nImageWidth;
    const int height = m_nImageHeight;
    for (int k = 1; kSectionEvery * k < height; ++k) {
        const int row = kSectionEvery * k;
        const Coord base = static_cast<Coord>(height) - kTopSpacing * k;
        for (int c = 0; c <= width - 2; ++c) {
            Coord a = 0;
            Coord b = 0;
            if (!TruncatedDepth(m_points[row * width + c].x, a) ||
                !TruncatedDepth(m_points[row * width + c + 1].x, b))
                continue;
            a = base - a;
            b = base - b;
            if (a > kTopUpperLimit && b > kTopUpperLimit && FitsInt(a) && FitsInt(b))
                m_topSectionView.Line(c, static_cast<int>(a), c + 1, static_cast<int>(b));
        }
    }
}
