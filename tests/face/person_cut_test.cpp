// The person's outline cut without the network, on small fixtures: a disc on
// a plain background (kept whole, a hole in it filled, a second disc left
// out, the picture's edge no limit), and a face against a backdrop of its own
// colours, which cannot be told apart and so gives no outline.
#include "face/person_cut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "face/face_mesh.h"
#include "face/face_warp.h"
#include "face/mean_face.h"
#include "tests/face/face_sample.h"

namespace {

// A warp that places the mean face's key points `pxPerCm` pixels a
// centimetre around a picture point (the face's middle, 0.5 cm below its
// key points' origin).
FaceWarp FaceAt(BitmapPoint centre, double pxPerCm) {
    std::vector<mean_face::FrontalPoint> from;
    std::vector<BitmapPoint> to;
    for (int i = 0; i < kKeyPointCount; ++i) {
        const mean_face::FrontalPoint m = FaceMesh::Mean().KeyPosition(i);
        from.push_back(m);
        to.push_back({centre.x + m.x * pxPerCm, centre.y - m.y * pxPerCm});
    }
    return FaceWarp(from, to);
}

FacePicture Plain(int width, int height, std::uint8_t grey) {
    return {width, height, std::vector<std::uint8_t>(3u * width * height, grey)};
}

void Paint(FacePicture& picture, int column, int row, std::array<std::uint8_t, 3> rgb) {
    for (int c = 0; c < 3; ++c)
        picture.rgb[3 * (static_cast<std::size_t>(row) * picture.width + column) + c] = rgb[c];
}

constexpr std::array<std::uint8_t, 3> kSkin = {196, 142, 112};

struct DiscCase {
    const char* name;
    BitmapPoint centre;  // of the disc and the face
};

class DiscOnPlainBackground : public testing::TestWithParam<DiscCase> {};

TEST_P(DiscOnPlainBackground, IsTheOutlineWithItsHoleFilledAndNothingElse) {
    constexpr int kWidth = 120, kHeight = 140;
    constexpr double kRadius = 34, kPxPerCm = 2.4;
    const BitmapPoint centre = GetParam().centre;
    FacePicture picture = Plain(kWidth, kHeight, 90);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-6, 6);
    for (int row = 0; row < kHeight; ++row)
        for (int column = 0; column < kWidth; ++column) {
            const double r = std::hypot(column - centre.x, row - centre.y);
            const auto shade = [&](std::uint8_t v) {
                return static_cast<std::uint8_t>(v + grain(random));
            };
            // The disc, a background-coloured hole in it, and a second disc apart.
            const bool hole = std::hypot(column - (centre.x + 24), row - centre.y) < 3;
            const bool apart = std::hypot(column - 110.0, row - 130.0) < 7;
            if ((r < kRadius && !hole) || apart)
                Paint(picture, column, row, {shade(kSkin[0]), shade(kSkin[1]), shade(kSkin[2])});
            else
                Paint(picture, column, row, {shade(90), shade(90), shade(90)});
        }

    const std::optional<PixelMask> outline = CutPersonOutline(picture, FaceAt(centre, kPxPerCm));
    ASSERT_TRUE(outline.has_value());
    int wrong = 0, inside = 0, disc = 0;
    for (int row = 0; row < kHeight; ++row)
        for (int column = 0; column < kWidth; ++column) {
            const double r = std::hypot(column - centre.x, row - centre.y);
            const bool in = outline->At(column, row);
            inside += in;
            disc += r < kRadius;
            if (r < kRadius - 1.5) wrong += !in;  // the hole counts as inside
            if (r > kRadius + 1.5) wrong += in;   // the second disc too
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_NEAR(inside, disc, 0.05 * disc);
}

INSTANTIATE_TEST_SUITE_P(Cases, DiscOnPlainBackground,
                         testing::Values(DiscCase{"middle", {58, 64}},
                                         DiscCase{"cut by the top edge", {58, 26}}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

TEST(PersonCut, AFaceAgainstABackdropOfItsOwnColoursHasNone) {
    FaceSample sample("face-130x150.bmp");
    const FacePicture face = PictureOf(sample.Relief());
    // The sample's face: key points as found on it.
    const KeyPoints keys = {{{46.5, 66.5}, {77.5, 68.3}, {62, 85}, {45, 94}, {77, 95}, {59, 121}}};
    std::vector<mean_face::FrontalPoint> from;
    for (int i = 0; i < kKeyPointCount; ++i) from.push_back(FaceMesh::Mean().KeyPosition(i));
    const FaceWarp warp(from, keys);
    // Outside an oval round the face, 4 x 4 patches copied from the face and hair.
    FacePicture busy = face;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> column(35, 90), row(20, 120);
    constexpr int kPatch = 4;
    for (int top = 0; top < busy.height; top += kPatch)
        for (int left = 0; left < busy.width; left += kPatch) {
            const int fromColumn = column(random), fromRow = row(random);
            for (int y = top; y < std::min(top + kPatch, busy.height); ++y)
                for (int x = left; x < std::min(left + kPatch, busy.width); ++x) {
                    const double u = (x - 62.0) / 38, v = (y - 80.0) / 58;
                    if (u * u + v * v < 1) continue;
                    const std::uint8_t* rgb = face.At(fromColumn + x - left, fromRow + y - top);
                    Paint(busy, x, y, {rgb[0], rgb[1], rgb[2]});
                }
        }
    EXPECT_TRUE(CutPersonOutline(face, warp).has_value());
    EXPECT_FALSE(CutPersonOutline(busy, warp).has_value());
}

}  // namespace
