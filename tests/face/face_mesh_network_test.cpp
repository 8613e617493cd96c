/*
 * Runs the face-mesh network on three stored pictures and compares each result with reference
 * values read from JSON files. Each picture is decoded to RGB bytes and its size checked before
 * the network gets the bare pointer. The largest error over all points is then held to a
 * tolerance, separately in the picture plane and in depth, and so is the presence value.
 */
#include "face/face_mesh_network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/face/network_fixture.h"

namespace {

// What the original network gave (tests/face/data/README.md says how).
struct ReferenceMesh {
    double presenceLogit = 0;
    std::vector<MeshPoint3> points;
};

// The reference files hold "presence_logit": N and "points": [[x, y, z], ...].
ReferenceMesh ReadReference(const std::string& path) {
    const std::string text = ReadText(path);
    ReferenceMesh reference;
    const std::size_t logit = text.find("\"presence_logit\":");
    const std::size_t points = text.find("\"points\":");
    // A missing key gives back no points, which the caller's check of the point count turns into a
    // failure.
    if (logit == std::string::npos || points == std::string::npos) return reference;
    // 17 is the length of the quoted key with its colon, as 9 is for the points below.
    reference.presenceLogit = std::strtod(text.c_str() + logit + 17, nullptr);
    const char* at = text.c_str() + points + 9;
    std::vector<double> numbers;
    for (;;) {
        while (*at == '[' || *at == ']' || *at == ',' || *at == '\n' || *at == ' ') ++at;
        char* end = nullptr;
        const double value = std::strtod(at, &end);
        // At the closing brace or the text's end strtod consumes nothing, which ends the list.
        if (end == at) break;
        numbers.push_back(value);
        at = end;
    }
    // Numbers left over from an incomplete triple are dropped: 7 numbers give 2 points.
    for (std::size_t i = 0; i + 2 < numbers.size(); i += 3)
        reference.points.push_back({numbers[i], numbers[i + 1], numbers[i + 2]});
    return reference;
}

// Within half a pixel at the network's 192 x 192 (a conversion fault, a
// channel order or layout slip, moves points by whole pixels or more).
constexpr double kPointTolerancePx = 0.5;
constexpr double kPresenceTolerance = 1e-3;

TEST(FaceMeshNetwork, AgreesWithTheOriginalNetworkOnThreeFaces) {
    FaceMeshNetwork network(FaceMeshModelPath());
    for (const std::string name : {"mesh-sample", "mesh-light", "mesh-dark"}) {
        SCOPED_TRACE(name);
        int width = 0, height = 0;
        const auto rgb = ReadPngPixels(NetworkFixture(name + ".png"), PNG_FORMAT_RGB, width, height);
        ASSERT_EQ(width, kFaceMeshInputSize);
        ASSERT_EQ(height, kFaceMeshInputSize);
        const ReferenceMesh reference = ReadReference(NetworkFixture(name + ".reference.json"));
        ASSERT_EQ(reference.points.size(), static_cast<std::size_t>(kFaceMeshPointCount));

        const FaceMeshOutput mesh = network.Run(rgb.data());
        double worstPlace = 0, worstDepth = 0;
        for (int i = 0; i < kFaceMeshPointCount; ++i) {
            const MeshPoint3& got = mesh.points[static_cast<std::size_t>(i)];
            const MeshPoint3& want = reference.points[static_cast<std::size_t>(i)];
            worstPlace = std::max(worstPlace, std::hypot(got.x - want.x, got.y - want.y));
            worstDepth = std::max(worstDepth, std::abs(got.z - want.z));
        }
        EXPECT_LE(worstPlace, kPointTolerancePx);
        EXPECT_LE(worstDepth, kPointTolerancePx);
        // The reference holds a logit, the network's output a probability, so the sigmoid is
        // applied first: a logit of 0 becomes 0.5.
        EXPECT_NEAR(mesh.presence, 1.0 / (1.0 + std::exp(-reference.presenceLogit)), kPresenceTolerance);
    }
}

}  // namespace
