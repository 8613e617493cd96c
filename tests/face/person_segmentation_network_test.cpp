/*
 * Runs the segmentation network on three stored pictures and compares its mask, pixel by pixel,
 * with a stored reference mask. Both are cut to yes or no first, so the test bounds how many
 * pixels change sides, not how far the probabilities drift.
 */
#include "face/person_segmentation_network.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/face/network_fixture.h"

namespace {

constexpr float kPersonThreshold = 0.5f;
// At most 1 % of the pixels on the other side of the threshold.
constexpr double kMostDisagreeing = 0.01;

TEST(PersonSegmentationNetwork, AgreesWithTheOriginalMaskOnThreePictures) {
    PersonSegmentationNetwork network(PersonSegmentationModelPath());
    for (const std::string name : {"person-sample", "person-small-sample", "person-dark"}) {
        SCOPED_TRACE(name);
        int width = 0, height = 0;
        const auto rgb = ReadPngPixels(NetworkFixture(name + ".png"), PNG_FORMAT_RGB, width, height);
        // Run gets a bare pointer without dimensions, so the picture's size must be settled before
        // the call.
        ASSERT_EQ(width, kPersonSegmentationSize);
        ASSERT_EQ(height, kPersonSegmentationSize);
        const auto reference =
            ReadPngPixels(NetworkFixture(name + ".reference-mask.png"), PNG_FORMAT_GRAY, width, height);
        ASSERT_EQ(reference.size(), static_cast<std::size_t>(kPersonSegmentationSize * kPersonSegmentationSize));

        const std::vector<float> probability = network.Run(rgb.data());
        ASSERT_EQ(probability.size(), reference.size());
        std::size_t disagreeing = 0, person = 0;
        for (std::size_t i = 0; i < reference.size(); ++i) {
            const bool isPerson = probability[i] > kPersonThreshold;
            // The reference is grey from 0 to 255 and split at its middle: 127 is off the person,
            // 128 on it. Each bool adds 0 or 1.
            disagreeing += isPerson != (reference[i] > 127);
            person += isPerson;
        }
        EXPECT_LE(static_cast<double>(disagreeing), kMostDisagreeing * static_cast<double>(reference.size()));
        // A mask of nothing or of everything agrees with no picture here.
        EXPECT_GT(person, reference.size() / 10);
        EXPECT_LT(person, reference.size() * 9 / 10);
    }
}

}  // namespace
