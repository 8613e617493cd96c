// Pixel surfaces: clears, pixels, lines without their end point, marks.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "support/test_window.h"

namespace {

using Pixel = std::pair<int, int>;

// Collects only pixels that are exactly kBlack. A set compares by content, so neither the scan
// order here nor the painting order of a line matters.
std::set<Pixel> BlackPixels(const ViewSurface& view) {
    std::set<Pixel> black;
    for (int y = 0; y < view.Height(); ++y)
        for (int x = 0; x < view.Width(); ++x)
            if (view.GetPixel(x, y) == kBlack) black.insert({x, y});
    return black;
}

}  // namespace

TEST(ViewSurface, StartsInItsClearColourAndClearsOnlyItsRange) {
    TestWindow w;
    // Width and height are sizes, while clearRight and clearBottom are the last column and row
    // cleared, both included: 131 columns with clearRight 130 are cleared across the full width.
    struct Case {
        ViewSurface* view;
        int width, height, clearRight, clearBottom;
        ColorRef colour;
    };
    const Case cases[] = {
        {&w->m_frontView, 131, 151, 130, 150, MakeColorRef(192, 192, 192)},
        {&w->m_photoView, 131, 151, 130, 150, MakeColorRef(192, 192, 192)},
        {&w->m_sideSectionView, 261, 151, 260, 149, MakeColorRef(255, 255, 255)},
        {&w->m_topSectionView, 133, 150, 132, 149, MakeColorRef(255, 255, 255)},
    };
    for (const Case& c : cases) {
        ViewSurface& view = *c.view;
        EXPECT_EQ(view.Width(), c.width);
        EXPECT_EQ(view.Height(), c.height);
        // Each pixel is read before it is overwritten, so one pass checks the start colour and
        // leaves the whole surface black for the clear.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                ASSERT_EQ(view.GetPixel(x, y), c.colour);
                view.SetPixel(x, y, kBlack);
            }
        view.Clear();
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const bool inRange = x <= c.clearRight && y <= c.clearBottom;
                ASSERT_EQ(view.GetPixel(x, y), inRange ? c.colour : kBlack) << x << "," << y;
            }
    }
    // Only the side view has a row outside its clear range: row 150.
    EXPECT_EQ(w->m_sideSectionView.GetPixel(0, 150), kBlack);
}

TEST(ViewSurface, PixelsOutsideAreDroppedAndReadAsInvalid) {
    TestWindow w;
    ViewSurface& view = w->m_topSectionView;
    // The generation tells whether the surface has changed: a dropped pixel must leave it alone,
    // and a painted one must raise it.
    const std::uint64_t before = view.Generation();
    // One step past each of the four edges of the 133 x 150 view.
    for (const Pixel& p : {Pixel{-1, 0}, Pixel{0, -1}, Pixel{133, 0}, Pixel{0, 150}}) {
        view.SetPixel(p.first, p.second, kBlack);
        EXPECT_EQ(view.GetPixel(p.first, p.second), kInvalidColor);
    }
    EXPECT_EQ(view.Generation(), before);
    // The last valid pixel. Red is the low byte, so (1, 2, 3) gives 1 + 2 * 256 + 3 * 65536 =
    // 0x030201.
    view.SetPixel(132, 149, MakeColorRef(1, 2, 3));
    EXPECT_EQ(view.GetPixel(132, 149), 0x030201u) << "0x00BBGGRR";
    EXPECT_GT(view.Generation(), before);
}

TEST(ViewSurface, LinesLeaveOutTheirEndPoint) {
    struct Case {
        int x0, y0, x1, y1;
        std::set<Pixel> painted;  // worked by hand from the line algorithm
    };
    // For (10, 5) to (14, 6), dx = 4, dy = -1 and the error starts at 3. Doubled, it is 6 at x =
    // 10, above dx, so the row stays; at x = 11 it is 4, no longer above dx, so the row steps and
    // (12, 6) follows. Equal ends paint nothing, as the end point is left out.
    const Case cases[] = {
        {2, 2, 2, 2, {}},
        {2, 2, 6, 2, {{2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {6, 2, 2, 2, {{6, 2}, {5, 2}, {4, 2}, {3, 2}}},
        {3, 5, 3, 2, {{3, 5}, {3, 4}, {3, 3}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        // A section segment: four across, one down; the row changes halfway.
        {10, 5, 14, 6, {{10, 5}, {11, 5}, {12, 6}, {13, 6}}},
        {20, 5, 21, 1, {{20, 5}, {20, 4}, {21, 3}, {21, 2}}},
        // Partly off the surface: what lies outside is dropped.
        {-2, 0, 2, 0, {{0, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        // A fresh white surface for each case, so the black pixels found belong to this line
        // alone.
        ViewSurface view(40, 20, 39, 19, kWhite);
        view.Line(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(BlackPixels(view), c.painted)
            << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    }
}

TEST(MarkFrontPixel, PaintsWhiteOnlyInsideColumnsAndRowsOneToSizeLessOne) {
    TestWindow w;
    // The size is set by hand without a load; the marks are limited by these two members, not by
    // the 131 x 151 surface.
    w->m_nImageWidth = 5;
    w->m_nImageHeight = 4;
    // Client (136, 8) is front pixel (0, 0); columns 1..4 and rows 1..3 take marks.
    for (int y = -2; y < 20; ++y)
        for (int x = 120; x < 150; ++x) w->MarkFrontPixel(x, y);
    // The smallest int is written as a difference because 2147483648 does not fit an int. Taking
    // the offset 136 from it would overflow, and the mark must still be dropped.
    w->MarkFrontPixel(-2147483647 - 1, 2147483647);
    for (int y = 0; y < 151; ++y)
        for (int x = 0; x < 131; ++x) {
            // Column 0 and row 0 take no marks. The last pixel that does, (4, 3), is client (140,
            // 11).
            const bool inside = x >= 1 && x <= 4 && y >= 1 && y <= 3;
            ASSERT_EQ(w->m_frontView.GetPixel(x, y), inside ? kWhite : kBackgroundGrey)
                << x << "," << y;
        }
}
