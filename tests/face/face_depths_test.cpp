// The face relief on the sample faces: where its highest point, eyes, nose
// bridge and mouth lie, its scale by the depth ratio, its smoothness and its
// corners; from a landmark set and from six points alone.
#include "face/face_depths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "face/landmark_finder.h"
#include "tests/face/face_sample.h"

namespace {

// Mesh facts (cm): nose tip z, mean z of the eye corners, mouth corner z.
constexpr double kNoseTipZ = 7.59;
constexpr double kEyeCornersZ = 3.47;
constexpr double kMouthCornerZ = 4.28;
constexpr double kEyeDistanceCm = 6.30;

BitmapPoint Mid(BitmapPoint a, BitmapPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
const BitmapPoint& Key(const KeyPoints& keys, KeyPoint k) { return keys[static_cast<int>(k)]; }

struct Shaped {
    int width, height;
    KeyPoints keys;
    std::vector<float> depths;
};

// How far the nose may stand above the eyes and the mouth corners from the
// mean face's proportions: the mean face itself only as its blur softens it;
// a person's own face by its own nose.
struct Proportions {
    double noseOverEyes = 0.25;
    double noseOverMouth = 0.15;
};
constexpr Proportions kOwnFace{0.4, 0.4};

// Checks every property a face relief must have around its key points.
void ExpectFaceRelief(const Shaped& s, double ratio, Proportions tolerance = {}) {
    const auto at = [&](BitmapPoint p) { return DepthNear(s.depths, s.width, s.height, p); };
    const double eyeDistance = EyeDistance(s.keys);
    const BitmapPoint nose = Key(s.keys, KeyPoint::NoseTip);
    const BitmapPoint leftEye = Key(s.keys, KeyPoint::LeftEye);
    const BitmapPoint rightEye = Key(s.keys, KeyPoint::RightEye);

    // The highest point is the nose tip.
    const BitmapPoint top = HighestPlace(s.depths, s.width, s.height);
    EXPECT_LE(std::hypot(top.x - nose.x, top.y - nose.y), 1.5) << top.x << "," << top.y;

    // The eyes lie below the bridge between them, the mouth corners below the lips.
    const float bridge = at(Mid(leftEye, rightEye));
    EXPECT_LT(at(leftEye), bridge);
    EXPECT_LT(at(rightEye), bridge);
    const BitmapPoint mouthLeft = Key(s.keys, KeyPoint::MouthLeft);
    const BitmapPoint mouthRight = Key(s.keys, KeyPoint::MouthRight);
    const float lips = at(Mid(mouthLeft, mouthRight));
    EXPECT_LT(at(mouthLeft), lips);
    EXPECT_LT(at(mouthRight), lips);

    // The nose stands above the eyes by the mesh's difference at this scale.
    const double unit = ratio * eyeDistance / kEyeDistanceCm;
    const double noseOverEyes = at(nose) - (at(leftEye) + at(rightEye)) / 2;
    EXPECT_NEAR(noseOverEyes, unit * (kNoseTipZ - kEyeCornersZ),
                tolerance.noseOverEyes * unit * (kNoseTipZ - kEyeCornersZ));
    const double noseOverMouth = at(nose) - (at(mouthLeft) + at(mouthRight)) / 2;
    EXPECT_NEAR(noseOverMouth, unit * (kNoseTipZ - kMouthCornerZ),
                tolerance.noseOverMouth * unit * (kNoseTipZ - kMouthCornerZ));

    // No cliffs; the corners at the lowest level.
    const float highest = *std::max_element(s.depths.begin(), s.depths.end());
    EXPECT_LE(LargestStep(s.depths, s.width, s.height), 0.12f * highest);
    EXPECT_EQ(*std::min_element(s.depths.begin(), s.depths.end()), 0.0f);
    for (const int index : {0, s.width - 1, s.width * (s.height - 1), s.width * s.height - 1})
        EXPECT_EQ(s.depths[index], 0.0f);
}

class SampleFace : public testing::TestWithParam<const char*> {};

TEST_P(SampleFace, TheFaceFoundMakesThePersonsOwnRelief) {
    if (!LandmarkModelPresent()) GTEST_SKIP() << "no landmark model installed";
    FaceSample sample(GetParam());
    const ReliefView relief = sample.Relief();
    LandmarkFinder finder(LandmarkModelPath());
    const std::optional<FoundFace> found = finder.Find(relief);
    ASSERT_TRUE(found.has_value());
    const FaceGuide guide = found->Guide();
    ASSERT_TRUE(guide.mesh) << "the face-mesh network's face";
    Shaped shaped{relief.width, relief.height, guide.keys,
                  FaceDepths(relief.width, relief.height, guide, kDefaultDepthRatio)};
    ExpectFaceRelief(shaped, kDefaultDepthRatio, kOwnFace);
    // The eyes lie below the brows' middles (landmarks 19 and 24).
    const auto at = [&](BitmapPoint p) {
        return DepthNear(shaped.depths, shaped.width, shaped.height, p);
    };
    EXPECT_LT(at(Key(guide.keys, KeyPoint::LeftEye)), at(found->landmarks[19]));
    EXPECT_LT(at(Key(guide.keys, KeyPoint::RightEye)), at(found->landmarks[24]));

    // Twice the depth ratio, twice every depth.
    const std::vector<float> deeper =
        FaceDepths(relief.width, relief.height, guide, 2 * kDefaultDepthRatio);
    for (std::size_t i = 0; i < deeper.size(); ++i)
        ASSERT_NEAR(deeper[i], 2 * shaped.depths[i], 1e-3 + 1e-4 * deeper[i]) << i;
}

TEST_P(SampleFace, SixPointsAloneMakeTheFaceRelief) {
    FaceSample sample(GetParam());
    const ReliefView relief = sample.Relief();
    // The six points of the face in the picture, as a person would place them.
    const KeyPoints keys =
        std::string(GetParam()) == "face-130x150.bmp"
            ? KeyPoints{{{48, 64}, {79, 65}, {63, 81}, {50, 96}, {76, 96}, {63, 117}}}
            : KeyPoints{{{37, 50}, {61, 51}, {49, 63}, {39, 75}, {59, 75}, {49, 91}}};
    for (const double ratio : {kDefaultDepthRatio, 1.0}) {
        Shaped shaped{relief.width, relief.height, keys,
                      FaceDepths(relief.width, relief.height, {keys, std::nullopt}, ratio)};
        ExpectFaceRelief(shaped, ratio);
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleFace,
                         testing::Values("face-130x150.bmp", "face-101x117.bmp"));

TEST(FaceDepths, MovingThePointsMovesTheFace) {
    const int width = 100, height = 120;
    KeyPoints keys = AverageKeyPoints(width, height);
    const std::vector<float> before = FaceDepths(width, height, {keys, std::nullopt}, 0.5);
    for (BitmapPoint& p : keys) p = {p.x + 7, p.y - 4};
    const std::vector<float> after = FaceDepths(width, height, {keys, std::nullopt}, 0.5);
    const BitmapPoint a = HighestPlace(before, width, height);
    const BitmapPoint b = HighestPlace(after, width, height);
    EXPECT_EQ(b.x - a.x, 7);
    EXPECT_EQ(b.y - a.y, -4);
    // Inside the face, the relief is the same shifted.
    const BitmapPoint nose = keys[static_cast<int>(KeyPoint::NoseTip)];
    for (int dy = -10; dy <= 10; ++dy)
        for (int dx = -10; dx <= 10; ++dx)
            EXPECT_NEAR(DepthNear(after, width, height, {nose.x + dx, nose.y + dy}),
                        DepthNear(before, width, height, {nose.x + dx - 7, nose.y + dy + 4}), 1e-3);
}

TEST(FaceDepths, WiderEyesMakeAWiderAndDeeperFace) {
    const int width = 130, height = 150;
    const KeyPoints narrow = {{{55, 60}, {75, 60}, {65, 75}, {57, 90}, {73, 90}, {65, 110}}};
    KeyPoints wide = narrow;
    wide[0].x -= 5;
    wide[1].x += 5;
    const std::vector<float> a = FaceDepths(width, height, {narrow, std::nullopt}, 0.35);
    const std::vector<float> b = FaceDepths(width, height, {wide, std::nullopt}, 0.35);
    // The eye distance sets the depth scale: 30 / 20 times the nose's height over the mouth.
    const auto rise = [&](const std::vector<float>& d) {
        return DepthNear(d, width, height, {65, 75}) -
               (DepthNear(d, width, height, {57, 90}) + DepthNear(d, width, height, {73, 90})) / 2;
    };
    EXPECT_NEAR(rise(b) / rise(a), 1.5, 0.1);
}

}  // namespace
