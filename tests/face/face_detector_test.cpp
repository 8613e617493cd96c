// The face detector's second look, on a dark picture levelled.
#include "face/face_detector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "face/detected_person_face.h"
#include "face/face_framing.h"
#include "tests/face/known_face.h"

namespace {

// Half the pixels at 10, a quarter at 20, a quarter at 40 (grey): the 1st
// percentile 10, the 99th 40, the median 20, a third of the way up. Levelled
// by hand: 10 to 0, 40 to 255, and the median to mid-grey by the gamma
// log 0.5 / log(1/3) = 0.631: 255 (1/3)^0.631 = 127.5, so 128.
TEST(LevelledForDetection, SpreadsTheLevelsAndRaisesTheMedianToMidGrey) {
    FacePicture picture{4, 1, {}};
    for (const std::uint8_t level : {10, 10, 20, 40})
        picture.rgb.insert(picture.rgb.end(), {level, level, level});
    const FacePicture levelled = LevelledForDetection(picture);
    const std::vector<std::uint8_t> expected{0, 0, 0, 0, 0, 0, 128, 128, 128, 255, 255, 255};
    EXPECT_EQ(levelled.rgb, expected);
    // A picture of one level has none to spread.
    const FacePicture flat{2, 1, std::vector<std::uint8_t>(6, 30)};
    EXPECT_EQ(LevelledForDetection(flat).rgb, flat.rgb);
}

// The rendered face with every level times 0.05 (0 to 13): the detector alone
// finds no face on it, at its size or doubled; with the second look on it
// levelled the face is found where it is.
TEST(FaceDetection, ADarkPictureIsLookedAtAgainLevelled) {
    FacePicture dark = KnownFacePicture();
    for (std::uint8_t& level : dark.rgb)
        level = static_cast<std::uint8_t>(std::lround(level * 0.05));
    dlib::frontal_face_detector detector = FrontalFaceDetector();
    DetectorPicture picture = DetectorPictureOf(dark);
    ASSERT_TRUE(detector(picture).empty());
    dlib::pyramid_up(picture);
    ASSERT_TRUE(detector(picture).empty());

    const std::optional<FaceBox> box = DetectFaceBox(dark);
    ASSERT_TRUE(box.has_value());
    const Landmarks landmarks = KnownFaceLandmarks();
    for (const int point : {30, 36, 45}) {  // the nose's tip, the eyes' outer corners
        EXPECT_GT(landmarks[point].x, box->left) << point;
        EXPECT_LT(landmarks[point].x, box->right) << point;
        EXPECT_GT(landmarks[point].y, box->top) << point;
        EXPECT_LT(landmarks[point].y, box->bottom) << point;
    }

    // A photograph's framing looks again alike.
    Photo photo{RgbImage(dark.width, dark.height), {dark.width, dark.height}};
    photo.pixels.rgb = dark.rgb;
    EXPECT_TRUE(FrameFace(photo).faceFound);
}

}  // namespace
