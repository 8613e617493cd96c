// Finding the depths a sweep changed, bit for bit, and going from either side
// of it to the other.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "history/depth_changes.h"

namespace {

std::vector<FacePoint> Flat(int count) {
    std::vector<FacePoint> points(count);
    for (int i = 0; i < count; ++i) points[i] = {0.0f, float(i % 7), float(i / 7)};
    return points;
}

std::vector<float> DepthsOf(const std::vector<FacePoint>& points) {
    std::vector<float> depths;
    for (const FacePoint& p : points) depths.push_back(p.x);
    return depths;
}

std::vector<std::uint32_t> Bits(const std::vector<float>& depths) {
    std::vector<std::uint32_t> bits;
    for (float f : depths) bits.push_back(std::bit_cast<std::uint32_t>(f));
    return bits;
}

TEST(DepthChanges, FindsEveryChangedBitAndGoesToEitherSide) {
    std::vector<FacePoint> points = Flat(40);
    points[39].x = NAN;
    DepthRecorder recorder;
    recorder.Take(points);
    const std::vector<FacePoint> before = points;

    // Runs at the start, in the middle and at the end; a sign and a NaN.
    for (int i : {0, 1, 2, 10, 12, 13, 38}) points[i].x = 0.5f * i + 1.0f;
    points[20].x = -0.0f;
    points[39].x = 3.0f;
    points[25].x = 0.0f;  // written, but the same bits
    const std::vector<FacePoint> after = points;
    DepthChanges changes = recorder.ChangesTo(points);
    EXPECT_EQ(changes.PointCount(), 9u);

    std::vector<float> depths = DepthsOf(points);
    for (int round = 0; round < 2; ++round) {
        changes.ExchangeWith(depths);
        EXPECT_EQ(Bits(depths), Bits(DepthsOf(before)));
        changes.ExchangeWith(depths);
        EXPECT_EQ(Bits(depths), Bits(DepthsOf(after)));
    }
}

TEST(DepthChanges, NothingChangedKeepsNothing) {
    std::vector<FacePoint> points = Flat(22500);
    DepthRecorder recorder;
    recorder.Take(points);
    const DepthChanges changes = recorder.ChangesTo(points);
    EXPECT_EQ(changes.PointCount(), 0u);
    EXPECT_EQ(changes.Bytes(), sizeof changes);
}

}  // namespace
