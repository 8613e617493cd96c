/*
 * Refuses markers that cannot make a face, in two separate ways. One looks only at the six points,
 * in a frame laid along the eyes, and needs no warp. The other takes a finished warp and adds up
 * the area of the mesh triangles it flips. Both end in the same throw, which carries the marker
 * indices beside the message.
 */
#include "face/face_order.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "face/face_mesh.h"
#include "face/face_warp.h"

namespace {

// Each gap must exceed this share of the eye distance: markers nearer than
// that to the wrong side of each other make no face.
constexpr double kLeastGapShare = 0.05;
// The mouth's corners at least this share of the eye distance apart.
constexpr double kLeastMouthShare = 0.2;
// Faint creases of a warp through 68 found points are tolerated.
constexpr double kMostTurnedOverShare = 0.002;
// The turned-over part is named by this many markers nearest to it.
constexpr int kNamedNearest = 2;

constexpr int Index(KeyPoint k) { return static_cast<int>(k); }

// Three markers read as a, b and c, two as a and b.
std::string Named(const std::vector<int>& markers) {
    std::string text;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        if (i > 0) text += i + 1 == markers.size() ? " and " : ", ";
        text += KeyPointName(markers[i]);
    }
    return text;
}

[[noreturn]] void Refuse(std::vector<int> markers, const std::string& reason) {
    // Built before the throw moves the markers away.
    const std::string text = Named(markers) + " " + reason;
    throw FaceFoldError(text, std::move(markers));
}

BitmapPoint Mid(const BitmapPoint& a, const BitmapPoint& b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// Twice the triangle's signed area: (0,0), (1,0), (0,1) gives 1, and -1 with the last two swapped.
// The sign tells which way round it is drawn.
double Cross(const BitmapPoint& a, const BitmapPoint& b, const BitmapPoint& c) {
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

}  // namespace

FaceFoldError::FaceFoldError(const std::string& reason, std::vector<int> markers)
    : std::invalid_argument(reason), markers_(std::move(markers)) {}

void CheckFaceOrder(const KeyPoints& p) {
    const BitmapPoint& leftEye = p[Index(KeyPoint::LeftEye)];
    const BitmapPoint& rightEye = p[Index(KeyPoint::RightEye)];
    const double eyes = EyeDistance(p);
    // The comparisons are negated so that a NaN is refused too, and a zero distance never reaches
    // the divisions below. With eyes 100 apart, the right one must be more than 5 further right.
    if (!(eyes > 0) || !(rightEye.x - leftEye.x > kLeastGapShare * eyes))
        Refuse({Index(KeyPoint::LeftEye), Index(KeyPoint::RightEye)},
               "are swapped or above each other: the left eye must lie left of the right one");
    // Along the eyes' line (right) and across it (down), in eye distances.
    const BitmapPoint right{(rightEye.x - leftEye.x) / eyes, (rightEye.y - leftEye.y) / eyes};
    const BitmapPoint origin = Mid(leftEye, rightEye);
    // Signed distance below the eyes' line, so a tilted head is judged like an upright one. With
    // eyes at (100,100) and (200,100), a point at (150,160) gives 60 / 100 = 0.6.
    const auto across = [&](const BitmapPoint& q) {
        return (-(q.x - origin.x) * right.y + (q.y - origin.y) * right.x) / eyes;
    };
    const auto along = [&](const BitmapPoint& q) {
        return ((q.x - origin.x) * right.x + (q.y - origin.y) * right.y) / eyes;
    };
    const BitmapPoint& nose = p[Index(KeyPoint::NoseTip)];
    const BitmapPoint& mouthLeft = p[Index(KeyPoint::MouthLeft)];
    const BitmapPoint& mouthRight = p[Index(KeyPoint::MouthRight)];
    const BitmapPoint& chin = p[Index(KeyPoint::Chin)];
    // The corners' middle stands for the mouth, so a slanted one is not refused for a single
    // corner.
    const double mouth = across(Mid(mouthLeft, mouthRight));
    if (!(across(nose) > kLeastGapShare))
        Refuse({Index(KeyPoint::NoseTip)}, "must lie below the eyes");
    if (!(mouth - across(nose) > kLeastGapShare))
        Refuse({Index(KeyPoint::NoseTip), Index(KeyPoint::MouthLeft), Index(KeyPoint::MouthRight)},
               "are out of order: the mouth must lie below the nose tip");
    if (!(across(chin) - mouth > kLeastGapShare))
        Refuse({Index(KeyPoint::Chin)}, "must lie below the mouth");
    if (!(along(mouthRight) - along(mouthLeft) > kLeastMouthShare))
        Refuse({Index(KeyPoint::MouthLeft), Index(KeyPoint::MouthRight)},
               "are swapped or too close: the mouth's left corner must lie left of its right one");
}

TurnedOver TurnedOverPart(const FaceWarp& warp, const FaceMesh& face) {
    // Each point placed once, not once for every triangle it is a corner of.
    std::vector<BitmapPoint> similar(face.PointCount()), placed(face.PointCount());
    for (int i = 0; i < face.PointCount(); ++i) {
        const mean_face::MeshPoint& m = face.Point(i);
        similar[i] = warp.Similar({m.x, m.y});
        placed[i] = warp({m.x, m.y});
    }
    double total = 0;
    TurnedOver part;
    for (int t = 0; t < mean_face::TriangleCount(); ++t) {
        const std::array<int, 3> v = mean_face::Triangle(t);
        BitmapPoint frontal[3], warped[3];
        for (int k = 0; k < 3; ++k) {
            frontal[k] = similar[v[k]];
            warped[k] = placed[v[k]];
        }
        // The similarity alone is the reference: only a change of sign counts, whichever way the
        // mesh winds a triangle.
        const double before = Cross(frontal[0], frontal[1], frontal[2]);
        const double after = Cross(warped[0], warped[1], warped[2]);
        total += std::abs(before);
        // A triangle squeezed to exactly zero area is not counted. The weight is the area before
        // the spline, so one that flips into a sliver still counts in full.
        if (before * after < 0 || !std::isfinite(after)) {
            part.share += std::abs(before);
            part.centre.x += std::abs(before) * (frontal[0].x + frontal[1].x + frontal[2].x) / 3;
            part.centre.y += std::abs(before) * (frontal[0].y + frontal[1].y + frontal[2].y) / 3;
        }
    }
    // Must precede the next line: the centre's sums are divided by the turned-over area itself,
    // which only then becomes a share of the total.
    if (part.share > 0) part.centre = {part.centre.x / part.share, part.centre.y / part.share};
    part.share = total > 0 ? part.share / total : 0;
    return part;
}

bool Folds(const FaceWarp& warp, const FaceMesh& face) {
    return TurnedOverPart(warp, face).share > kMostTurnedOverShare;
}

void CheckNoFold(const FaceWarp& warp, const FaceMesh& face, const KeyPoints& points) {
    const TurnedOver part = TurnedOverPart(warp, face);
    if (part.share <= kMostTurnedOverShare) return;
    const BitmapPoint& centre = part.centre;
    // Centre and markers are both picture positions, so plain distance ranks them.
    std::vector<int> order(kKeyPointCount);
    for (int i = 0; i < kKeyPointCount; ++i) order[i] = i;
    std::ranges::sort(order, [&](int a, int b) {
        return std::hypot(points[a].x - centre.x, points[a].y - centre.y) <
               std::hypot(points[b].x - centre.x, points[b].y - centre.y);
    });
    order.resize(kNamedNearest);
    // Back in key-point order, so the message does not depend on which marker is nearer.
    std::ranges::sort(order);
    Refuse(order, "fold the face over itself: move them apart or into a face's order");
}
