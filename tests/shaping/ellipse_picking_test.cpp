/*
 * Drives the picking of an ellipse with three clicks, through the window's commands and mouse
 * presses: two clicks give the ends of the long diameter, the third the extent of the short one. A
 * tool command has to come first. m_nClickPhase then goes 0, 1, 2 and returns to 0 when the third
 * click is accepted, while m_pick holds the three points as x, y pairs. A click that fails a
 * distance test still overwrites its pair but leaves the phase, so the same point is asked for
 * again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "shaping/shaping_fixture.h"

namespace {

// Each mode gets a fresh window with its tool chosen, so the lack of an image is what keeps the
// phase and the count at 0.
TEST(EllipsePicking, NoClickCountsBeforeAnImageIsLoaded) {
    for (const int mode : {ids::kRaiseMode, ids::kAverageMode}) {
        TestWindow window;
        window->SendCommand(mode);
        window.host.SetCursor({150, 50});
        window->SendLButtonDown();
        EXPECT_EQ(window->m_nClickPhase, 0);
        EXPECT_EQ(window->m_nClickCount, 0);
    }
}

// Taking (136, 8) off a click gives its column and row. Accepted are columns 1 to 129 and rows 1
// to 149: x = 136 is column 0 and x = 266 is column 130, both refused. Refused clicks are not
// counted either, even with the raise tool on.
TEST(EllipsePicking, ClicksOutsideThePaintableRectangleAreIgnored) {
    ShapingWindow w;
    w->SendCommand(ids::kRaiseMode);
    // Column 0, row 0, column W, row H, and beyond.
    for (const auto& [x, y] :
         {std::pair{136, 50}, {150, 8}, {266, 50}, {150, 158}, {100, 50}, {150, 0}})
        w.Click(x, y);
    EXPECT_EQ(w->m_nClickPhase, 0);
    EXPECT_EQ(w->m_nClickCount, 0);
    // The corners of the rectangle are accepted.
    w.Click(137, 9);
    w.Click(265, 157);
    EXPECT_EQ(w->m_nClickPhase, 2);
}

TEST(EllipsePicking, WithoutAToolClicksDoNothing) {
    ShapingWindow w;
    w.Click(150, 50);
    EXPECT_EQ(w->m_nClickPhase, 0);
    EXPECT_EQ(w.FrontAt(150, 50), kBackgroundGrey);
}

// storedY2 is the row expected in m_pick[3]. It differs from y2 where raising moves a second click
// that is level with the first.
struct SecondClick {
    const char* name;
    int mode;
    int x2, y2;
    bool accepted;
    double storedY2;
};

class SecondClickTest : public ::testing::TestWithParam<SecondClick> {};

TEST_P(SecondClickTest, IsTestedStoredAndMarked) {
    const SecondClick& c = GetParam();
    ShapingWindow w;
    w->SendCommand(c.mode);
    w.Click(150, 50);
    EXPECT_EQ(w.FrontAt(150, 50), kWhite);
    EXPECT_EQ(w.window.host.Fields().prompt, kOtherEndPrompt);

    w.Click(c.x2, c.y2);
    // Checked for rejected clicks too: the point is stored whether or not it passes the distance
    // test.
    EXPECT_EQ(w->m_pick[2], c.x2);
    EXPECT_EQ(w->m_pick[3], c.storedY2);
    // The mark goes to the stored row, not the clicked one: a raise click at (190, 50) after (150,
    // 50) is marked at (190, 51).
    const int markY = static_cast<int>(c.storedY2);
    EXPECT_EQ(w.FrontAt(c.x2, markY), c.accepted ? kWhite : kBackgroundGrey);
    EXPECT_EQ(w->m_nClickPhase, c.accepted ? 2 : 1);
    EXPECT_EQ(w.window.host.Fields().prompt, c.accepted ? kShortEndPrompt : kOtherEndPrompt);
}

// The first end is (150, 50). Offsets of 3 and 4 make exactly 5, which is accepted; 3 and 3 make
// 4.24, which is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SecondClickTest,
    ::testing::Values(SecondClick{"ExactlyFiveAway", ids::kRaiseMode, 153, 54, true, 54},
                      SecondClick{"JustUnderFive", ids::kRaiseMode, 153, 53, false, 53},
                      SecondClick{"JustUnderFiveAveraging", ids::kAverageMode, 153, 53, false, 53},
                      SecondClick{"SameHeightRaisingGoesOneLower", ids::kRaiseMode, 190, 50, true,
                                  51},
                      SecondClick{"SameHeightAveragingStays", ids::kAverageMode, 190, 50, true, 50},
                      // 51 - 50 is 1 across 2 after the move: under five.
                      SecondClick{"MovedDownAndThenTooNear", ids::kRaiseMode, 152, 50, false, 51}),
    [](const auto& info) { return std::string(info.param.name); });

// The move down depends on the count of clicks, not on the phase. The rejected click raises the
// count to 2, so the next one, though again a try for the second end, keeps its row.
TEST(EllipsePicking, OnlyTheSecondRaiseClickIsMovedDown) {
    ShapingWindow w;
    w->SendCommand(ids::kRaiseMode);
    w.Click(150, 50);
    w.Click(152, 50);  // moved to 51, then too near
    w.Click(190, 50);  // the count has passed 1: kept at 50
    EXPECT_EQ(w->m_nClickCount, 3);
    EXPECT_EQ(w->m_pick[3], 50.0);
    EXPECT_EQ(w->m_nClickPhase, 2);
    // A rejected third click still nudges the second end off the first's height.
    w.Click(151, 52);
    EXPECT_EQ(w->m_nClickPhase, 2);
    EXPECT_EQ(w->m_pick[3], 50.0 + 0.0001);
    EXPECT_EQ(w->m_pick[4], 151.0);
    EXPECT_EQ(w->m_pick[5], 52.0);
}

// Long diameter (150, 30)-(150, 130): d12 = 100. The third click is rejected
// when nearer than 5 to an end or, with strict comparisons, not nearer than
// 0.8 x d12 (raise) or d12 (average) to both ends.
struct ThirdClick {
    const char* name;
    int mode;
    int x3, y3;
    bool accepted;
};

class ThirdClickTest : public ::testing::TestWithParam<ThirdClick> {};

TEST_P(ThirdClickTest, IsAcceptedOnlyInsideTheReach) {
    const ThirdClick& c = GetParam();
    ShapingWindow w;
    w->SendCommand(c.mode);
    w.Click(150, 30);
    w.Click(150, 130);
    w.window.TakeOutput();
    w.Click(c.x3, c.y3);
    if (c.accepted) {
        // m_bAverage is set from the mode when the third click is accepted. The tool stays on, and
        // the prompt asks for the first end of another ellipse.
        EXPECT_EQ(w->m_nClickPhase, 0);
        EXPECT_EQ(w->m_nClickCount, 0);
        EXPECT_EQ(w->m_bAverage, c.mode == ids::kAverageMode ? 1 : 0);
        EXPECT_EQ(w.window.host.Fields().mode,
                  c.mode == ids::kAverageMode ? kAverageCaption : kRaiseCaption);
        EXPECT_EQ(w.window.host.Fields().prompt, kFirstEndPrompt);
    } else {
        EXPECT_EQ(w->m_nClickPhase, 2);
        EXPECT_EQ(w->m_pick[4], c.x3);
        EXPECT_EQ(w->m_pick[5], c.y3);
        EXPECT_EQ(w.window.host.Fields().prompt, kShortEndPrompt);
        EXPECT_EQ(w.FrontAt(c.x3, c.y3), kBackgroundGrey);
        // Only raise clicks are counted, rejected ones included: two ends and the refused third
        // make 3, while averaging leaves 0.
        EXPECT_EQ(w->m_nClickCount, c.mode == ids::kRaiseMode ? 3 : 0);
    }
}

// The farther end decides: (198, 94) is 60 from the second end but 80 from the first, and 80 is
// not under 0.8 x 100. Distances are taken from the point as clicked. Slid onto the bisector,
// (209, 110) would become (209, 80), 77.3 from both ends and within the raise limit, yet raising
// rejects it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThirdClickTest,
    ::testing::Values(
        ThirdClick{"RaiseAtExactlyEightTenths", ids::kRaiseMode, 198, 94, false},  // d13 = 80
        ThirdClick{"RaiseInsideEightTenths", ids::kRaiseMode, 197, 94, true},      // d13 = 79.4
        ThirdClick{"AverageAtExactlyTheDiameter", ids::kAverageMode, 210, 110, false},  // d13 = 100
        ThirdClick{"AverageInsideTheDiameter", ids::kAverageMode, 209, 110, true},  // d13 = 99.4
        ThirdClick{"RaiseBeyondEightTenths", ids::kRaiseMode, 209, 110, false},
        ThirdClick{"TooNearTheSecondEnd", ids::kAverageMode, 153, 127, false},  // 4.24
        ThirdClick{"TooNearTheFirstEnd", ids::kAverageMode, 152, 33, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The accepted third click slides parallel to the long diameter onto its
// perpendicular bisector.
struct Projection {
    const char* name;
    int mode;
    int x1, y1, x2, y2, x3, y3;
    double px, py;  // P3 after the move
    double tolerance;
};

class ProjectionTest : public ::testing::TestWithParam<Projection> {};

TEST_P(ProjectionTest, MovesTheThirdClickOntoTheBisector) {
    const Projection& c = GetParam();
    ShapingWindow w;
    w->SendCommand(c.mode);
    w.Click(c.x1, c.y1);
    w.Click(c.x2, c.y2);
    w.Click(c.x3, c.y3);
    ASSERT_EQ(w->m_nClickPhase, 0);
    EXPECT_NEAR(w->m_pick[4], c.px, c.tolerance);
    EXPECT_NEAR(w->m_pick[5], c.py, c.tolerance);
}

// For ends (150, 50) and (200, 100) the midpoint is (175, 75) and the bisector is x + y = 250.
// (160, 90) is on it already, so a tolerance of 0 demands that the point does not move at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectionTest,
    ::testing::Values(
        Projection{"AlreadyOnTheBisector", ids::kAverageMode, 150, 50, 200, 100, 160, 90, 160, 90,
                   0},
        Projection{"OnTheLongDiameter", ids::kAverageMode, 150, 50, 200, 100, 175, 75, 175, 75, 0},
        // y2 becomes 60.0001, the slope 1e-4 / 60: the click slides 10 along
        // the nearly level diameter, 5e-5 short of the midpoint's x (figures
        // from tests/reference/vornel_model.py).
        Projection{"HorizontalDiameter", ids::kAverageMode, 150, 60, 210, 60, 170, 90, 179.99995,
                   90.0000167, 1e-6},
        // Slope -800000: the point lands on the midpoint's row, within 1e-4.
        Projection{"VerticalDiameter", ids::kRaiseMode, 200, 40, 200, 120, 230, 80, 230, 80, 1e-4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EllipsePicking, HorizontalDiameterMarksOneColumnLeftOfTheMidpoint) {
    ShapingWindow w;
    // Turned so far that the redraw after the sweep paints nothing over the marks.
    w->m_nAngleH = 90;
    w->SendCommand(ids::kAverageMode);
    w.Click(150, 60);
    w.Click(210, 60);
    EXPECT_EQ(w->m_pick[3], 60.0);
    w.Click(170, 90);
    // The second end leaves the first's height only at the third click, which keeps the slope from
    // being 0.
    EXPECT_EQ(w->m_pick[3], 60.0 + 0.0001);
    // The mark is drawn at the slid point with its fraction cut off: x = 179.99995 gives column
    // 179, not 180.
    EXPECT_EQ(w.FrontAt(179, 90), kWhite);
    EXPECT_EQ(w.FrontAt(170, 90), kBackgroundGrey);
}

TEST(EllipsePicking, ModeChangeContinuesThePickUnderTheNewMode) {
    ShapingWindow w;
    w->SendCommand(ids::kRaiseMode);
    w.Click(150, 50);
    w->SendCommand(ids::kAverageMode);
    EXPECT_EQ(w->m_nClickPhase, 1);
    EXPECT_EQ(w.window.host.Fields().prompt, kFirstEndPrompt);
    // The raise click left the count at 1, which in raise mode would move this level click to 51.
    // The mode in force at the click decides, so it stays at 50.
    w.Click(190, 50);  // averaging: not moved down
    EXPECT_EQ(w->m_pick[3], 50.0);
    EXPECT_EQ(w->m_nClickPhase, 2);
    w.Click(170, 70);
    EXPECT_EQ(w->m_nClickPhase, 0);
    EXPECT_EQ(w->m_bAverage, 1);
    EXPECT_EQ(w.window.host.Fields().mode, kAverageCaption);
}

TEST(EllipsePicking, ClearEndsTheToolButKeepsTheClickCount) {
    ShapingWindow w;
    w->SendCommand(ids::kRaiseMode);
    w.Click(150, 50);
    w->SendCommand(ids::kClear);
    EXPECT_EQ(w->m_nClickPhase, 0);
    EXPECT_EQ(w->m_nToolMode, 0);
    EXPECT_EQ(w->m_nClickCount, 1);
    // 56.6 from the first click, far enough for a second end; it is ignored because no tool is on.
    w.Click(190, 90);
    EXPECT_EQ(w->m_nClickPhase, 0);
    EXPECT_EQ(w->m_nClickCount, 1);
}

}  // namespace
