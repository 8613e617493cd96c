// The printable solid: places, closedness, orientation and volume checked
// against hand calculations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "export/export_refusal.h"
#include "export/relief_solid.h"
#include "mesh/photo_colours.h"
#include "support/closed_mesh.h"
#include "views/model_fixture.h"

namespace {

ReliefSolid SolidOf(CZelkDlg& dlg, const ExportSize& size) {
    const ReliefView view = dlg.Relief();
    return BuildReliefSolid(BuildReliefMesh(view, PhotoColours(view)), size);
}

void ExpectAt(const Vec3& got, float x, float y, float z, const char* what) {
    EXPECT_EQ(got.x, x) << what;
    EXPECT_EQ(got.y, y) << what;
    EXPECT_EQ(got.z, z) << what;
}

struct Direction {
    double x, y, z;
};

Direction UnitNormal(const ReliefSolid& s, const Triangle& t) {
    const Vec3 &a = s.positions[t.a], &b = s.positions[t.b], &c = s.positions[t.c];
    const double ux = double{b.x} - a.x, uy = double{b.y} - a.y, uz = double{b.z} - a.z;
    const double vx = double{c.x} - a.x, vy = double{c.y} - a.y, vz = double{c.z} - a.z;
    const Direction n{uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    return {n.x / length, n.y / length, n.z / length};
}

// Every facet faces out of the box the solid stands in: the surface up, the
// back down, each wall away from its side.
void ExpectOutwardFacets(const ReliefSolid& s) {
    float xMax = 0.0f, yMax = 0.0f;
    for (const Vec3& p : s.positions) xMax = std::max(xMax, p.x), yMax = std::max(yMax, p.y);
    for (std::size_t i = 0; i < s.triangles.size(); ++i) {
        const Triangle& t = s.triangles[i];
        const Direction n = UnitNormal(s, t);
        auto all = [&](auto on) {
            return on(s.positions[t.a]) && on(s.positions[t.b]) && on(s.positions[t.c]);
        };
        Direction want{};
        if (i < s.surfaceTriangles) {
            EXPECT_GT(n.z, 0.0) << "surface facet " << i;
            continue;
        } else if (all([](const Vec3& p) { return p.z == 0.0f; })) {
            want = {0, 0, -1};
        } else if (all([](const Vec3& p) { return p.x == 0.0f; })) {
            want = {-1, 0, 0};
        } else if (all([&](const Vec3& p) { return p.x == xMax; })) {
            want = {1, 0, 0};
        } else if (all([](const Vec3& p) { return p.y == 0.0f; })) {
            want = {0, -1, 0};
        } else if (all([&](const Vec3& p) { return p.y == yMax; })) {
            want = {0, 1, 0};
        } else {
            ADD_FAILURE() << "facet " << i << " is neither surface, back nor a wall";
            continue;
        }
        EXPECT_NEAR(n.x, want.x, 1e-12) << "facet " << i;
        EXPECT_NEAR(n.y, want.y, 1e-12) << "facet " << i;
        EXPECT_NEAR(n.z, want.z, 1e-12) << "facet " << i;
    }
}

// The copies on the back, in any order.
std::vector<std::pair<float, float>> BackCorners(const ReliefSolid& s) {
    std::vector<std::pair<float, float>> corners;
    for (std::size_t i = s.surfaceVertices; i < s.positions.size(); ++i) {
        EXPECT_EQ(s.positions[i].z, 0.0f);
        corners.emplace_back(s.positions[i].x, s.positions[i].y);
    }
    std::sort(corners.begin(), corners.end());
    return corners;
}

TEST(ReliefSolid, TwoByTwoWithOneRaisedCorner) {
    // Width 10 mm over one cell: p = 10. The top-right point lies 0.5 above
    // the others: z = 2 + 0.5 * 1 * 10 = 7.
    TestWindow w;
    SetModel(*w, 2, 2, [](int i) { return i == 3 ? 0.5f : 0.0f; });
    const ReliefSolid s = SolidOf(*w, ExportSize{10.0, 1.0, 2.0});

    ASSERT_EQ(s.positions.size(), 8u);
    ExpectAt(s.positions[0], 0, 0, 2, "bottom left");
    ExpectAt(s.positions[1], 10, 0, 2, "bottom right");
    ExpectAt(s.positions[2], 0, 10, 2, "top left");
    ExpectAt(s.positions[3], 10, 10, 7, "top right");
    using P = std::pair<float, float>;
    EXPECT_EQ(BackCorners(s), (std::vector<P>{{0, 0}, {0, 10}, {10, 0}, {10, 10}}));
    // 2 on the surface, 2 per wall, 2 on the back.
    EXPECT_EQ(s.triangles.size(), 12u);
    EXPECT_EQ(s.surfaceTriangles, 2u);
    EXPECT_EQ(ClosedMeshProblem(s.positions, s.triangles), "");
    ExpectOutwardFacets(s);
    // The 10 x 10 x 2 plate, and above it two triangles of 50 mm² whose
    // corners rise 0, 0 and 5: 2 * 50 * 5 / 3.
    EXPECT_NEAR(EnclosedVolume(s.positions, s.triangles), 200.0 + 500.0 / 3.0, 1e-9);
}

TEST(ReliefSolid, ThreeByTwoRidgeScaledOverItsLowestPoint) {
    // Width 20 mm over two cells: p = 10. Depth -1 at the sides, 0.5 on the
    // middle column; scale 2, base 1: z = 1 + (d + 1) * 2 * 10, i.e. 1 and 31.
    TestWindow w;
    SetModel(*w, 3, 2, [](int i) { return i % 3 == 1 ? 0.5f : -1.0f; });
    const ReliefSolid s = SolidOf(*w, ExportSize{20.0, 2.0, 1.0});

    ASSERT_EQ(s.positions.size(), 12u);
    const float z[3] = {1, 31, 1};
    for (int i = 0; i < 6; ++i)
        ExpectAt(s.positions[i], 10.0f * (i % 3), 10.0f * (i / 3), z[i % 3], "surface");
    using P = std::pair<float, float>;
    EXPECT_EQ(BackCorners(s),
              (std::vector<P>{{0, 0}, {0, 10}, {10, 0}, {10, 10}, {20, 0}, {20, 10}}));
    // 4 on the surface, 2 for each of the 6 boundary edges, 6 - 2 on the back.
    EXPECT_EQ(s.triangles.size(), 4u + 12u + 4u);
    EXPECT_EQ(ClosedMeshProblem(s.positions, s.triangles), "");
    ExpectOutwardFacets(s);
    // The 20 x 10 x 1 plate and a ridge 30 high over a 20 wide base, 10 long.
    EXPECT_NEAR(EnclosedVolume(s.positions, s.triangles), 200.0 + 0.5 * 20 * 30 * 10, 1e-9);
}

TEST(ReliefSolid, UnevenReliefsAreClosedWithTheHeightFieldsVolume) {
    for (const auto& sides : {std::pair{2, 7}, std::pair{7, 2}, std::pair{9, 6}}) {
        const int width = sides.first;  // plain names: lambdas below capture them
        const int height = sides.second;
        TestWindow w;
        auto depth = [](int i) { return static_cast<float>((i * 37) % 11) / 4.0f - 1.0f; };
        SetModel(*w, width, height, depth);
        const ExportSize size{45.0, 1.5, 3.0};
        const ReliefSolid s = SolidOf(*w, size);

        const std::size_t boundary = 2 * (width + height) - 4;
        EXPECT_EQ(s.positions.size(), static_cast<std::size_t>(width * height) + boundary);
        EXPECT_EQ(s.triangles.size(),
                  2u * (width - 1) * (height - 1) + 2 * boundary + (boundary - 2));
        EXPECT_EQ(ClosedMeshProblem(s.positions, s.triangles), "") << width << 'x' << height;
        ExpectOutwardFacets(s);
        EXPECT_FLOAT_EQ(s.positions[width - 1].x, 45.0f);

        // Prisms under the two triangles of each cell (lower left to upper
        // right diagonal), from the depths.
        const double p = size.widthMm / (width - 1);
        auto z = [&](int column, int rowFromBottom) {
            return size.baseMm +
                   (depth(rowFromBottom * width + column) + 1.0) * size.depthScale * p;
        };
        double volume = 0.0;
        for (int y = 0; y + 1 < height; ++y)
            for (int x = 0; x + 1 < width; ++x)
                volume += p * p / 2 *
                          ((z(x, y) + z(x + 1, y) + z(x + 1, y + 1)) / 3 +
                           (z(x, y) + z(x + 1, y + 1) + z(x, y + 1)) / 3);
        EXPECT_NEAR(EnclosedVolume(s.positions, s.triangles), volume, volume * 1e-6);
    }
}

TEST(ReliefSolid, RefusesWhatCannotMakeASolid) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        int width, height;
        float depth;
        ExportSize size;
        ExportProblem problem;
    };
    const Case cases[] = {
        {"one point", 1, 1, 0.0f, {}, ExportProblem::TooSmall},
        {"one column", 1, 6, 0.0f, {}, ExportProblem::TooSmall},
        {"one row", 6, 1, 0.0f, {}, ExportProblem::TooSmall},
        {"a depth not a number", 3, 3, kNaN, {}, ExportProblem::NotFinite},
        {"an infinite depth", 3, 3, kInfinity, {}, ExportProblem::NotFinite},
        {"a base no float holds", 3, 3, 0.0f, {100.0, 1.0, 1e-300}, ExportProblem::OutOfRange},
        {"beyond any float", 3, 3, 3e38f, {10000.0, 1000.0, 2.0}, ExportProblem::OutOfRange},
        // p = 50: 2 + 2e7 * 50 lies past a thousand kilometres.
        {"beyond 1e9 mm", 3, 3, 2e7f, {}, ExportProblem::OutOfRange},
    };
    for (const Case& c : cases) {
        TestWindow w;
        SetModel(*w, c.width, c.height, [&](int i) { return i == 4 ? c.depth : 0.0f; });
        try {
            SolidOf(*w, c.size);
            ADD_FAILURE() << c.name << ": built";
        } catch (const ExportRefused& refused) {
            EXPECT_EQ(refused.Problem(), c.problem) << c.name;
        }
    }
}

// Each cell cut into 3 x 3: the fine surface goes through every point at the
// height the points' own solid gives it, and the solid stays closed, as wide
// as asked and the plate's thickness above the back at its lowest.
TEST(ReliefSolid, FineSurfaceThroughEveryPointStaysAClosedSolid) {
    const int width = 5, height = 4, split = 3;
    TestWindow w;
    SetModel(*w, width, height,
             [](int i) { return static_cast<float>((i * 37) % 11) / 4.0f - 1.0f; });
    const ExportSize size{40.0, 1.5, 3.0};
    const ReliefView view = w->Relief();
    ProgressMeter quiet;
    const ReliefSolid fine = BuildFineSolid(view, PhotoColours(view), size, split, quiet);
    const ReliefSolid points = SolidOf(*w, size);

    const int columns = (width - 1) * split + 1, rows = (height - 1) * split + 1;
    ASSERT_EQ(fine.columns, columns);
    ASSERT_EQ(fine.rows, rows);
    const std::size_t boundary = 2 * (columns + rows) - 4;
    EXPECT_EQ(fine.positions.size(), static_cast<std::size_t>(columns * rows) + boundary);
    EXPECT_EQ(fine.triangles.size(),
              2u * (columns - 1) * (rows - 1) + 2 * boundary + (boundary - 2));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const Vec3& at =
                fine.positions[static_cast<std::size_t>(row * split * columns + column * split)];
            const Vec3& want = points.positions[static_cast<std::size_t>(row * width + column)];
            EXPECT_FLOAT_EQ(at.x, want.x);
            EXPECT_FLOAT_EQ(at.y, want.y);
            EXPECT_EQ(at.z, want.z) << column << ", " << row;
        }
    EXPECT_EQ(ClosedMeshProblem(fine.positions, fine.triangles), "");
    ExpectOutwardFacets(fine);
    float widest = 0.0f, lowest = 1e30f;
    for (std::size_t i = 0; i < fine.surfaceVertices; ++i) {
        widest = std::max(widest, fine.positions[i].x);
        lowest = std::min(lowest, fine.positions[i].z);
    }
    EXPECT_EQ(widest, 40.0f);
    EXPECT_EQ(lowest, 3.0f);
}

// Between a black point and one of (90, 30, 255), cut in three: a third and
// two thirds of the way, (30, 10, 85) and (60, 20, 170).
TEST(ReliefSolid, FineColoursAreBilinearBetweenThePoints) {
    TestWindow w;
    SetModel(*w, 2, 2);
    const std::vector<Rgb8> photo = {{0, 0, 0}, {90, 30, 255}, {10, 20, 30}, {50, 60, 70}};
    ProgressMeter quiet;
    const ReliefSolid s = BuildFineSolid(w->Relief(), photo, ExportSize{}, 3, quiet);
    EXPECT_EQ(s.ColourOf(1), (Rgb8{30, 10, 85}));
    EXPECT_EQ(s.ColourOf(2), (Rgb8{60, 20, 170}));
    EXPECT_EQ(s.ColourOf(3), (Rgb8{90, 30, 255}));
    EXPECT_EQ(s.ColourOf(15), (Rgb8{50, 60, 70}));
    // Vertex (1, 1) weighs the four points 4, 2, 2 and 1 out of 9.
    EXPECT_EQ(s.ColourOf(5), (Rgb8{static_cast<std::uint8_t>((2 * 90 + 2 * 10 + 50 + 4) / 9),
                                   static_cast<std::uint8_t>((2 * 30 + 2 * 20 + 60 + 4) / 9),
                                   static_cast<std::uint8_t>((2 * 255 + 2 * 30 + 70 + 4) / 9)}));
    // A back corner takes its surface vertex's colour.
    EXPECT_EQ(s.ColourOf(s.surfaceVertices + 1), s.ColourOf(1));
}

}  // namespace
