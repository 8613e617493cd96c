#pragma once

#include <optional>
#include <vector>

#include "face/key_points.h"

// The depth ratio R: 1 gives a real face's proportions.
inline constexpr double kDefaultDepthRatio = 0.35;
inline constexpr double kMinDepthRatio = 0.05;
inline constexpr double kMaxDepthRatio = 1.0;

// What the mean face is fitted to: the six key points, and all 68 landmarks
// while they are as found (none of the key points moved since).
struct FaceGuide {
    KeyPoints keys{};
    std::optional<Landmarks> landmarks;
};

// The face relief of a W x H picture, one depth per point in the model's
// order (bottom row first): the mean face warped onto the guide, its depth
// R x (z - base) x eye distance / 6.30 cm, the head rounded on under hair and
// forehead, the background 0 (the picture's corners always). Where the 68
// landmarks would fold the mean face, the six key points alone guide it.
// Throws FaceFoldError (face/face_order.h) when the key points are out of a
// face's order or fold it, std::invalid_argument when they make no warp.
std::vector<float> FaceDepths(int width, int height, const FaceGuide& guide, double depthRatio);

// Where the six key points of the average face lie when it is placed in the
// middle of a W x H picture at a typical size: the markers' start when no
// face was found.
KeyPoints AverageKeyPoints(int width, int height);
