#pragma once

#include "photo/face_geometry.h"
#include "photo/pixel_geometry.h"

// The crop frame over a photograph, moved by dragging its inside and resized
// by dragging a corner while the opposite corner stays put. It always lies
// inside the picture, is at least one pixel wide and high, and keeps its
// proportions unless told not to. All positions are the picture's pixels;
// the dialog converts the pointer's.
class CropFrame {
public:
    enum class Grip { None, Inside, TopLeft, TopRight, BottomLeft, BottomRight };

    // Starts centred, as large as fits, in the given proportions. The picture
    // must have pixels.
    explicit CropFrame(PixelSize picture, PixelSize ratio = face_geometry::kFaceRatio);
    // Starts at the given frame, which must lie inside the picture (a frame
    // fitted to a face).
    CropFrame(PixelSize picture, const PixelRect& start,
              PixelSize ratio = face_geometry::kFaceRatio);

    const PixelRect& Rect() const { return rect_; }
    bool KeepsRatio() const { return keepRatio_; }
    // Keeping the proportions again shrinks the frame to them around its centre.
    void SetKeepsRatio(bool keep);

    // What a press at the point takes hold of: the nearest corner within
    // reach, else the inside, else nothing.
    Grip GripAt(PicturePoint point, double reach) const;
    // Takes hold of that; the following Drag calls move or resize the frame.
    Grip Press(PicturePoint point, double reach);
    // Follows the pointer; does nothing when nothing is held.
    void Drag(PicturePoint point);
    void Release() { held_ = Grip::None; }
    Grip Held() const { return held_; }

private:
    void Move(PicturePoint point);
    void Resize(PicturePoint point);

    PixelSize picture_;
    PixelSize ratio_;
    PixelRect rect_;
    bool keepRatio_ = true;
    Grip held_ = Grip::None;
    PicturePoint pressedAt_;
    PixelRect pressedRect_;
};
