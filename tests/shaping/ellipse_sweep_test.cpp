#include <gtest/gtest.h>

#include <cmath>

#include "shaping/shaping_fixture.h"

namespace {

struct Clicks {
    int x1, y1, x2, y2, x3, y3;
};

void Pick(ShapingWindow& w, int mode, const Clicks& c) {
    w->SendCommand(mode);
    w.Click(c.x1, c.y1);
    w.Click(c.x2, c.y2);
    w.Click(c.x3, c.y3);
    ASSERT_EQ(w->m_nClickPhase, 0) << "third click rejected";
}

// The ring height starts at h = 0.5 and grows by h after every ring placed,
// in both modes, so the rings placed are m_dRingHeight / h - 1.
struct RingCase {
    const char* name;
    int mode;
    Clicks clicks;
    int rings;
};

class RingCount : public ::testing::TestWithParam<RingCase> {};

TEST_P(RingCount, SweepStopsWhereTheEndsOrTheApexCross) {
    const RingCase& c = GetParam();
    ShapingWindow w;
    Pick(w, c.mode, c.clicks);
    EXPECT_EQ(w->m_dRingHeight, 0.5 * (c.rings + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RingCount,
    ::testing::Values(
        // D = 3.04: w = 1, 1.7, 2.4.
        RingCase{"TinyAveraging", ids::kAverageMode, {150, 60, 156, 61, 153, 65}, 3},
        // D = 30: w = 1 up to 29.7.
        RingCase{"ThirtyRaising", ids::kRaiseMode, {150, 50, 186, 98, 160, 90}, 42},
        RingCase{"ThirtyAveraging", ids::kAverageMode, {150, 50, 186, 98, 160, 90}, 42},
        // Level diameter tilted by 0.0001 only: the apex passes the midpoint's x.
        RingCase{"LevelAveraging", ids::kAverageMode, {150, 60, 210, 60, 180, 90}, 8},
        // Raising stores the second end one pixel lower: the full sweep.
        RingCase{"LevelRaising", ids::kRaiseMode, {150, 60, 210, 60, 180, 90}, 42},
        // D = 40, w up to 39.5.
        RingCase{"UprightRaising", ids::kRaiseMode, {200, 40, 200, 120, 230, 80}, 56},
        RingCase{"UprightAveraging", ids::kAverageMode, {200, 40, 200, 120, 230, 80}, 56}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EllipseSweep, StoppingRingLeavesTheWorkingEllipseWhereItStopped) {
    ShapingWindow w;
    Pick(w, ids::kRaiseMode, {150, 50, 186, 98, 160, 90});
    // The axis rises 48 over 36: cos = 0.6. The stop comes at w = 1 + 42 x 0.7
    // = 30.4, with the ends at 150 + 18.24 and 186 - 18.24.
    EXPECT_NEAR(w->m_axisA.x, 168.24, 1e-9);
    EXPECT_NEAR(w->m_axisB.x, 167.76, 1e-9);
    // The picked ellipse itself is kept in m_pick.
    EXPECT_EQ(w->m_pick[0], 150.0);
    EXPECT_EQ(w->m_pick[2], 186.0);
}

TEST(EllipseSweep, RaisesByRingHeightsFromHalfToTwentyOne) {
    ShapingWindow w;
    Pick(w, ids::kRaiseMode, {150, 50, 186, 98, 160, 90});
    float highest = 0.0f;
    bool outerRing = false;
    for (int i = 0; i < w->m_nPointCount; ++i) {
        const float depth = w->m_points[i].x;
        // Raised by the height of a ring: a multiple of 0.5.
        EXPECT_EQ(depth * 2.0f, std::floor(depth * 2.0f)) << i;
        EXPECT_EQ(w->m_visited[i] != 0, depth != 0.0f) << i;
        highest = std::max(highest, depth);
        outerRing = outerRing || depth == 0.5f;
    }
    EXPECT_TRUE(outerRing);
    EXPECT_GT(highest, 15.0f);
    EXPECT_LE(highest, 21.0f);
}

TEST(EllipseSweep, SecondSweepOverTheSameAreaAddsUp) {
    ShapingWindow w;
    const Clicks clicks{150, 50, 186, 98, 160, 90};
    Pick(w, ids::kRaiseMode, clicks);
    float first[face_model::kMaxPoints];
    for (int i = 0; i < w->m_nPointCount; ++i) first[i] = w->m_points[i].x;
    Pick(w, ids::kRaiseMode, clicks);
    for (int i = 0; i < w->m_nPointCount; ++i) ASSERT_EQ(w->m_points[i].x, 2.0f * first[i]) << i;
}

TEST(EllipseSweep, HeightStepZeroPaintsRingsButChangesNoDepth) {
    ShapingWindow w;
    w->m_nAngleH = 90;  // the redraw then leaves the ring marks
    w->m_nHeightStep = 0;
    Pick(w, ids::kRaiseMode, {150, 50, 186, 98, 160, 90});
    int marked = 0;
    for (int i = 0; i < w->m_nPointCount; ++i) EXPECT_EQ(w->m_points[i].x, 0.0f);
    for (int y = 0; y < 151; ++y)
        for (int x = 0; x < 131; ++x) marked += w->m_frontView.GetPixel(x, y) == kWhite;
    EXPECT_GT(marked, 300);
}

TEST(EllipseSweep, NegativeHeightStepLowersAndStopsAtZero) {
    ShapingWindow w([](int) { return 1.0f; });
    w->m_nHeightStep = -3;
    Pick(w, ids::kRaiseMode, {150, 50, 186, 98, 160, 90});
    bool outerRing = false;
    bool floor = false;
    for (int i = 0; i < w->m_nPointCount; ++i) {
        const float depth = w->m_points[i].x;
        EXPECT_GE(depth, 0.0f);
        EXPECT_LE(depth, 1.0f);
        outerRing = outerRing || depth == 0.7f;  // (float)(-0.3 + 1.0)
        floor = floor || depth == 0.0f;
    }
    EXPECT_TRUE(outerRing);
    EXPECT_TRUE(floor);
}

TEST(EllipseSweep, AveragingLeavesAFlatFaceFlat) {
    ShapingWindow w;
    Pick(w, ids::kAverageMode, {150, 50, 186, 98, 160, 90});
    for (int i = 0; i < w->m_nPointCount; ++i) ASSERT_EQ(w->m_points[i].x, 0.0f);
}

TEST(EllipseSweep, EndsWithTheFrontViewAndTheSectionsDrawn) {
    ShapingWindow w;
    Pick(w, ids::kRaiseMode, {150, 50, 186, 98, 160, 90});
    // The redraw at 0/0 repaints every pixel the rings marked.
    EXPECT_EQ(w.FrontAt(170, 70), ColourOfIndex(IndexAt(*w, 34, 62)));
    // The side section of column 25 is pushed right where the face rose.
    int shifted = 0;
    for (int y = 1; y < 151; ++y) shifted += w->m_sideSectionView.GetPixel(50, y) == kWhite;
    EXPECT_GT(shifted, 0);
}

}  // namespace
