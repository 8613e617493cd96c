#pragma once

#include <array>
#include <optional>
#include <string_view>

// Places on the face bitmap in pixels: x to the right, y down, a pixel's
// centre at whole numbers.
struct BitmapPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const BitmapPoint&, const BitmapPoint&) = default;
};

// The 68 points of the common face landmark layout, as found on a picture.
inline constexpr int kLandmarkCount = 68;
using Landmarks = std::array<BitmapPoint, kLandmarkCount>;

// The six key points the user sees and moves; left and right as seen in the
// picture.
enum class KeyPoint { LeftEye, RightEye, NoseTip, MouthLeft, MouthRight, Chin };
inline constexpr int kKeyPointCount = 6;
using KeyPoints = std::array<BitmapPoint, kKeyPointCount>;

// "left-eye", "right-eye", "nose-tip", "mouth-left", "mouth-right", "chin".
std::string_view KeyPointName(int index);
// The index of a name, or nothing.
std::optional<int> KeyPointIndex(std::string_view name);

// The key points of a landmark set: the eye centres (means of 36-41 and
// 42-47), the nose tip (30), the mouth corners (48, 54) and the chin (8).
KeyPoints KeyPointsOf(const Landmarks& landmarks);

// The eyes' distance in pixels.
double EyeDistance(const KeyPoints& points);
