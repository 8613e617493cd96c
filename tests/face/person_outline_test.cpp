// The person's outline from the segmentation network, on the labelled faces
// (tests/face/labelled_faces.h): the points labelled by eye on the person and
// on the backdrop fall on their sides. The outline is the same
// for moved markers; where the network sees no person around the face the
// colours are cut instead.
#include "face/person_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "face/face_depths.h"
#include "face/face_mesh.h"
#include "face/face_warp.h"
#include "face/mean_face.h"
#include "face/person_cut.h"
#include "face/person_segmentation_network.h"
#include "tests/face/face_sample.h"
#include "tests/face/labelled_faces.h"

namespace {

using namespace labelled_faces;

TEST(PersonOutline, HoldsHairAndHeadwearToTheEdgesAndLeavesTheBackdrop) {
    FaceSample sample("face-130x150.bmp");
    const FacePicture face = PictureOf(sample.Relief());
    PersonSegmentationNetwork network(PersonSegmentationModelPath());
    for (const LabelledCase& c : LabelledCases()) {
        SCOPED_TRACE(c.name);
        const FacePicture picture = c.make(face);
        const std::optional<PixelMask> outline = FindPersonOutline(network, picture, c.keys);
        ASSERT_TRUE(outline.has_value());
        ASSERT_EQ(outline->width, picture.width);
        ASSERT_EQ(outline->height, picture.height);
        for (const BitmapPoint p : c.person)
            EXPECT_TRUE(outline->At(static_cast<int>(p.x), static_cast<int>(p.y)))
                << "person at " << p.x << "," << p.y;
        for (const BitmapPoint p : c.backdrop)
            EXPECT_FALSE(outline->At(static_cast<int>(p.x), static_cast<int>(p.y)))
                << "backdrop at " << p.x << "," << p.y;
    }
}

TEST(PersonOutline, StaysTheSameWhenMarkersMove) {
    FaceSample sample("face-130x150.bmp");
    const FacePicture face = PictureOf(sample.Relief());
    KeyPoints moved = kKeys;
    moved[static_cast<int>(KeyPoint::NoseTip)] = {66, 84};
    moved[static_cast<int>(KeyPoint::LeftEye)] = {45, 62};
    moved[static_cast<int>(KeyPoint::Chin)] = {60, 121};
    const PhotoGuide found = ReadPhoto(face, {kKeys, std::nullopt}, ReliefOutline::Person, 0);
    const PhotoGuide after = ReadPhoto(face, {moved, std::nullopt}, ReliefOutline::Person, 0);
    ASSERT_TRUE(found.person.has_value());
    ASSERT_TRUE(after.person.has_value());
    EXPECT_EQ(found.person->inside, after.person->inside);
}

// A skin-coloured disc on a plain grey is no person to the network: the
// outline is then the colours' cut around the face placed on it.
TEST(PersonOutline, WithoutAPersonAroundTheFaceTheColoursAreCut) {
    constexpr int kWidth = 120, kHeight = 140;
    FacePicture disc{kWidth, kHeight, std::vector<std::uint8_t>(3u * kWidth * kHeight, 90)};
    PaintWhere(
        disc, [](int column, int row) { return std::hypot(column - 58, row - 64) < 34; },
        [](int, int) { return std::array<std::uint8_t, 3>{196, 142, 112}; });
    // The mean face's key points 2.4 pixels a centimetre around the disc's middle.
    KeyPoints keys;
    std::vector<mean_face::FrontalPoint> from;
    for (int i = 0; i < kKeyPointCount; ++i) {
        const mean_face::FrontalPoint m = FaceMesh::Mean().KeyPosition(i);
        from.push_back(m);
        keys[i] = {58 + m.x * 2.4, 64 - m.y * 2.4};
    }
    EXPECT_FALSE(FindPersonOutline(disc, keys).has_value());

    const PhotoGuide photo = ReadPhoto(disc, {keys, std::nullopt}, ReliefOutline::Person, 0);
    const std::optional<PixelMask> cut = CutPersonOutline(disc, FaceWarp(from, keys));
    ASSERT_TRUE(cut.has_value());
    ASSERT_TRUE(photo.person.has_value());
    EXPECT_EQ(photo.person->inside, cut->inside);
}

TEST(PersonOutline, NoneWhereTheFaceIsOnTheBackdrop) {
    FaceSample sample("face-130x150.bmp");
    const FacePicture face = PictureOf(sample.Relief());
    PersonSegmentationNetwork network(PersonSegmentationModelPath());
    // The face's points moved into the top-left backdrop.
    EXPECT_FALSE(FindPersonOutline(network, face, ShiftedKeys(-40, -58)).has_value());
    // The nose on the person but an eye off it.
    KeyPoints eyeOff = kKeys;
    eyeOff[static_cast<int>(KeyPoint::LeftEye)] = {5, 90};
    EXPECT_FALSE(FindPersonOutline(network, face, eyeOff).has_value());
}

}  // namespace
