#include "face/person_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "face/face_warp.h"

namespace {

// The mean face placed on a picture by a known similarity: 5 pixels per
// centimetre, turned by 0.2 radians, y turned down, shifted; z alike.
constexpr double kScale = 5.0, kTurn = 0.2;
constexpr BitmapPoint kShift{64.5, 80.25};

PlacedPoint Placed(const mean_face::MeshPoint& m) {
    const double x = m.x, y = -m.y;
    return {kShift.x + kScale * (std::cos(kTurn) * x - std::sin(kTurn) * y),
            kShift.y + kScale * (std::sin(kTurn) * x + std::cos(kTurn) * y), kScale * m.z + 3};
}

TEST(PersonMesh, AFacePlacedBySimilarityComesBackInTheMeanFacesFrame) {
    std::vector<PlacedPoint> placed;
    for (const mean_face::MeshPoint& m : FaceMesh::Mean().Points()) placed.push_back(Placed(m));
    const PersonFace person = PersonFaceOf(placed);
    ASSERT_TRUE(person.mesh);
    for (int i = 0; i < FaceMesh::Mean().PointCount(); ++i) {
        EXPECT_NEAR(person.mesh->Point(i).x, FaceMesh::Mean().Point(i).x, 1e-9);
        EXPECT_NEAR(person.mesh->Point(i).y, FaceMesh::Mean().Point(i).y, 1e-9);
        EXPECT_NEAR(person.mesh->Point(i).z, FaceMesh::Mean().Point(i).z, 1e-9);
    }
    for (int k = 0; k < kKeyPointCount; ++k) {
        const mean_face::FrontalPoint m = FaceMesh::Mean().KeyPosition(k);
        const PlacedPoint expected = Placed({m.x, m.y, 0});
        EXPECT_NEAR(person.keys[k].x, expected.x, 1e-9) << KeyPointName(k);
        EXPECT_NEAR(person.keys[k].y, expected.y, 1e-9) << KeyPointName(k);
    }
}

TEST(PersonMesh, WarpedByItsKeyPointsTheMeshLandsWhereTheNetworkPlacedIt) {
    // A face that is not the mean face: every point nudged its own way.
    std::vector<PlacedPoint> placed;
    int i = 0;
    for (const mean_face::MeshPoint& m : FaceMesh::Mean().Points()) {
        PlacedPoint p = Placed(m);
        p.x += 1.5 * std::sin(0.7 * i);
        p.y += 1.5 * std::cos(1.3 * i);
        p.z += 2.0 * std::sin(0.3 * i++);
        placed.push_back(p);
    }
    const PersonFace person = PersonFaceOf(placed);
    std::vector<mean_face::FrontalPoint> from;
    for (int k = 0; k < kKeyPointCount; ++k) from.push_back(person.mesh->KeyPosition(k));
    const FaceWarp warp(from, person.keys);
    for (int j = 0; j < person.mesh->PointCount(); j += 7) {
        const BitmapPoint at = warp({person.mesh->Point(j).x, person.mesh->Point(j).y});
        EXPECT_NEAR(at.x, placed[j].x, 1e-6);
        EXPECT_NEAR(at.y, placed[j].y, 1e-6);
    }
    // Depths keep the picture's proportions (differences scale as lengths
    // do) and of the network's departure from the mean face the given share.
    const auto dz = [](auto depthOf) { return depthOf(4) - depthOf(152); };
    const double meanDz = dz([](int k) { return FaceMesh::Mean().Point(k).z; });
    const double networkDz =
        dz([&](int k) { return placed[static_cast<std::size_t>(k)].z; }) / warp.Scale();
    EXPECT_NEAR(dz([&](int k) { return person.mesh->Point(k).z; }),
                meanDz + kNetworkDepthShare * (networkDz - meanDz), 1e-6);
}

TEST(PersonMesh, RefusesAWrongCount) {
    EXPECT_THROW(PersonFaceOf(std::vector<PlacedPoint>(68)), std::invalid_argument);
}

}  // namespace
