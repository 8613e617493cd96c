// The 3D view follows the main window: every change of the relief, the turn
// of its buttons, its title.
#include <gtest/gtest.h>

#include <vector>

#include "io/io_session.h"
#include "render/render_fixture.h"
#include "glue/solid_view.h"

namespace {

struct ViewSession : IoSession {
    ViewSession() : view(*w) {
        view.Subscribe([this] { ++changes; });
    }
    std::vector<std::uint8_t> Picture() {
        const ReliefRenderer& r = view.Render(90, 80);
        return {r.Pixels().begin(), r.Pixels().end()};
    }
    int TakeChanges() { return std::exchange(changes, 0); }
    void Click(int x, int y) {
        w.host.SetCursor({x, y});
        w->SendLButtonDown();
    }

    SolidView view;
    int changes = 0;
};

TEST(SolidView, TitleFollowsTheMainWindows) {
    ViewSession s;
    EXPECT_EQ(s.view.Title(), "立体表示 - Vornel");
    s.Open(s.Bmp("face1.bmp", ::Picture(20, 20)));
    EXPECT_EQ(s.view.Title(), "face1.bmp - 立体表示 - Vornel");
}

TEST(SolidView, EveryChangeOfTheReliefIsDrawnAtOnce) {
    ViewSession s;
    EXPECT_FALSE(s.view.HasRelief());
    const std::vector<std::uint8_t> empty = s.Picture();

    s.Open(s.Bmp("face.bmp", ::Picture(40, 40)));
    EXPECT_TRUE(s.view.HasRelief());
    EXPECT_GE(s.TakeChanges(), 1);
    const std::vector<std::uint8_t> flat = s.Picture();
    EXPECT_NE(flat, empty);

    // An accepted third click raises the middle: the picture changes with it.
    s.w->SendCommand(ids::kRaiseMode);
    s.Click(136 + 8, 8 + 20);
    s.Click(136 + 32, 8 + 21);
    EXPECT_EQ(s.TakeChanges(), 0);
    s.Click(136 + 20, 8 + 12);
    EXPECT_EQ(s.TakeChanges(), 1);
    const std::vector<std::uint8_t> raised = s.Picture();
    EXPECT_NE(raised, flat);

    // Another photograph under the same relief.
    BmpBuilder other = ::Picture(40, 40);
    other.color = [](int, int) { return std::vector<std::uint8_t>{10, 200, 30}; };
    s.Run(ids::kSwapImage, s.Bmp("other.bmp", other));
    EXPECT_EQ(s.TakeChanges(), 1);
    EXPECT_NE(s.Picture(), raised);
}

TEST(SolidView, FollowsTheTurningButtonsUntilTurnedHere) {
    ViewSession s;
    s.Open(s.Bmp("face.bmp", ::Picture(20, 20)));
    s.TakeChanges();
    s.w->SendCommand(ids::kTurnLeft5);
    s.w->SendCommand(ids::kTiltDown1);
    EXPECT_EQ(s.TakeChanges(), 2);
    EXPECT_EQ(s.view.Settings(1, 1).turnH, 5.0);
    EXPECT_EQ(s.view.Settings(1, 1).turnV, 1.0);

    s.view.Drag(4, 0);
    EXPECT_EQ(s.TakeChanges(), 1);
    EXPECT_EQ(s.view.Settings(1, 1).turnH, 3.0);
    s.w->SendCommand(ids::kTurnLeft5);
    EXPECT_EQ(s.TakeChanges(), 0);
    EXPECT_EQ(s.view.Settings(1, 1).turnH, 3.0);

    s.view.SetFollowing(true);
    EXPECT_EQ(s.view.Settings(1, 1).turnH, 10.0);
}

}  // namespace
