// The bytes of each file format, read back field by field.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

#include "export/height_map.h"
#include "export/obj_file.h"
#include "export/ply_file.h"
#include "export/relief_solid.h"
#include "export/stl_file.h"
#include "export/three_mf_file.h"
#include "io/io_session.h"
#include "mesh/photo_colours.h"
#include "views/model_fixture.h"

namespace {

// Reassembles the four bytes as a little-endian integer and reinterprets its bits as a float.
// Nothing is rounded on the way, so the tests can compare stored coordinates with EXPECT_EQ.
float FloatAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::bit_cast<float>(Le32(bytes, at));
}

// The 3 x 2 ridge: sides at depth -1, the middle column at 0.5; 20 mm wide.
struct Ridge {
    Ridge() {
        // Point i lies in column i % 3, so points 1 and 4 form the raised column and the other
        // four lie at the lowest depth.
        SetModel(*w, 3, 2, [](int i) { return i % 3 == 1 ? 0.5f : -1.0f; });
        const ReliefView view = w->Relief();
        // Three points across 20 mm are 10 mm apart. The OBJ test expects depth -1 at z 1 and
        // depth 0.5 at z 31: a rise of 1.5 x 10 mm x 2.0 = 30, on a base of 1.0.
        solid = BuildReliefSolid(BuildReliefMesh(view, PhotoColours(view)), {20.0, 2.0, 1.0});
    }
    TestWindow w;
    ReliefSolid solid;
};

TEST(StlFile, BinaryFacetsWithUnitOutwardNormals) {
    const Ridge ridge;
    const std::vector<std::uint8_t> stl = EncodeStl(ridge.solid);
    const std::size_t facets = ridge.solid.triangles.size();
    // 80 header bytes and a 4-byte count come before the facets. Each facet takes 50 bytes: twelve
    // floats (48) and a 2-byte attribute. A wrong size stops the test here, before the loop
    // indexes the bytes.
    ASSERT_EQ(stl.size(), 84 + 50 * facets);
    // Text STL files begin with "solid", so a binary header that began the same way could be taken
    // for one.
    EXPECT_NE(std::string(stl.begin(), stl.begin() + 5), "solid");
    EXPECT_EQ(Le32(stl, 80), facets);
    for (std::size_t i = 0; i < facets; ++i) {
        const std::size_t at = 84 + 50 * i;
        float v[4][3];
        // Row 0 of v receives the normal and rows 1 to 3 the corners: float k = 7 goes to v[2][1],
        // the y of the second corner.
        for (int k = 0; k < 12; ++k) v[k / 3][k % 3] = FloatAt(stl, at + 4 * k);
        const Triangle& t = ridge.solid.triangles[i];
        const std::uint32_t corners[3] = {t.a, t.b, t.c};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(v[k + 1][0], ridge.solid.positions[corners[k]].x);
            EXPECT_EQ(v[k + 1][1], ridge.solid.positions[corners[k]].y);
            EXPECT_EQ(v[k + 1][2], ridge.solid.positions[corners[k]].z);
        }
        // The normal is the unit cross product of the edges from the first corner.
        const double u[3] = {v[2][0] - v[1][0], v[2][1] - v[1][1], v[2][2] - v[1][2]};
        const double w[3] = {v[3][0] - v[1][0], v[3][1] - v[1][1], v[3][2] - v[1][2]};
        const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                             u[0] * w[1] - u[1] * w[0]};
        // Swapping two corners flips the sign of this cross product, so the check ties the stored
        // normal to the corner order. A facet without area has length 0, and the resulting NaN
        // fails EXPECT_NEAR.
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(v[0][k], n[k] / length, 1e-6) << "facet " << i;
        EXPECT_EQ(stl[at + 48], 0);
        EXPECT_EQ(stl[at + 49], 0);
    }
}

TEST(PlyFile, HeaderPointsColoursAndFaces) {
    const Ridge ridge;
    const ReliefSolid& s = ridge.solid;
    for (const bool surfaceOnly : {false, true}) {
        const std::vector<std::uint8_t> ply = EncodePly(s, surfaceOnly);
        // The surface has 3 x 2 = 6 points and 2 x 1 cells of two triangles, so 4 faces. The
        // closed solid doubles the points and adds 4 back faces and 12 wall faces, two for each of
        // the 6 border edges.
        const std::size_t vertices = surfaceOnly ? 6 : 12;
        const std::size_t faces = surfaceOnly ? 4 : 20;
        const std::string header =
            "ply\nformat binary_little_endian 1.0\ncomment Vornel relief, millimetres\n"
            "element vertex " +
            std::to_string(vertices) +
            "\nproperty float x\nproperty float y\nproperty float z\n"
            "property uchar red\nproperty uchar green\nproperty uchar blue\n"
            "element face " +
            std::to_string(faces) + "\nproperty list uchar int vertex_indices\nend_header\n";
        ASSERT_EQ(std::string(ply.begin(), ply.begin() + header.size()), header);
        // A vertex takes 15 bytes (three floats and three colour bytes), a face 13 (a count byte
        // and three 4-byte indices). The whole solid therefore has 180 + 260 bytes after the
        // header.
        ASSERT_EQ(ply.size(), header.size() + 15 * vertices + 13 * faces);
        for (std::size_t i = 0; i < vertices; ++i) {
            const std::size_t at = header.size() + 15 * i;
            // Both passes compare with the same s.positions and s.triangles, so the surface's
            // points and triangles must stay first in the solid.
            EXPECT_EQ(FloatAt(ply, at + 8), s.positions[i].z);
            // The model's colour of the point (no photograph behind this model);
            // a back corner takes the colour of the point above it.
            const int point = i < 6 ? static_cast<int>(i) : static_cast<int>(s.pixels[i]);
            EXPECT_EQ(ply[at + 12], RedOfIndex(point));
            EXPECT_EQ(ply[at + 13], GreenOfIndex(point));
            EXPECT_EQ(ply[at + 14], kModelBlue);
        }
        for (std::size_t i = 0; i < faces; ++i) {
            const std::size_t at = header.size() + 15 * vertices + 13 * i;
            EXPECT_EQ(ply[at], 3);
            EXPECT_EQ(Le32(ply, at + 1), s.triangles[i].a);
            EXPECT_EQ(Le32(ply, at + 9), s.triangles[i].c);
        }
    }
}

// Lines of a text file that start with the given word.
std::vector<std::string> LinesOf(const std::vector<std::uint8_t>& bytes, const std::string& word) {
    std::istringstream text(std::string(bytes.begin(), bytes.end()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        if (line.rfind(word + " ", 0) == 0) lines.push_back(line);
    return lines;
}

TEST(ObjFile, TexturedAtPixelCentresWithItsMaterial) {
    const Ridge ridge;
    const ObjFiles files = EncodeObj(ridge.solid, false, "ridge.mtl", "ridge.png");
    EXPECT_EQ(LinesOf(files.obj, "mtllib"), std::vector<std::string>{"mtllib ridge.mtl"});
    EXPECT_EQ(LinesOf(files.obj, "usemtl").size(), 1u);
    const std::vector<std::string> v = LinesOf(files.obj, "v");
    ASSERT_EQ(v.size(), 12u);
    // OBJ numbers vertices from 1, so v[1] here is the file's vertex 2, the lower point of the
    // raised column.
    EXPECT_EQ(v[1], "v 10 0 31");
    EXPECT_EQ(v[5], "v 20 10 1");
    // Pixel centres of 3 x 2 pixels, bottom row first.
    EXPECT_EQ(LinesOf(files.obj, "vt"),
              (std::vector<std::string>{"vt 0.16666667 0.25", "vt 0.5 0.25", "vt 0.8333333 0.25",
                                        "vt 0.16666667 0.75", "vt 0.5 0.75", "vt 0.8333333 0.75"}));
    const std::vector<std::string> f = LinesOf(files.obj, "f");
    ASSERT_EQ(f.size(), 20u);
    // The first surface triangle: lower left, lower right, upper right.
    EXPECT_EQ(f[0], "f 1/1 2/2 5/5");
    // A back corner (vertex 7 and on) takes its surface point's coordinate.
    for (const std::string& line : f) {
        std::istringstream corners(line.substr(2));
        for (std::string corner; corners >> corner;) {
            const std::size_t slash = corner.find('/');
            // For "5/5" this gives vertex 4, since the file counts from 1 and the solid's arrays
            // from 0.
            const int vertex = std::stoi(corner.substr(0, slash)) - 1;
            EXPECT_EQ(std::stoul(corner.substr(slash + 1)) - 1, ridge.solid.pixels[vertex]);
        }
    }
    EXPECT_EQ(LinesOf(files.mtl, "map_Kd"), std::vector<std::string>{"map_Kd ridge.png"});
    // A PNG of 3 x 2 pixels.
    ASSERT_GT(files.texture.size(), 24u);
    EXPECT_EQ(std::memcmp(files.texture.data(), "\x89PNG", 4), 0);
    // PNG stores width and height big-endian at bytes 16 and 20, after the signature and the
    // chunk's length and type. Bytes 19 and 23 are their lowest bytes.
    EXPECT_EQ(files.texture[19], 3);
    EXPECT_EQ(files.texture[23], 2);

    const ObjFiles surface = EncodeObj(ridge.solid, true, "ridge.mtl", "ridge.png");
    EXPECT_EQ(LinesOf(surface.obj, "v").size(), 6u);
    EXPECT_EQ(LinesOf(surface.obj, "f").size(), 4u);
}

TEST(HeightMap, LowestBlackHighestWhiteRoundedToNearestTopRowFirst) {
    TestWindow w;
    // Picture rows top first: 0 1 / 4 4 / 2 0.5 (model order is bottom row first).
    const float depths[6] = {2.0f, 0.5f, 4.0f, 4.0f, 0.0f, 1.0f};
    SetModel(*w, 2, 3, [&](int i) { return depths[i]; });
    const HeightMap map = BuildHeightMap(w->Relief());
    EXPECT_EQ(map.width, 2);
    EXPECT_EQ(map.height, 3);
    EXPECT_EQ(map.lowest, 0.0f);
    EXPECT_EQ(map.highest, 4.0f);
    // 65535 / 4 = 16383.75 per depth unit.
    EXPECT_EQ(map.grey, (std::vector<std::uint16_t>{0, 16384, 65535, 65535, 32768, 8192}));

    // A flat relief has a range of 0, which leaves nothing to scale by: every pixel must be black,
    // while both ends still report the real depth.
    SetModel(*w, 3, 2, [](int) { return -7.25f; });
    const HeightMap flat = BuildHeightMap(w->Relief());
    EXPECT_EQ(flat.grey, std::vector<std::uint16_t>(6, 0));
    EXPECT_EQ(flat.lowest, -7.25f);
    EXPECT_EQ(flat.highest, -7.25f);
}

TEST(HeightMap, RangeTextReadsBackAsTheSameFloat) {
    // The values include the lowest finite float and the smallest positive one (1e-45f, a
    // denormal), where too few digits or a lost exponent would show.
    for (const float value : {0.0f, -7.25f, 0.1f, 1.0f / 3.0f, 1e30f, -3.4028235e38f, 1e-45f}) {
        const std::string text = FloatText(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
    // Reading back alone would also accept 0.100000001; this demands the short form.
    EXPECT_EQ(FloatText(0.1f), "0.1");
}

TEST(ThreeMfFile, IsAZipPackageWithTheModelPart) {
    const Ridge ridge;
    const std::vector<std::uint8_t> package = EncodeThreeMf(ridge.solid);
    ASSERT_GT(package.size(), 30u);
    EXPECT_EQ(std::memcmp(package.data(), "PK\x03\x04", 4), 0);
    const std::string text(package.begin(), package.end());
    // ZIP keeps entry names uncompressed, so the part's name can be found in the raw bytes.
    // Building the string from a range keeps the zero bytes, and the search runs past them.
    EXPECT_NE(text.find("3D/3dmodel.model"), std::string::npos);
}

}  // namespace
