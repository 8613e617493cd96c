// Turning and zooming the 3D view by mouse and keys, and following the main window.
#include <gtest/gtest.h>

#include "render/view_controls.h"

namespace {

TEST(ViewControls, FollowsTheMainWindowUntilTurnedHere) {
    ViewControls c;
    EXPECT_TRUE(c.Following());
    EXPECT_TRUE(c.MainTurned(5, -1));
    EXPECT_FALSE(c.MainTurned(5, -1));  // nothing new
    EXPECT_EQ(c.TurnH(), 5.0);
    EXPECT_EQ(c.TurnV(), -1.0);

    // 10 pixels right and 4 down: as the right and down buttons turn, half a degree a pixel.
    c.Drag(10, 4);
    EXPECT_FALSE(c.Following());
    EXPECT_EQ(c.TurnH(), 0.0);
    EXPECT_EQ(c.TurnV(), 1.0);
    EXPECT_FALSE(c.MainTurned(30, 30));
    EXPECT_EQ(c.TurnH(), 0.0);

    c.SetFollowing(true, 30, -20);
    EXPECT_TRUE(c.Following());
    EXPECT_EQ(c.TurnH(), 30.0);
    EXPECT_EQ(c.TurnV(), -20.0);
}

TEST(ViewControls, ArrowKeysTurnAsTheFiveDegreeButtons) {
    const struct {
        ViewControls::Arrow arrow;
        double h;
        double v;
    } cases[] = {{ViewControls::Arrow::Left, 5, 0},
                 {ViewControls::Arrow::Right, -5, 0},
                 {ViewControls::Arrow::Up, 0, -5},
                 {ViewControls::Arrow::Down, 0, 5}};
    for (const auto& k : cases) {
        ViewControls c;
        c.Step(k.arrow);
        EXPECT_EQ(c.TurnH(), k.h);
        EXPECT_EQ(c.TurnV(), k.v);
        EXPECT_FALSE(c.Following());
    }
}

TEST(ViewControls, LongDragsStayWithinHalfATurn) {
    ViewControls c;
    c.Drag(-800, 500);  // 400 and 250 degrees
    EXPECT_DOUBLE_EQ(c.TurnH(), 40.0);
    EXPECT_DOUBLE_EQ(c.TurnV(), -110.0);
}

TEST(ViewControls, TheWheelZoomsWithinLimitsAndTheFrontResetsAll) {
    ViewControls c;
    c.Wheel(120);
    EXPECT_DOUBLE_EQ(c.Zoom(), 1.2);
    c.Wheel(-240);
    EXPECT_DOUBLE_EQ(c.Zoom(), 1.0 / 1.2);
    EXPECT_TRUE(c.Following());  // zooming is no turn
    c.Wheel(120 * 100);
    EXPECT_EQ(c.Zoom(), ViewControls::kMaxZoom);
    c.Wheel(-120 * 100);
    EXPECT_EQ(c.Zoom(), ViewControls::kMinZoom);

    c.MainTurned(20, 10);
    c.ReturnToFront();
    EXPECT_EQ(c.TurnH(), 0.0);
    EXPECT_EQ(c.TurnV(), 0.0);
    EXPECT_EQ(c.Zoom(), 1.0);
    EXPECT_FALSE(c.Following());
}

}  // namespace
