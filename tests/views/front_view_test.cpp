#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "views/model_fixture.h"

namespace {

constexpr int kW = 130;
constexpr int kH = 150;
constexpr double kProgramPi = 3.14159;

using Picture = std::vector<ColorRef>;  // 131 x 151, as the front view holds it

Picture Grey() { return Picture(131 * 151, kBackgroundGrey); }
ColorRef& At(Picture& p, int x, int y) { return p[static_cast<std::size_t>(y * 131 + x)]; }

// The loaded picture less column 0 and row 0, over a grey view.
Picture AsLoaded(const CZelkDlg& dlg) {
    Picture p = Grey();
    for (int z = 1; z < dlg.m_nImageHeight; ++z)
        for (int y = 1; y < dlg.m_nImageWidth; ++y) At(p, y, z) = ColourOfIndex(IndexAt(dlg, y, z));
    return p;
}

void ExpectView(const CZelkDlg& dlg, const Picture& expected) {
    int wrong = 0;
    for (int y = 0; y < 151; ++y)
        for (int x = 0; x < 131; ++x) {
            const ColorRef shown = dlg.m_frontView.GetPixel(x, y);
            const ColorRef want = expected[static_cast<std::size_t>(y * 131 + x)];
            if (shown != want && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << shown
                              << ", expected " << want;
        }
    EXPECT_EQ(wrong, 0);
}

struct DepthCase {
    const char* name;
    float (*depthOf)(int);
};

class FrontViewAtZero : public ::testing::TestWithParam<DepthCase> {};

TEST_P(FrontViewAtZero, ShowsThePictureLessColumnZeroAndRowZero) {
    TestWindow window;
    SetModel(*window, kW, kH, GetParam().depthOf);
    window->DrawFrontView();
    ExpectView(*window, AsLoaded(*window));
}

INSTANTIATE_TEST_SUITE_P(
    Depths, FrontViewAtZero,
    ::testing::Values(DepthCase{"flat", [](int) { return 0.0f; }},
                      DepthCase{"raised", [](int i) { return static_cast<float>(i % 9) * 1.25f; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrontView, TurningAloneNarrowsThePictureTowardItsLeftEdge) {
    TestWindow window;
    CZelkDlg& dlg = *window;
    SetModel(dlg, kW, kH);
    dlg.DrawFrontView();
    dlg.m_nAngleH = 60;
    dlg.DrawFrontView();

    // A flat point keeps its row and moves to column y * cos(60 degrees in
    // the program's radians); in each row the rightmost point on a pixel is
    // painted last. Beyond the narrowed picture the previous one stays.
    Picture expected = AsLoaded(dlg);
    const double factor = std::cos(60.0 * kProgramPi / 180.0);
    int rightmost = 0;
    for (int z = 1; z < kH; ++z)
        for (int y = 0; y < kW; ++y) {
            const int c = static_cast<int>(static_cast<float>(y * factor));
            if (c >= 1) At(expected, c, z) = ColourOfIndex(IndexAt(dlg, y, z));
            rightmost = std::max(rightmost, c);
        }
    ASSERT_EQ(rightmost, 64);
    ExpectView(dlg, expected);
}

// Angles are used as given: 360 becomes 2 x 3.14159 radians, a little short
// of a full turn, and so do the fixed 360 and 180 of the polar angles.
struct OffsetCase {
    const char* name;
    int angleH;
    int angleV;
    float depth;
    int columnShift;  // where the point of (y, z) lands, relative to (y, z)
    int rowShift;
};

class FrontViewOffsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(FrontViewOffsets, PointsLandWhereTheProgramsPiPutsThem) {
    const OffsetCase& c = GetParam();
    TestWindow window;
    CZelkDlg& dlg = *window;
    SetModel(dlg, kW, kH, [&](int) { return c.depth; });
    dlg.m_nAngleH = c.angleH;
    dlg.m_nAngleV = c.angleV;
    dlg.DrawFrontView();

    Picture expected = Grey();
    for (int z = 1; z < kH; ++z)
        for (int y = 1; y < kW; ++y) {
            const int x = y + c.columnShift;
            const int row = z + c.rowShift;
            if (x >= 1 && row >= 1) At(expected, x, row) = ColourOfIndex(IndexAt(dlg, y, z));
        }
    ExpectView(dlg, expected);
}

// Shifts confirmed point by point with tests/reference/vornel_model.py.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrontViewOffsets,
    ::testing::Values(OffsetCase{"FlatTurned360", 360, 0, 0.0f, 0, 0},
                      OffsetCase{"FlatTilted360", 0, 360, 0.0f, 0, 0},
                      OffsetCase{"RaisedTilted360LandsOneRowHigher", 0, 360, 3.0f, 0, -1},
                      OffsetCase{"NegativeDepthLandsOneColumnLeft", 0, 0, -2.0f, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrontView, ClearsNothingAndPaintsNothingWithoutPoints) {
    TestWindow window;
    CZelkDlg& dlg = *window;
    dlg.m_frontView.SetPixel(40, 40, kWhite);
    dlg.m_nAngleH = 17;
    dlg.DrawFrontView();
    Picture expected = Grey();
    At(expected, 40, 40) = kWhite;
    ExpectView(dlg, expected);
}

TEST(FrontView, ADepthlessPointInColumnZeroIsNeverPainted) {
    for (const int angle : {0, 30, 90, 180, -45}) {
        TestWindow window;
        CZelkDlg& dlg = *window;
        SetModel(dlg, kW, kH);
        dlg.m_nAngleH = angle;
        dlg.m_nAngleV = angle;
        dlg.DrawFrontView();
        for (int z = 0; z < kH; ++z)
            EXPECT_EQ(dlg.m_viewPoints[IndexAt(dlg, 0, z)].y, 0.0f) << "angle " << angle;
    }
}

}  // namespace
