// The relief surface mesh and the photograph's colours under it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <utility>

#include "io/io_session.h"
#include "mesh/photo_colours.h"
#include "mesh/relief_mesh.h"
#include "views/model_fixture.h"

namespace {

ReliefMesh MeshOf(CZelkDlg& dlg) {
    const ReliefView view = dlg.Relief();
    return BuildReliefMesh(view, PhotoColours(view));
}

TEST(ReliefMesh, OneVertexPerPointTwoTrianglesPerCell) {
    TestWindow w;
    SetModel(*w, 4, 3, [](int i) { return static_cast<float>(i); });
    const ReliefMesh mesh = MeshOf(*w);
    ASSERT_EQ(mesh.positions.size(), 12u);
    EXPECT_EQ(mesh.triangles.size(), 2u * 3 * 2);
    // Point 5 is column 1 of the second row from the bottom (picture row 1 of 3).
    EXPECT_EQ(mesh.positions[5].x, 1.0f);
    EXPECT_EQ(mesh.positions[5].y, 1.0f);
    EXPECT_EQ(mesh.positions[5].z, 5.0f);
    // Every cell is covered once: each inner edge is shared by two triangles
    // in opposite directions, each border edge used once.
    std::multiset<std::pair<std::uint32_t, std::uint32_t>> edges;
    for (const Triangle& t : mesh.triangles)
        for (auto [from, to] : {std::pair{t.a, t.b}, std::pair{t.b, t.c}, std::pair{t.c, t.a}})
            edges.insert({from, to});
    for (const auto& [from, to] : edges) {
        EXPECT_EQ(edges.count({from, to}), 1u);
    }
    // Inner edges: (W-1)H + W(H-1) + diagonals (W-1)(H-1) = 9 + 8 + 6 = 23; border 2(W-1)+2(H-1)
    // = 10.
    int shared = 0;
    for (const auto& [from, to] : edges) shared += edges.count({to, from}) == 1 ? 1 : 0;
    EXPECT_EQ(shared / 2, 3 * 3 + 4 * 2 + 3 * 2 - 10);
}

TEST(ReliefMesh, FlatSurfaceFacesTheViewer) {
    TestWindow w;
    SetModel(*w, 3, 3);
    const ReliefMesh mesh = MeshOf(*w);
    for (const Vec3& n : mesh.normals) {
        EXPECT_EQ(n.x, 0.0f);
        EXPECT_EQ(n.y, 0.0f);
        EXPECT_EQ(n.z, 1.0f);
    }
    // Counter-clockwise seen from +z: the cross product of each triangle points to +z.
    for (const Triangle& t : mesh.triangles) {
        const Vec3 a = mesh.positions[t.a], b = mesh.positions[t.b], c = mesh.positions[t.c];
        const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(cross, 0.0f);
    }
}

TEST(ReliefMesh, TiltedPlaneHasItsExactNormalEverywhere) {
    // depth = 2 * column + 1 * row-from-bottom: normal (-2, -1, 1) / sqrt(6).
    TestWindow w;
    SetModel(*w, 5, 4, [](int i) { return static_cast<float>(2 * (i % 5) + i / 5); });
    const ReliefMesh mesh = MeshOf(*w);
    const float k = 1.0f / std::sqrt(6.0f);
    for (const Vec3& n : mesh.normals) {
        EXPECT_NEAR(n.x, -2.0f * k, 1e-6);
        EXPECT_NEAR(n.y, -1.0f * k, 1e-6);
        EXPECT_NEAR(n.z, k, 1e-6);
    }
}

TEST(ReliefMesh, NarrowReliefsHaveNoTriangles) {
    for (auto [width, height] : {std::pair{1, 1}, std::pair{1, 6}, std::pair{6, 1}}) {
        TestWindow w;
        SetModel(*w, width, height);
        const ReliefMesh mesh = MeshOf(*w);
        EXPECT_EQ(mesh.positions.size(), static_cast<std::size_t>(width * height));
        EXPECT_TRUE(mesh.triangles.empty());
        for (const Vec3& n : mesh.normals) EXPECT_EQ(n.z, 1.0f);
    }
}

// Bit for bit, so that depths that are not numbers compare as themselves.
void ExpectSameGeometry(const ReliefMesh& got, const ReliefMesh& fresh, const char* what) {
    ASSERT_EQ(got.columns, fresh.columns) << what;
    ASSERT_EQ(got.rows, fresh.rows) << what;
    ASSERT_EQ(got.positions.size(), fresh.positions.size()) << what;
    ASSERT_EQ(got.triangles.size(), fresh.triangles.size()) << what;
    const auto same = [](const Vec3& a, const Vec3& b) {
        return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
    };
    for (std::size_t i = 0; i < fresh.positions.size(); ++i) {
        ASSERT_TRUE(same(got.positions[i], fresh.positions[i])) << what << " point " << i;
        ASSERT_TRUE(same(got.normals[i], fresh.normals[i])) << what << " normal " << i;
    }
    for (std::size_t t = 0; t < fresh.triangles.size(); ++t) {
        ASSERT_EQ(got.triangles[t].a, fresh.triangles[t].a) << what;
        ASSERT_EQ(got.triangles[t].b, fresh.triangles[t].b) << what;
        ASSERT_EQ(got.triangles[t].c, fresh.triangles[t].c) << what;
    }
}

// Updated in place, the mesh is exactly a fresh build, also around changes
// at its corners and edges, where the normals next to them change too; the
// triangles stay in their memory while the size stays.
TEST(ReliefMesh, AnUpdateInPlaceIsExactlyAFreshBuild) {
    constexpr int kWide = 9;
    constexpr int kHigh = 7;
    TestWindow w;
    SetModel(*w, kWide, kHigh, [](int i) { return static_cast<float>((i * 37) % 23) * 0.25f; });
    ReliefMesh mesh = MeshOf(*w);
    const Triangle* triangles = mesh.triangles.data();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        std::vector<std::pair<int, float>> depths;  // point, new depth
    } cases[] = {
        {"inner point", {{4 * kWide + 4, 9.0f}}},
        {"lower left corner", {{0, -3.0f}}},
        {"upper right corner", {{kWide * kHigh - 1, 5.5f}}},
        {"right edge", {{3 * kWide + kWide - 1, 2.0f}}},
        {"two far apart", {{kWide + 1, 4.0f}, {5 * kWide + 7, -1.0f}}},
        {"a block",
         {{2 * kWide + 3, 1.0f},
          {2 * kWide + 4, 1.0f},
          {3 * kWide + 3, 1.0f},
          {3 * kWide + 4, 1.0f}}},
        {"not a number", {{6, nan}}},
        {"the number back", {{6, 0.5f}}},
    };
    for (const auto& c : cases) {
        for (const auto& [point, depth] : c.depths) w->m_points[point].x = depth;
        EXPECT_TRUE(UpdateReliefMesh(mesh, w->Relief())) << c.what;
        ExpectSameGeometry(mesh, MeshOf(*w), c.what);
        EXPECT_EQ(mesh.triangles.data(), triangles) << c.what;
    }
    EXPECT_FALSE(UpdateReliefMesh(mesh, w->Relief()));

    // Another size: built anew.
    SetModel(*w, 5, 8, [](int i) { return static_cast<float>(i % 3); });
    EXPECT_TRUE(UpdateReliefMesh(mesh, w->Relief()));
    ExpectSameGeometry(mesh, MeshOf(*w), "another size");
    EXPECT_TRUE(mesh.colours.empty());
}

TEST(PhotoColours, ThePhotographsPixelsNotTheGridLines) {
    IoSession s;
    const BmpBuilder bmp = Picture(23, 21);
    s.Open(s.Bmp("face.bmp", bmp));
    const ReliefMesh mesh = MeshOf(*s.w);
    for (int r = 0; r < 21; ++r) {
        for (int c = 0; c < 23; ++c) {
            const std::vector<std::uint8_t> want = bmp.color(c, r);
            const Rgb8 got = mesh.colours[face_model::IndexOf(c, r, 23, 21)];
            ASSERT_EQ(got, (Rgb8{want[0], want[1], want[2]})) << c << ',' << r;
        }
    }
}

// The pixels are those read at open: saving the turned view over the source
// bitmap (which the window allows), replacing or removing the file changes
// nothing.
TEST(PhotoColours, ThePhotographAsOpenedWhateverTheFileHoldsNow) {
    IoSession s;
    const BmpBuilder bmp = Picture(12, 11);
    const std::string face = s.Bmp("face.bmp", bmp);
    s.Open(face);
    s.w->SendCommand(ids::kTurnLeft5);
    const auto expectPhotograph = [&] {
        const std::vector<Rgb8> colours = PhotoColours(s.w->Relief());
        ASSERT_EQ(colours.size(), 132u);
        for (int r = 0; r < 11; ++r)
            for (int c = 0; c < 12; ++c) {
                const std::vector<std::uint8_t> want = bmp.color(c, r);
                ASSERT_EQ(colours[face_model::IndexOf(c, r, 12, 11)],
                          (Rgb8{want[0], want[1], want[2]}))
                    << c << ',' << r;
            }
    };
    s.Run(ids::kSaveImageAs, face);
    ASSERT_NE(TempDir::Read(face), bmp.Bytes());
    expectPhotograph();
    s.Bmp("face.bmp", Picture(11, 11));
    expectPhotograph();
    std::filesystem::remove(face);
    expectPhotograph();
}

// A relief set up without reading a photograph shows the model's colours.
TEST(PhotoColours, TheModelsColoursWithoutAPhotograph) {
    TestWindow w;
    SetModel(*w, 3, 2, [](int i) { return float(i); });
    const std::vector<Rgb8> colours = PhotoColours(w->Relief());
    ASSERT_EQ(colours.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(colours[i], (Rgb8{w->m_colors[i][0], w->m_colors[i][1], w->m_colors[i][2]}));
}

}  // namespace
