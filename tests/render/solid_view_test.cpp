// The 3D view follows the main window: every change of the relief, the turn
// of its buttons, its title.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "glue/solid_view.h"
#include "io/io_session.h"
#include "render/render_fixture.h"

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

// A view that draws no picture does no work for the relief's changes; when
// it draws again it shows exactly what a view made afresh shows, with the
// triangles built once for the relief's size.
TEST(SolidView, AViewNotDrawnDoesNoWorkAndCatchesUpExactly) {
    ViewSession s;
    s.Open(s.Bmp("face.bmp", ::Picture(40, 40)));
    s.Picture();
    s.TakeChanges();
    const ReliefMesh before = s.view.Mesh();
    const Triangle* triangles = s.view.Mesh().triangles.data();
    const auto freshPicture = [&s] {
        SolidView fresh(*s.w);
        const ReliefRenderer& r = fresh.Render(90, 80);
        return std::vector<std::uint8_t>(r.Pixels().begin(), r.Pixels().end());
    };

    // While no picture is asked for: a sweep, a face shape and another photograph.
    s.w->SendCommand(ids::kRaiseMode);
    s.Click(136 + 8, 8 + 20);
    s.Click(136 + 32, 8 + 21);
    s.Click(136 + 20, 8 + 12);
    std::vector<float> depths(1600);
    for (std::size_t i = 0; i < depths.size(); ++i) depths[i] = s.w->m_points[i].x + (i % 7);
    ASSERT_TRUE(s.w->ApplyDepths(depths, ReliefChange::FaceShaped));
    BmpBuilder other = ::Picture(40, 40);
    other.color = [](int c, int) { return std::vector<std::uint8_t>{10, 200, std::uint8_t(c)}; };
    s.Run(ids::kSwapImage, s.Bmp("other.bmp", other));
    EXPECT_EQ(s.TakeChanges(), 3);
    for (std::size_t i = 0; i < before.positions.size(); ++i)
        ASSERT_EQ(s.view.Mesh().positions[i].z, before.positions[i].z) << i;

    EXPECT_EQ(s.Picture(), freshPicture());
    EXPECT_EQ(s.view.Mesh().triangles.data(), triangles);

    // A relief of another size.
    s.Open(s.Bmp("small.bmp", ::Picture(20, 30)));
    EXPECT_EQ(s.Picture(), freshPicture());
    EXPECT_EQ(s.view.Mesh().triangles.size(), 2u * 19 * 29);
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

TEST(SolidView, FilamentColoursPaintEachTriangleInOneFilamentWithoutBlending) {
    // Left half pure red, right half pure blue; painted with exactly those two
    // filaments. The photograph's colours blend across the middle cells; the
    // filaments show only the two lit colours the halves have in photo mode.
    ViewSession s;
    BmpBuilder halves = ::Picture(40, 40);
    halves.color = [](int c, int) {
        return c < 20 ? std::vector<std::uint8_t>{255, 0, 0} : std::vector<std::uint8_t>{0, 0, 255};
    };
    s.Open(s.Bmp("halves.bmp", halves));
    auto coloursOf = [&s](ColourMode mode) {
        s.view.SetColours(mode);
        const ReliefRenderer& r = s.view.Render(90, 80);
        std::set<std::array<std::uint8_t, 3>> seen;
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                if (Covered(r, x, y)) {
                    const Rgb8 c = PixelAt(r, x, y);
                    seen.insert({c.r, c.g, c.b});
                }
        return seen;
    };
    const auto photo = coloursOf(ColourMode::Photo);
    const ReliefRenderer& r = s.view.Render(90, 80);
    const Rgb8 left = PixelAt(r, 30, 40), right = PixelAt(r, 60, 40);
    EXPECT_GT(photo.size(), 2u);

    PaintOptions twoFilaments;
    ASSERT_EQ(ParseFilaments("#FF0000,#0000FF", twoFilaments), std::nullopt);
    s.view.SetPainting(twoFilaments, 100.0);
    const auto painted = coloursOf(ColourMode::Filaments);
    EXPECT_EQ(painted, (std::set<std::array<std::uint8_t, 3>>{{left.r, left.g, left.b},
                                                              {right.r, right.g, right.b}}));
}
