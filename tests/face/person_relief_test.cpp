// The face relief within the person's outline on the sample face: hair and
// neck raised, the backdrop at 0, the hair below the forehead and the neck
// below the face, the nose highest, no cliffs; the same on the labelled faces
// (busy backdrop, cap, tight crop) with and without the photograph's detail;
// the detail bounded, following the luminance's fine band and absent outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>
#include <string>

#include "face/face_depths.h"
#include "face/person_reading.h"
#include "face/photo_detail.h"
#include "model/face_model.h"
#include "tests/face/face_sample.h"
#include "tests/face/labelled_faces.h"
#include "tests/face/luminance_band.h"
#include "tests/face/network_fixture.h"

namespace {

// The largest step between neighbours, as a share of the relief's height:
// two thirds of what a relief may have.
constexpr float kStepShare = 0.2f;

// The sample face's six points as a person would place them.
const KeyPoints kKeys = {{{48, 64}, {79, 65}, {63, 81}, {50, 96}, {76, 96}, {63, 117}}};

struct PersonRelief : testing::Test {
    FaceSample sample{"face-130x150.bmp"};
    ReliefView relief = sample.Relief();
    FacePicture picture = PictureOf(relief);
    FaceGuide guide{kKeys, std::nullopt};
    float at(const std::vector<float>& depths, double x, double y) const {
        return DepthNear(depths, relief.width, relief.height, {x, y});
    }
};

TEST_F(PersonRelief, RaisesHairAndNeckAndLeavesTheBackdropFlat) {
    const PhotoGuide photo = ReadPhoto(picture, guide, ReliefOutline::Person, 0);
    ASSERT_TRUE(photo.person.has_value());
    const std::vector<float> d = FaceDepths(relief.width, relief.height, guide, 0.35, photo);
    const float highest = *std::ranges::max_element(d);

    // Hair on top and at the side, the neck, the shoulders: raised.
    for (const BitmapPoint p : {BitmapPoint{63, 20}, {20, 50}, {108, 50}, {63, 135}, {100, 145}})
        EXPECT_GT(at(d, p.x, p.y), 0.05f * highest) << p.x << "," << p.y;
    // The backdrop beside the head, in the top corners and above the shoulders.
    for (const BitmapPoint p : {BitmapPoint{2, 2}, {127, 2}, {3, 80}, {126, 80}, {126, 115}})
        EXPECT_EQ(at(d, p.x, p.y), 0.0f) << p.x << "," << p.y;

    // The nose tip highest, the hair below the forehead, the neck below the chin.
    const BitmapPoint top = HighestPlace(d, relief.width, relief.height);
    EXPECT_LE(std::hypot(top.x - kKeys[2].x, top.y - kKeys[2].y), 1.5);
    const float forehead = at(d, 63, 52);
    for (int row = 0; row < 35; ++row)
        for (int column = 0; column < relief.width; ++column)
            ASSERT_LE(at(d, column, row), forehead) << column << "," << row;
    EXPECT_LT(at(d, 63, 135), at(d, 63, 117));
    EXPECT_LE(LargestStep(d, relief.width, relief.height), kStepShare * highest);
}

// Whether a point lies on the face the reading drew.
bool OnFace(const PersonReading& reading, int column, int row) {
    return !std::isnan(reading.reference[static_cast<std::size_t>(row) * reading.width + column]);
}

// Every labelled person point raised by at least 2 % of the relief's height,
// every backdrop point within 1 % of the lowest, the nose tip highest, no
// step above 0.3 of the height; the oval gives another relief.
void ExpectLabelledRelief(const FacePicture& shown, const KeyPoints& keys,
                          const std::vector<BitmapPoint>& person,
                          const std::vector<BitmapPoint>& backdrop) {
    constexpr float kLeastRise = 0.02f, kMostBackdrop = 0.01f, kMostStep = 0.3f;
    const int w = shown.width, h = shown.height;
    const FaceGuide placed{keys, std::nullopt};
    for (const double detail : {0.0, kDefaultDetail}) {
        SCOPED_TRACE("detail " + std::to_string(detail));
        const PhotoGuide photo = ReadPhoto(shown, placed, ReliefOutline::Person, detail);
        ASSERT_TRUE(photo.person.has_value());
        const std::vector<float> d = FaceDepths(w, h, placed, 0.35, photo);
        const float lowest = *std::ranges::min_element(d);
        const float reliefHeight = *std::ranges::max_element(d) - lowest;
        for (const BitmapPoint p : person)
            EXPECT_GE(DepthNear(d, w, h, p) - lowest, kLeastRise * reliefHeight)
                << "person at " << p.x << "," << p.y;
        for (const BitmapPoint p : backdrop)
            EXPECT_LE(DepthNear(d, w, h, p) - lowest, kMostBackdrop * reliefHeight)
                << "backdrop at " << p.x << "," << p.y;
        const BitmapPoint top = HighestPlace(d, w, h);
        const BitmapPoint nose = keys[static_cast<int>(KeyPoint::NoseTip)];
        EXPECT_LE(std::hypot(top.x - nose.x, top.y - nose.y), 1.5);
        EXPECT_LE(LargestStep(d, w, h), kMostStep * reliefHeight);
        const PhotoGuide oval = ReadPhoto(shown, placed, ReliefOutline::Oval, detail);
        EXPECT_NE(FaceDepths(w, h, placed, 0.35, oval), d);
    }
}

TEST_F(PersonRelief, LabelledPersonRaisedAndBackdropFlat) {
    for (const labelled_faces::LabelledCase& c : labelled_faces::LabelledCases()) {
        SCOPED_TRACE(c.name);
        ExpectLabelledRelief(c.make(picture), c.keys, c.person, c.backdrop);
    }
}

// A bald head cropped so that the skull runs off the top edge and the jaw
// comes near the backdrop: tests/face/data/mesh-light.png averaged 2 x 2.
// Its six points: the original face-mesh network's (mesh-light.reference.json)
// at that size. The labels: the pixels of the backdrop's own grey and the
// others, each at least 3 points from where they meet.
TEST(PersonReliefOfABaldHead, BackdropBesideTheJawStaysFlat) {
    int width = 0, height = 0;
    const std::filesystem::path fixture =
        std::filesystem::path(VORNEL_SOURCE_DIR) / "tests/face/data/mesh-light.png";
    const std::vector<std::uint8_t> full =
        ReadPngPixels(fixture.string(), PNG_FORMAT_RGB, width, height);
    FacePicture head{width / 2, height / 2, {}};
    for (int row = 0; row < head.height; ++row)
        for (int column = 0; column < head.width; ++column)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (const int dy : {0, 1})
                    for (const int dx : {0, 1})
                        sum += full[3 * (static_cast<std::size_t>(2 * row + dy) * width +
                                         2 * column + dx) + c];
                head.rgb.push_back(static_cast<std::uint8_t>((sum + 2) / 4));
            }
    constexpr int kBackdropGrey = 206, kTolerance = 6, kMargin = 3;
    const auto isBackdrop = [&](int column, int row) {
        const std::uint8_t* rgb = head.At(column, row);
        return std::ranges::all_of(std::span(rgb, 3), [](std::uint8_t v) {
            return std::abs(v - kBackdropGrey) <= kTolerance;
        });
    };
    std::vector<BitmapPoint> person, backdrop;
    for (int row = 0; row < head.height; row += 2)
        for (int column = 0; column < head.width; column += 2) {
            const bool side = isBackdrop(column, row);
            bool clear = true;
            for (int dy = -kMargin; dy <= kMargin && clear; ++dy)
                for (int dx = -kMargin; dx <= kMargin && clear; ++dx) {
                    const int x = column + dx, y = row + dy;
                    if (dx * dx + dy * dy > kMargin * kMargin || x < 0 || y < 0 ||
                        x >= head.width || y >= head.height)
                        continue;
                    clear = isBackdrop(x, y) == side;
                }
            if (clear) (side ? backdrop : person).push_back({double(column), double(row)});
        }
    ASSERT_GT(backdrop.size(), 50u);
    const KeyPoints keys = {
        {{31.6, 39.5}, {63.5, 39.4}, {46.8, 53.0}, {35.5, 70.3}, {58.9, 70.3}, {46.9, 88.4}}};
    ExpectLabelledRelief(head, keys, person, backdrop);
}

// Beyond the face the photograph's light and dark are a faint texture,
// lighter higher, within the outline only; on the face its own forms.
TEST_F(PersonRelief, DetailFollowsTheLightAndDarkOffTheFaceWithinTheOutlineOnly) {
    const PhotoGuide detailed = ReadPhoto(picture, guide, ReliefOutline::Person, 0.5);
    // The same relief with the face's forms alone, without the texture.
    PhotoGuide plain = detailed;
    plain.detail.clear();
    const std::vector<float> a = FaceDepths(relief.width, relief.height, guide, 0.35, plain);
    const std::vector<float> b = FaceDepths(relief.width, relief.height, guide, 0.35, detailed);
    const float highest = *std::ranges::max_element(a);
    const std::vector<double> band = BandOf(picture);

    std::vector<double> difference, expected;
    double largest = 0;
    for (int row = 0; row < relief.height; ++row)
        for (int column = 0; column < relief.width; ++column) {
            const int i = face_model::IndexOf(column, row, relief.width, relief.height);
            const double change = b[i] - a[i];
            if (a[i] == 0) {
                EXPECT_EQ(change, 0.0) << column << "," << row;
                continue;
            }
            EXPECT_GE(b[i], 0.0f);
            largest = std::max(largest, std::abs(change));
            if (!plain.person->At(column, row)) continue;
            if (OnFace(*detailed.reading, column, row)) {
                EXPECT_EQ(change, 0.0) << column << "," << row;
                continue;
            }
            difference.push_back(change);
            expected.push_back(band[static_cast<std::size_t>(row) * relief.width + column]);
        }
    // At 0.5, up to half of a twentieth of the relief's height.
    EXPECT_GT(largest, 0.01 * highest);
    EXPECT_LE(largest, 0.5 * kDetailShareOfHeight * highest + 1e-4);
    EXPECT_GE(Correlation(difference, expected), 0.5);
    EXPECT_LE(LargestStep(b, relief.width, relief.height), kStepShare * highest);
}

}  // namespace
