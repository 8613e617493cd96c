/*
 * Reduces a 68-point landmark set to the six key points, translates between their indices and
 * names, and measures the distance between the eyes. The name table, the KeyPoint enum and the
 * list built in KeyPointsOf share one order, so a change to one must be made in all three.
 */
#include "face/key_points.h"

#include <cmath>

#include "face/face_layout.h"

namespace {

constexpr std::string_view kNames[kKeyPointCount] = {"left-eye",   "right-eye",   "nose-tip",
                                                     "mouth-left", "mouth-right", "chin"};

using namespace face_layout;
constexpr int kPointsPerEye = kLandmarkEyePoints;

// Averages kPointsPerEye consecutive landmarks starting at first; the sums start from
// BitmapPoint's zeros, and the whole run must lie inside the array.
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
    return {MeanOf(landmarks, kLandmarkLeftEyeFirst),
            MeanOf(landmarks, kLandmarkRightEyeFirst),
            landmarks[kLandmarkNoseTip],
            landmarks[kLandmarkMouthLeft],
            landmarks[kLandmarkMouthRight],
            landmarks[kLandmarkChin]};
}

double EyeDistance(const KeyPoints& points) {
    const BitmapPoint& left = points[static_cast<int>(KeyPoint::LeftEye)];
    const BitmapPoint& right = points[static_cast<int>(KeyPoint::RightEye)];
    return std::hypot(right.x - left.x, right.y - left.y);
}
