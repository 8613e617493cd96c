/*
 * Keeps a crop rectangle inside a picture while the pointer drags it. Press records the grip, the
 * pointer and the frame as they were; each Drag then works from that record and not from the
 * previous Drag's result, so rounding does not build up over a long drag. Move and Resize rely on
 * the frame lying inside the picture when pressed, and leave it so.
 */
#include "photo/crop_frame.h"

#include <algorithm>
#include <cmath>

namespace {

int Round(double value) { return static_cast<int>(std::lround(value)); }

bool IsCorner(CropFrame::Grip grip) {
    return grip != CropFrame::Grip::None && grip != CropFrame::Grip::Inside;
}

}  // namespace

CropFrame::CropFrame(PixelSize picture, PixelSize ratio)
    : picture_(picture), ratio_(ratio), rect_(face_geometry::CentredFrame(picture, ratio)) {}

CropFrame::CropFrame(PixelSize picture, const PixelRect& start, PixelSize ratio)
    : picture_(picture), ratio_(ratio), rect_(start) {}

void CropFrame::SetKeepsRatio(bool keep) {
    // Only switching from off to on reshapes the frame. CentredFrame places its result within the
    // frame's own size, so its offset is added: a 100 x 100 frame at 13 : 15 becomes 86 x 100 and
    // moves 7 to the right.
    if (keep && !keepRatio_) {
        const PixelRect inner = face_geometry::CentredFrame({rect_.width, rect_.height}, ratio_);
        rect_.x += inner.x;
        rect_.y += inner.y;
        rect_.width = inner.width;
        rect_.height = inner.height;
    }
    keepRatio_ = keep;
}

CropFrame::Grip CropFrame::GripAt(PicturePoint point, double reach) const {
    const double left = rect_.x;
    const double top = rect_.y;
    const double right = rect_.x + rect_.width;
    const double bottom = rect_.y + rect_.height;
    const struct {
        Grip grip;
        double x, y;
    } corners[] = {{Grip::TopLeft, left, top},
                   {Grip::TopRight, right, top},
                   {Grip::BottomLeft, left, bottom},
                   {Grip::BottomRight, right, bottom}};
    Grip nearest = Grip::None;
    double nearestDistance = reach;
    for (const auto& corner : corners) {
        // The larger of the two offsets counts, so the reach is a square around the corner. On a
        // tie the later corner in the list wins: pressing the middle of a 1 x 1 frame takes
        // BottomRight.
        const double distance =
            std::max(std::abs(point.x - corner.x), std::abs(point.y - corner.y));
        if (distance <= nearestDistance) {
            nearest = corner.grip;
            nearestDistance = distance;
        }
    }
    if (nearest != Grip::None) return nearest;
    if (point.x >= left && point.x < right && point.y >= top && point.y < bottom)
        return Grip::Inside;
    return Grip::None;
}

CropFrame::Grip CropFrame::Press(PicturePoint point, double reach) {
    held_ = GripAt(point, reach);
    pressedAt_ = point;
    pressedRect_ = rect_;
    return held_;
}

void CropFrame::Drag(PicturePoint point) {
    if (held_ == Grip::Inside) Move(point);
    if (IsCorner(held_)) Resize(point);
}

void CropFrame::Move(PicturePoint point) {
    rect_.x =
        std::clamp(Round(pressedRect_.x + point.x - pressedAt_.x), 0, picture_.width - rect_.width);
    rect_.y = std::clamp(Round(pressedRect_.y + point.y - pressedAt_.y), 0,
                         picture_.height - rect_.height);
}

void CropFrame::Resize(PicturePoint point) {
    // The opposite corner stays; the frame grows from it towards the pointer
    // (+1) or away from the picture's origin (-1), never past it.
    const bool leftHeld = held_ == Grip::TopLeft || held_ == Grip::BottomLeft;
    const bool topHeld = held_ == Grip::TopLeft || held_ == Grip::TopRight;
    const PixelRect& from = pressedRect_;
    const int anchorX = leftHeld ? from.x + from.width : from.x;
    const int anchorY = topHeld ? from.y + from.height : from.y;
    // The pull is the pointer's distance from the fixed corner, negative once the pointer has
    // crossed it; the clamps below then hold the side at 1.
    const double pulledX = leftHeld ? anchorX - point.x : point.x - anchorX;
    const double pulledY = topHeld ? anchorY - point.y : point.y - anchorY;
    const int roomX = leftHeld ? anchorX : picture_.width - anchorX;
    const int roomY = topHeld ? anchorY : picture_.height - anchorY;

    int width = 0;
    int height = 0;
    if (keepRatio_) {
        // The larger pull decides; the ratio then fixes the other side.
        const double perWidth = static_cast<double>(ratio_.height) / ratio_.width;
        // The vertical pull is turned into a width to compare them: at 13 : 15, pulls of 100
        // across and 150 down give widths 100 and 130, so the frame becomes 130 x 150.
        const double wanted = std::max(pulledX, pulledY / perWidth);
        const int widest = std::min(roomX, static_cast<int>(std::floor(roomY / perWidth)));
        // With very little room down, widest can come to 0; raising it to 1 keeps the clamp's
        // limits in order.
        width = std::clamp(Round(wanted), 1, std::max(widest, 1));
        height = std::clamp(Round(width * perWidth), 1, roomY);
    } else {
        width = std::clamp(Round(pulledX), 1, roomX);
        height = std::clamp(Round(pulledY), 1, roomY);
    }
    rect_.width = width;
    rect_.height = height;
    // The origin follows from the fixed corner and the final size, so that corner stays put even
    // where the size was clamped.
    rect_.x = leftHeld ? anchorX - width : anchorX;
    rect_.y = topHeld ? anchorY - height : anchorY;
}
