#include "face/key_points.h"

#include <cmath>

namespace {

constexpr std::string_view kNames[kKeyPointCount] = {"left-eye",   "right-eye",   "nose-tip",
                                                     "mouth-left", "mouth-right", "chin"};

// Landmarks of the layout that are key points themselves.
constexpr int kNoseTip = 30;
constexpr int kMouthLeft = 48;
constexpr int kMouthRight = 54;
constexpr int kChin = 8;
constexpr int kLeftEyeFirst = 36;
constexpr int kRightEyeFirst = 42;
constexpr int kPointsPerEye = 6;

BitmapPoint MeanOf(const Landmarks& landmarks, int first) {
    BitmapPoint mean;
    for (int i = first; i < first + kPointsPerEye; ++i) {
        mean.x += landmarks[i].x;
        mean.y += landmarks[i].y;
    }
    mean.x /= kPointsPerEye;
    mean.y /= kPointsPerEye;
    return mean;
}

}  // namespace

std::string_view KeyPointName(int index) { return kNames[index]; }

std::optional<int> KeyPointIndex(std::string_view name) {
    for (int i = 0; i < kKeyPointCount; ++i)
        if (kNames[i] == name) return i;
    return std::nullopt;
}

KeyPoints KeyPointsOf(const Landmarks& landmarks) {
    return {MeanOf(landmarks, kLeftEyeFirst),
            MeanOf(landmarks, kRightEyeFirst),
            landmarks[kNoseTip],
            landmarks[kMouthLeft],
            landmarks[kMouthRight],
            landmarks[kChin]};
}

double EyeDistance(const KeyPoints& points) {
    const BitmapPoint& left = points[static_cast<int>(KeyPoint::LeftEye)];
    const BitmapPoint& right = points[static_cast<int>(KeyPoint::RightEye)];
    return std::hypot(right.x - left.x, right.y - left.y);
}
