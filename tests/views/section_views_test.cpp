#include <gtest/gtest.h>

#include <cstdint>

#include <functional>

#include "views/model_fixture.h"

namespace {

// Every pixel of a surface is black exactly where black(x, y) says.
void ExpectBlackWhere(const ViewSurface& surface, const std::function<bool(int, int)>& black) {
    int wrong = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            const ColorRef want = black(x, y) ? kBlack : kWhite;
            if (surface.GetPixel(x, y) != want && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex
                              << surface.GetPixel(x, y);
        }
    EXPECT_EQ(wrong, 0);
}

void DrawSections(CZelkDlg& dlg) {
    dlg.DrawSideSections();
    dlg.DrawTopSections();
}

TEST(SectionViews, FlatFaceGivesTwentyFiveUprightAndTwentyNineLevelLines) {
    TestWindow window;
    CZelkDlg& dlg = *window;
    SetModel(dlg, 130, 150);
    DrawSections(dlg);
    // x = 10, 20, ..., 250 from y = 150 up to y = 2 (the end point y = 1 is left out).
    ExpectBlackWhere(dlg.m_sideSectionView,
                     [](int x, int y) { return x % 10 == 0 && x >= 10 && x <= 250 && y >= 2; });
    // y = 145, 140, ..., 5 from x = 0 to x = 128.
    ExpectBlackWhere(dlg.m_topSectionView,
                     [](int x, int y) { return y % 5 == 0 && y >= 5 && y <= 145 && x <= 128; });
}

TEST(SectionViews, WithoutAnImageOnlyClearsButRowOneHundredFiftyStays) {
    TestWindow window;
    CZelkDlg& dlg = *window;
    SetModel(dlg, 130, 150);
    DrawSections(dlg);
    dlg.m_nImageWidth = 0;
    dlg.m_nImageHeight = 0;
    dlg.m_nPointCount = 0;
    DrawSections(dlg);
    ExpectBlackWhere(dlg.m_sideSectionView,
                     [](int x, int y) { return y == 150 && x % 10 == 0 && x >= 10 && x <= 250; });
    ExpectBlackWhere(dlg.m_topSectionView, [](int, int) { return false; });
}

TEST(SectionViews, SmallImagesHaveNoSections) {
    TestWindow window;
    CZelkDlg& dlg = *window;
    SetModel(dlg, 5, 5);
    DrawSections(dlg);
    ExpectBlackWhere(dlg.m_sideSectionView, [](int, int) { return false; });
    ExpectBlackWhere(dlg.m_topSectionView, [](int, int) { return false; });
}

// Column 5 (or stored row 5) of a 20 x 20 model at depth d: the side section
// of column 5 stands at x = 10 + trunc d, the top section of stored row 5 at
// y = 20 - 5 - trunc d; depths are truncated toward zero.
struct TruncationCase {
    float depth;
    int shift;
};

class SectionTruncation : public ::testing::TestWithParam<TruncationCase> {};

TEST_P(SectionTruncation, DepthsAreTruncatedTowardZero) {
    const TruncationCase c = GetParam();
    TestWindow side;
    SetModel(*side, 20, 20, [&](int i) { return i % 20 == 5 ? c.depth : 0.0f; });
    side->DrawSideSections();
    const int sideX = 10 + c.shift;
    ExpectBlackWhere(side->m_sideSectionView, [&](int x, int y) {
        return y >= 2 && y <= 20 && (x == sideX || x == 20 || x == 30);
    });

    TestWindow top;
    SetModel(*top, 20, 20, [&](int i) { return i / 20 == 5 ? c.depth : 0.0f; });
    top->DrawTopSections();
    const int topY = 15 - c.shift;
    ExpectBlackWhere(top->m_topSectionView,
                     [&](int x, int y) { return x <= 18 && (y == topY || y == 10 || y == 5); });
}

INSTANTIATE_TEST_SUITE_P(Depths, SectionTruncation,
                         ::testing::Values(TruncationCase{0.9f, 0}, TruncationCase{-0.9f, 0},
                                           TruncationCase{-1.5f, -1}, TruncationCase{2.99f, 2},
                                           TruncationCase{4.0f, 4}));

// A segment is drawn only when both its ends stay left of x = 260 (side) or
// below y = 0 (top); the last sections of a 130 x 150 face reach those limits.
TEST(SectionViews, SegmentsPastTheLimitsAreLeftOut) {
    struct Case {
        float depth;
        bool drawn;
    };
    for (const Case c : {Case{9.9f, true}, Case{10.0f, false}}) {
        TestWindow window;
        CZelkDlg& dlg = *window;
        SetModel(dlg, 130, 150, [&](int i) { return i % 130 == 125 ? c.depth : 0.0f; });
        dlg.DrawSideSections();
        EXPECT_EQ(dlg.m_sideSectionView.GetPixel(259, 100) == kBlack, c.drawn) << c.depth;
        EXPECT_EQ(dlg.m_sideSectionView.GetPixel(250, 100), kWhite) << c.depth;
    }
    for (const Case c : {Case{4.0f, true}, Case{5.0f, false}}) {
        TestWindow window;
        CZelkDlg& dlg = *window;
        SetModel(dlg, 130, 150, [&](int i) { return i / 130 == 145 ? c.depth : 0.0f; });
        dlg.DrawTopSections();
        EXPECT_EQ(dlg.m_topSectionView.GetPixel(60, 1) == kBlack, c.drawn) << c.depth;
        EXPECT_EQ(dlg.m_topSectionView.GetPixel(60, 5), kWhite) << c.depth;
    }
}

// The published line algorithm without any bound, in 64-bit integers: what a
// section segment would paint on an endless surface, kept to the view.
void UnboundedLine(ViewSurface& view, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                   std::int64_t y1) {
    const std::int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1;
    const std::int64_t sx = x0 < x1 ? 1 : -1;
    const std::int64_t dy = -(y1 > y0 ? y1 - y0 : y0 - y1);
    const std::int64_t sy = y0 < y1 ? 1 : -1;
    std::int64_t err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        if (x0 >= 0 && y0 >= 0 && x0 < view.Width() && y0 < view.Height())
            view.SetPixel(static_cast<int>(x0), static_cast<int>(y0), kBlack);
        const std::int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Depths far beyond the views (a model file may hold them) show exactly what
// unbounded lines would show, without running millions of pixels off the view.
TEST(SectionViews, FarDepthsShowWhatUnboundedLinesWould) {
    constexpr int kSize = 40;
    const float depths[] = {0.0f,    3.0f,     -2.5f,     700.0f,     -700.0f, 1100.0f, -1100.0f,
                            5000.0f, -5000.0f, 250000.0f, -250000.0f, 12.0f,   -40.0f};
    const auto depthOf = [&](int i) { return depths[(i * 7 + i / kSize) % 13]; };
    TestWindow window;
    CZelkDlg& dlg = *window;
    SetModel(dlg, kSize, kSize, depthOf);
    dlg.DrawSideSections();
    dlg.DrawTopSections();

    ViewSurface side(surfaces::kSideWidth, surfaces::kSideHeight, 260, 149, kWhite);
    ViewSurface top(surfaces::kTopWidth, surfaces::kTopHeight, 132, 149, kWhite);
    const auto depth = [&](int i) { return static_cast<std::int64_t>(depthOf(i)); };
    for (int k = 1; 5 * k < kSize; ++k) {
        for (int q = 0; q + 1 < kSize; ++q) {
            const std::int64_t a = depth(q * kSize + 5 * k) + 10 * k;
            const std::int64_t b = depth((q + 1) * kSize + 5 * k) + 10 * k;
            if (a < 260 && b < 260) UnboundedLine(side, a, kSize - q, b, kSize - q - 1);
        }
        for (int c = 0; c + 1 < kSize; ++c) {
            const std::int64_t a = kSize - depth(5 * k * kSize + c) - 5 * k;
            const std::int64_t b = kSize - depth(5 * k * kSize + c + 1) - 5 * k;
            if (a > 0 && b > 0) UnboundedLine(top, c, a, c + 1, b);
        }
    }
    for (int y = 0; y < side.Height(); ++y)
        for (int x = 0; x < side.Width(); ++x)
            ASSERT_EQ(dlg.m_sideSectionView.GetPixel(x, y), side.GetPixel(x, y)) << x << "," << y;
    for (int y = 0; y < top.Height(); ++y)
        for (int x = 0; x < top.Width(); ++x)
            ASSERT_EQ(dlg.m_topSectionView.GetPixel(x, y), top.GetPixel(x, y)) << x << "," << y;
}

}  // namespace
