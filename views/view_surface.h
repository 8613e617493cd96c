#pragma once

#include <array>
#include <cstdint>

// A colour as the views store it: 0x00BBGGRR (red in the low byte).
using ColorRef = std::uint32_t;

constexpr ColorRef MakeColorRef(int red, int green, int blue) {
    return static_cast<ColorRef>(red) | (static_cast<ColorRef>(green) << 8) |
           (static_cast<ColorRef>(blue) << 16);
}
constexpr int RedOf(ColorRef c) { return static_cast<int>(c & 0xFFu); }
constexpr int GreenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFFu); }
constexpr int BlueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFFu); }

inline constexpr ColorRef kBlack = MakeColorRef(0, 0, 0);
inline constexpr ColorRef kWhite = MakeColorRef(255, 255, 255);
inline constexpr ColorRef kBackgroundGrey = MakeColorRef(192, 192, 192);
// What reading outside a surface returns.
inline constexpr ColorRef kInvalidColor = 0xFFFFFFFFu;

// A picture area that the window logic paints pixel by pixel and reads back.
// It keeps what is drawn; a fresh surface is filled with its clear colour.
// Drawing outside the surface is dropped.
class ViewSurface {
public:
    static constexpr int kMaxWidth = 261;
    static constexpr int kMaxHeight = 151;

    // width x height pixels; Clear() fills x 0..clearRight, y 0..clearBottom.
    ViewSurface(int width, int height, int clearRight, int clearBottom, ColorRef clearColor);

    int Width() const { return width_; }
    int Height() const { return height_; }
    ColorRef ClearColor() const { return clearColor_; }
    // The last column and row that Clear() fills.
    int ClearRight() const { return clearRight_; }
    int ClearBottom() const { return clearBottom_; }

    void SetPixel(int x, int y, ColorRef color);
    ColorRef GetPixel(int x, int y) const;
    // One-pixel black line from (x0, y0) up to but not including (x1, y1).
    void Line(int x0, int y0, int x1, int y1);
    // Fills the clear range with the clear colour.
    void Clear();

    // Counts every change, so a display can tell when to copy the pixels again.
    std::uint64_t Generation() const { return generation_; }
    // Row-major pixels, Width() per row.
    const ColorRef* Pixels() const { return pixels_.data(); }

private:
    int width_;
    int height_;
    int clearRight_;
    int clearBottom_;
    ColorRef clearColor_;
    std::uint64_t generation_ = 0;
    std::array<ColorRef, kMaxWidth * kMaxHeight> pixels_{};
};

// The four surfaces of the main window, with the sizes the views use.
namespace surfaces {
inline constexpr int kPictureWidth = 131;   // x 0..130
inline constexpr int kPictureHeight = 151;  // y 0..150
inline constexpr int kSideWidth = 261;      // x 0..260
inline constexpr int kSideHeight = 151;     // y 0..150 (row 150 is drawn on, never cleared)
inline constexpr int kTopWidth = 133;       // x 0..132
inline constexpr int kTopHeight = 150;      // y 0..149
// Client pixel of FrontView's (0, 0) and PhotoView's (0, 0).
inline constexpr int kFrontOriginX = 136;
inline constexpr int kFrontOriginY = 8;
inline constexpr int kPhotoOriginX = 271;
inline constexpr int kPhotoOriginY = 8;

// Whether client pixel (x, y) lies on the front view's picture of a
// width x height image, less its column 0 and row 0: where the ellipse tool
// takes clicks and paints its marks. Widened, so that a position far outside
// the window cannot overflow.
inline bool InFrontPicture(int x, int y, int width, int height) {
    const long long column = static_cast<long long>(x) - kFrontOriginX;
    const long long row = static_cast<long long>(y) - kFrontOriginY;
    return column >= 1 && column <= width - 1 && row >= 1 && row <= height - 1;
}
}  // namespace surfaces
