// The crop frame follows the pointer: moved by its inside, resized by a
// corner around the opposite one, always inside the picture.
#include <gtest/gtest.h>

#include "photo/crop_frame.h"

namespace {

using Grip = CropFrame::Grip;
constexpr double kReach = 5;
// A 400 x 300 picture: the frame starts at 70, 0, 260 x 300.
constexpr PixelSize kPicture{400, 300};

PixelRect Dragged(CropFrame& frame, PicturePoint from, PicturePoint to) {
    frame.Press(from, kReach);
    frame.Drag(to);
    frame.Release();
    return frame.Rect();
}

}  // namespace

TEST(CropFrame, APressTakesTheNearestCornerInReachElseTheInside) {
    const CropFrame frame(kPicture);
    ASSERT_EQ(frame.Rect(), (PixelRect{70, 0, 260, 300}));
    const struct {
        PicturePoint point;
        Grip grip;
    } cases[] = {
        {{72, 3}, Grip::TopLeft},        {{326, -2}, Grip::TopRight}, {{66, 299}, Grip::BottomLeft},
        {{333, 297}, Grip::BottomRight}, {{200, 150}, Grip::Inside},  {{10, 10}, Grip::None},
        {{336, 150}, Grip::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frame.GripAt(c.point, kReach), c.grip) << c.point.x << "," << c.point.y;
}

TEST(CropFrame, DraggingTheInsideMovesTheFrameAndStopsAtTheEdges) {
    const struct {
        PicturePoint to;
        PixelRect rect;
    } cases[] = {
        {{150, 150}, {20, 0, 260, 300}},
        {{500, 150}, {140, 0, 260, 300}},  // the right edge
        {{-900, 900}, {0, 0, 260, 300}},   // the left edge; no room up or down
    };
    for (const auto& c : cases) {
        CropFrame frame(kPicture);
        EXPECT_EQ(Dragged(frame, {200, 150}, c.to), c.rect) << c.to.x;
    }
}

TEST(CropFrame, ACornerResizesAroundTheOppositeCornerKeepingTheProportions) {
    const struct {
        const char* name;
        PicturePoint from;
        PicturePoint to;
        PixelRect rect;
    } cases[] = {
        // The wider pull decides: 130 wide, 130 x 15 / 13 = 150 high.
        {"bottom right inwards", {330, 300}, {200, 100}, {70, 0, 130, 150}},
        {"top left inwards", {70, 0}, {200, 200}, {200, 150, 130, 150}},
        // 100 down would be 86.7 wide; the 60 pulled across is less.
        {"bottom left down wins", {70, 300}, {270, 100}, {243, 0, 87, 100}},
        // Out of the picture: as large as the room from the top left allows.
        {"bottom right far out", {330, 300}, {1000, 1000}, {70, 0, 260, 300}},
        // Past the opposite corner: the smallest frame, still on its side.
        {"top left past the other corner", {70, 0}, {1000, 1000}, {329, 299, 1, 1}},
    };
    for (const auto& c : cases) {
        CropFrame frame(kPicture);
        EXPECT_EQ(Dragged(frame, c.from, c.to), c.rect) << c.name;
    }
}

TEST(CropFrame, WithoutTheRatioACornerFollowsThePointerAndTheRatioCanBeRestored) {
    CropFrame frame(kPicture);
    frame.SetKeepsRatio(false);
    EXPECT_EQ(Dragged(frame, {330, 300}, {390.4, 120.6}), (PixelRect{70, 0, 320, 121}));
    EXPECT_EQ(Dragged(frame, {390, 121}, {1000, -50}), (PixelRect{70, 0, 330, 1}));
    EXPECT_EQ(Dragged(frame, {400, 1}, {390, 120}), (PixelRect{70, 0, 320, 120}));

    // Back to 13 : 15: the largest such frame inside, around the same centre.
    frame.SetKeepsRatio(true);
    EXPECT_EQ(frame.Rect(), (PixelRect{178, 0, 104, 120}));
}

TEST(CropFrame, NothingMovesWithoutAHoldOrAfterTheRelease) {
    CropFrame frame(kPicture);
    EXPECT_EQ(frame.Press({10, 10}, kReach), Grip::None);
    frame.Drag({200, 200});
    EXPECT_EQ(frame.Rect(), (PixelRect{70, 0, 260, 300}));
    EXPECT_EQ(frame.Press({200, 150}, kReach), Grip::Inside);
    frame.Release();
    frame.Drag({100, 150});
    EXPECT_EQ(frame.Rect(), (PixelRect{70, 0, 260, 300}));
}
