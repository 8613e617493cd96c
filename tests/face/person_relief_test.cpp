// The face relief within the person's outline on the sample face: hair and
// neck raised, the backdrop at 0, the hair below the forehead and the neck
// below the face, the nose highest, no cliffs; the photograph's detail
// bounded, following the luminance's fine band and absent outside.
#include <gtest/gtest.h>

#include <cmath>

#include "face/face_depths.h"
#include "face/person_reading.h"
#include "face/photo_detail.h"
#include "model/face_model.h"
#include "tests/face/face_sample.h"
#include "tests/face/luminance_band.h"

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
