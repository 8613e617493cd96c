// The person's outline from the segmentation network, on the sample face as
// it is, on a busy backdrop, in a cap reaching the top edge and cropped so
// tight that the hair runs off the picture: points labelled by eye on the
// person and on the backdrop fall on their sides. The outline is the same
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

namespace {

// The sample face's six points as a person would place them.
const KeyPoints kKeys = {{{48, 64}, {79, 65}, {63, 81}, {50, 96}, {76, 96}, {63, 117}}};

// Labelled by eye on samples/face-130x150.bmp, each at least 3 points from
// where person and backdrop meet: hair on top and at both sides, the cheek
// by the hair, neck, the suit and its silver sleeve; the backdrop in the top
// corners, beside the hair and above the shoulders.
const std::vector<BitmapPoint> kPerson = {
    {65, 10}, {45, 20}, {85, 15},  {20, 45},  {15, 60},  {110, 45}, {110, 60}, {105, 75}, {25, 70},
    {35, 80}, {60, 125}, {75, 122}, {40, 140}, {90, 140}, {60, 145}, {25, 115}, {95, 140}, {10, 140}};
const std::vector<BitmapPoint> kBackdrop = {{5, 5},    {20, 10},  {110, 10}, {125, 30},
                                            {125, 100}, {115, 120}, {5, 90},  {5, 30},
                                            {22, 95},  {100, 100}, {122, 135}};

void Paint(FacePicture& picture, int column, int row, std::array<std::uint8_t, 3> rgb) {
    for (int c = 0; c < 3; ++c)
        picture.rgb[3 * (static_cast<std::size_t>(row) * picture.width + column) + c] = rgb[c];
}

void PaintWhere(FacePicture& picture, const std::function<bool(int, int)>& where,
                const std::function<std::array<std::uint8_t, 3>(int, int)>& colour) {
    for (int row = 0; row < picture.height; ++row)
        for (int column = 0; column < picture.width; ++column)
            if (where(column, row)) Paint(picture, column, row, colour(column, row));
}

// The sample's pale backdrop (not the face's oval, not the silver sleeve
// below the shoulders' height) turned into blocks of random colours.
FacePicture OnBusyBackdrop(const FacePicture& face) {
    constexpr int kBlock = 5;
    std::mt19937 random(5);
    std::uniform_int_distribution<int> level(0, 255);
    std::vector<std::array<std::uint8_t, 3>> blocks;
    const int across = face.width / kBlock + 1, down = face.height / kBlock + 1;
    for (int i = 0; i < across * down; ++i)
        blocks.push_back({static_cast<std::uint8_t>(level(random)),
                          static_cast<std::uint8_t>(level(random)),
                          static_cast<std::uint8_t>(level(random))});
    FacePicture busy = face;
    PaintWhere(
        busy,
        [&](int column, int row) {
            const std::uint8_t* rgb = face.At(column, row);
            const int least = std::min({rgb[0], rgb[1], rgb[2]});
            const int most = std::max({rgb[0], rgb[1], rgb[2]});
            const double u = (column - 63) / 30.0, v = (row - 85) / 40.0;
            return least > 150 && most - least < 45 && u * u + v * v >= 1 && row < 100;
        },
        [&](int column, int row) { return blocks[(row / kBlock) * across + column / kBlock]; });
    return busy;
}

// A top hat over the hair: its crown from the top edge down to the forehead,
// its brim wider than the head.
FacePicture InACap(const FacePicture& face) {
    FacePicture capped = face;
    PaintWhere(
        capped,
        [](int column, int row) {
            const double u = (column - 64) / 52.0, v = (row - 40) / 5.0;
            return (std::abs(column - 64) <= 36 && row <= 40) || u * u + v * v <= 1;
        },
        [](int, int) { return std::array<std::uint8_t, 3>{30, 40, 120}; });
    return capped;
}

FacePicture Cropped(const FacePicture& face, int left, int top, int width, int height) {
    FacePicture crop{width, height, {}};
    for (int row = top; row < top + height; ++row)
        crop.rgb.insert(crop.rgb.end(), face.At(left, row), face.At(left + width, row));
    return crop;
}

std::vector<BitmapPoint> Shifted(std::vector<BitmapPoint> points, double dx, double dy) {
    for (BitmapPoint& p : points) p = {p.x + dx, p.y + dy};
    return points;
}

KeyPoints ShiftedKeys(double dx, double dy) {
    KeyPoints keys = kKeys;
    for (BitmapPoint& p : keys) p = {p.x + dx, p.y + dy};
    return keys;
}

struct LabelledCase {
    const char* name;
    std::function<FacePicture(const FacePicture&)> make;
    KeyPoints keys;
    std::vector<BitmapPoint> person;
    std::vector<BitmapPoint> backdrop;
};

std::vector<LabelledCase> LabelledCases() {
    // The tight crop: the hair runs off the left, right and top edges.
    constexpr int kLeft = 16, kTop = 6;
    return {
        {"plain backdrop", [](const FacePicture& f) { return f; }, kKeys, kPerson, kBackdrop},
        {"busy backdrop", OnBusyBackdrop, kKeys, kPerson, kBackdrop},
        {"cap touching the top edge", InACap, kKeys,
         {{64, 2}, {32, 10}, {96, 10}, {40, 35}, {88, 35}, {20, 60}, {110, 60}, {35, 80},
          {60, 125}, {40, 140}, {90, 140}},
         {{5, 5}, {20, 10}, {110, 10}, {122, 20}, {5, 30}, {5, 90}, {22, 95}, {100, 100},
          {125, 100}}},
        {"cropped tight", [](const FacePicture& f) { return Cropped(f, kLeft, kTop, 98, 144); },
         ShiftedKeys(-kLeft, -kTop),
         Shifted({{17, 51}, {112, 50}, {65, 7}, {45, 20}, {85, 15}, {35, 80}, {60, 125},
                  {40, 140}, {90, 140}},
                 -kLeft, -kTop),
         Shifted({{20, 10}, {110, 10}, {22, 95}, {100, 100}}, -kLeft, -kTop)},
    };
}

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
