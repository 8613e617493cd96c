#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "shaping/shaping_fixture.h"

namespace {

constexpr int kW = 130;
constexpr int kH = 150;
constexpr double kUnwritten = 12345.0;

TEST(EllipseOutline, LevelAxisSamplesEveryHalfPixelAlongAndAcross) {
    ShapingWindow w;
    CZelkDlg& dlg = *w;
    for (int j = 0; j < face_model::kMaxOutlineSamples; ++j) dlg.m_outlineX[j] = kUnwritten;
    dlg.m_axisA = {150, 60};
    dlg.m_axisB = {210, 60};
    dlg.m_apex = {180, 90};
    dlg.TraceOutline(false);

    // The slope 0 becomes 0.0001, which tilts the axis a little: F is just under 30.
    EXPECT_NEAR(dlg.m_dMinorRadius, 29.997, 0.0005);
    EXPECT_LT(dlg.m_dMinorRadius, 30.0);
    int n = 0;
    while (n < face_model::kMaxOutlineSamples && dlg.m_outlineX[n] != kUnwritten) ++n;
    EXPECT_EQ(n, 242 + 240);
    // t from -30 to 30 (121 steps, two samples each), then u from -F (120 steps).
    for (int j = 0; j < 242; ++j) EXPECT_EQ(dlg.m_outlineX[j], -30.0 + 0.5 * (j / 2)) << j;
    for (int j = 242; j < n; ++j)
        EXPECT_EQ(dlg.m_outlineY[j], -dlg.m_dMinorRadius + 0.5 * ((j - 242) / 2)) << j;
    EXPECT_EQ(dlg.m_outlineX[0], -30.0);
    EXPECT_EQ(dlg.m_outlineY[0], 0.0);
    EXPECT_EQ(dlg.m_centre.x, 180.0);
    EXPECT_EQ(dlg.m_centre.y, 60.0);

    dlg.TraceOutline(true);
    EXPECT_NEAR(dlg.m_ringX[0], 150.0, 1e-9);
    EXPECT_NEAR(dlg.m_ringY[0], 60.0, 1e-9);
}

TEST(EllipseOutline, ZeroShortRadiusPlacesOnlyTheLongDiameter) {
    ShapingWindow w;
    CZelkDlg& dlg = *w;
    dlg.m_axisA = {150, 50};
    dlg.m_axisB = {200, 100};
    dlg.m_apex = {175, 75};
    dlg.m_dRingHeight = 1.0;
    dlg.TraceOutline(true);
    EXPECT_EQ(dlg.m_dMinorRadius, 0.0);
    // Every point raised lies on the diagonal: the sample at (x, y) changes
    // column x - 136 of index row H + 6 - y, and y - x stays -100 along AB.
    for (int i = 0; i < dlg.m_nPointCount; ++i) {
        if (dlg.m_points[i].x == 0.0f) continue;
        const int column = i % kW;
        const int row = i / kW;
        const int x = column + 136;
        const int y = kH + 6 - row;
        EXPECT_NEAR(y - x, -100, 1) << column << ", " << row;
    }
}

TEST(EllipseOutline, AnOutlineLongerThanTheArraysStopsAtTheirEnd) {
    ShapingWindow w;
    CZelkDlg& dlg = *w;
    // So long that t + 0.5 == t: sampling would never end without the limit.
    dlg.m_axisA = {0.0, 60.0};
    dlg.m_axisB = {2e17, 60.0};
    dlg.m_apex = {1e17, 90.0};
    dlg.m_dRingHeight = 7.0;
    dlg.TraceOutline(true);
    EXPECT_EQ(dlg.m_outlineX[face_model::kMaxOutlineSamples - 1], -1e17);
    // The members after each array are untouched.
    EXPECT_EQ(dlg.m_outlineY[0], 0.0);
    EXPECT_EQ(dlg.m_dRingHeight, 7.0);
    for (int i = 0; i < dlg.m_nPointCount; ++i) ASSERT_EQ(dlg.m_points[i].x, 0.0f) << i;
}

// Which point a placed sample changes: column x - 136, index row H + 6 - y,
// each inside 1 .. size - 1.
struct SampleCase {
    int x, y;
    int column;  // -1: nothing changes
    int indexRow;
};

class SamplePlace : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SamplePlace, ChangesThePointOneRowBelowItsMark) {
    const SampleCase& c = GetParam();
    ShapingWindow w;
    w->m_dRingHeight = 2.5;
    w->UpdatePointAt(c.x, c.y);
    for (int i = 0; i < w->m_nPointCount; ++i) {
        const bool target = c.column >= 0 && i == c.indexRow * kW + c.column;
        ASSERT_EQ(w->m_points[i].x, target ? 2.5f : 0.0f) << i;
        ASSERT_EQ(w->m_visited[i], target ? 1 : 0) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SamplePlace,
    ::testing::Values(SampleCase{200, 50, 64, 106},  // z = 43, mark at (64, 42)
                      SampleCase{200, 7, 64, kH - 1}, SampleCase{200, 8, 64, kH - 2},
                      SampleCase{200, 6, -1, 0}, SampleCase{200, kH + 6, -1, 0},
                      SampleCase{137, 50, 1, 106}, SampleCase{136, 50, -1, 0},
                      SampleCase{265, 50, kW - 1, 106}, SampleCase{266, 50, -1, 0}));

TEST(PointUpdate, RaiseAddsInDoubleAndRoundsOnce) {
    ShapingWindow w([](int) { return 1.0f; });
    // 1 + 2^-24 + 2^-50 is just over half a float step above 1: one rounding
    // gives the next float; rounding the height to float first would tie to 1.
    w->m_dRingHeight = std::ldexp(1.0, -24) + std::ldexp(1.0, -50);
    w->UpdatePointAt(200, 50);
    EXPECT_EQ(w->m_points[106 * kW + 64].x, std::nextafter(1.0f, 2.0f));
}

TEST(PointUpdate, ChangesAPointOnlyOncePerSweepAndNeverBelowZero) {
    ShapingWindow w([](int) { return 0.2f; });
    w->m_dRingHeight = 1.0;
    w->UpdatePointAt(200, 50);
    w->UpdatePointAt(200, 50);
    EXPECT_EQ(w->m_points[106 * kW + 64].x, 1.2f);
    w->m_dRingHeight = -0.3;
    w->UpdatePointAt(201, 50);
    EXPECT_EQ(w->m_points[106 * kW + 65].x, 0.0f);
    EXPECT_EQ(w->m_visited[106 * kW + 65], 1);
}

// Averaging: the centre plus eight neighbours by flat index, a missing one
// counted as the centre, the float sum rounded after each addition, then / 9.
struct AverageCase {
    const char* name;
    int column, indexRow;                       // the point changed
    std::vector<std::pair<int, float>> depths;  // index, depth; every other point 0
    float expected;
};

class AverageTest : public ::testing::TestWithParam<AverageCase> {};

TEST_P(AverageTest, SumsNeighboursInOrderInSinglePrecision) {
    const AverageCase& c = GetParam();
    ShapingWindow w;
    CZelkDlg& dlg = *w;
    dlg.m_bAverage = 1;
    // Entries past the model must never be read.
    for (int i = dlg.m_nPointCount; i < face_model::kMaxPoints; ++i) dlg.m_points[i].x = 1000.0f;
    for (const auto& [index, depth] : c.depths) dlg.m_points[index].x = depth;
    dlg.UpdatePointAt(c.column + 136, kH + 6 - c.indexRow);
    EXPECT_EQ(dlg.m_points[c.indexRow * kW + c.column].x, c.expected);
}

constexpr float kTiny = 1.0f / 16777216.0f;  // 2^-24, half a float step at 1

// Index row 10, column 10 at kTiny with its neighbours, the one at flat index
// `large` at 1 instead.
std::vector<std::pair<int, float>> TinyBlockWithOne(int large) {
    std::vector<std::pair<int, float>> depths;
    for (int row = 9; row <= 11; ++row)
        for (int column = 9; column <= 11; ++column) {
            const int index = row * kW + column;
            depths.emplace_back(index, index == large ? 1.0f : kTiny);
        }
    return depths;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AverageTest,
    ::testing::Values(
        // Index 0 (below left of index row 1, column 1) never counts: 9 + 9 = 18.
        AverageCase{"FirstPointIsNoNeighbour", 1, 1, {{kW + 1, 9.0f}, {0, 90.0f}}, 2.0f},
        // Right of the last column is the first point of the next index row.
        AverageCase{"RightWrapsToTheNextRow", kW - 1, 10, {{11 * kW, 9.0f}}, 1.0f},
        // The top index row has no row above: three times the centre, 9 x 4 = 36.
        AverageCase{"NoRowAboveTheTop", 5, kH - 1, {{(kH - 1) * kW + 5, 9.0f}}, 4.0f},
        // Centre, then the row below (first) at 1: 1 + 2^-24 ties to 1, and
        // each further 2^-24 ties back to 1.
        AverageCase{"LargeNeighbourFirst", 10, 10, TinyBlockWithOne(9 * kW + 10), 1.0f / 9.0f},
        // Above right comes last: the eight tiny values sum exactly to 2^-21
        // first, and 1 + 2^-21 is a float.
        AverageCase{"LargeNeighbourLast", 10, 10, TinyBlockWithOne(11 * kW + 11),
                    (1.0f + 1.0f / 2097152.0f) / 9.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
